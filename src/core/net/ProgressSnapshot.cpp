// The progress snapshot ("sfggm") part of ZUtil: the level-up queues, building the enciphered
// snapshot and taking acknowledged entries off the queues.
#include <algorithm>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

#include "core/config/SettingInfo.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "core/net/CryptUtil.h"
#include "core/util/ZUtil.h"
#include "platform/Reset.h"

namespace game {
namespace {

using OrderedJson = nlohmann::ordered_json;

const bool kProgressSnapshotReset = platform::onReset([] { ZUtil::reset(); });

// Compact, and never throwing: text that is not UTF-8 is written with replacement characters.
std::string compact(const OrderedJson& j) {
    return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace

LevelUpQueue<Guardian> ZUtil::level_up_guardian_dict;
LevelUpQueue<MineWorker> ZUtil::level_up_miner_dict;
int64_t ZUtil::last_sent_time = 0;
int ZUtil::snapshot_refusals = 0;
std::vector<ZUtil::SentGuardian> ZUtil::sent_guardians;
std::vector<ZUtil::SentMiner> ZUtil::sent_miners;

namespace {

// Appends text as a JSON string. Plain printable ASCII is copied; anything else takes the JSON
// library's escaping, invalid UTF-8 replaced.
void appendString(std::string& out, std::string_view text) {
    bool plain = true;
    for (const unsigned char c : text) {
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') {
            plain = false;
            break;
        }
    }
    if (plain) {
        out += '"';
        out += text;
        out += '"';
    } else {
        out += compact(OrderedJson(std::string(text)));
    }
}

void appendInt(std::string& out, int64_t value) {
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    out.append(buf, end);
}

// One of the snapshot's arrays, written directly: it is built for every progress report. fields
// appends a record's members after its type and notes what was sent. At most `room` entries are
// written (room goes down by as many); false when some were left out.
template <class Queue, class Fields>
bool appendQueue(std::string& out, const Queue& queue, int64_t& room, Fields&& fields) {
    out += '[';
    bool first = true;
    bool whole = true;
    for (const auto& [type, record] : queue.entries()) {
        if (!record) continue;
        if (room <= 0) {
            whole = false;
            break;
        }
        --room;
        if (!first) out += ',';
        first = false;
        out += "{\"type\":";
        appendString(out, type);
        fields(type, record);
        out += '}';
    }
    out += ']';
    return whole;
}

template <class Sent>
bool appendGuardians(std::string& out, std::vector<Sent>* sent, int64_t& room) {
    return appendQueue(out, ZUtil::level_up_guardian_dict, room, [&](const std::string& type, const auto& guardian) {
        const ZUtil::SnapshotLevel values = ZUtil::snapshotGuardian(*guardian);
        out += ",\"level\":";
        appendInt(out, values.level);
        out += ",\"awaken\":";
        appendInt(out, values.awaken);
        if (sent) sent->push_back({type, guardian, values.writes, values.level, values.awaken});
    });
}

template <class Sent>
bool appendMiners(std::string& out, std::vector<Sent>* sent, int64_t& room) {
    return appendQueue(out, ZUtil::level_up_miner_dict, room, [&](const std::string& type, const auto& miner) {
        const ZUtil::SnapshotLevel values = ZUtil::snapshotMiner(*miner);
        out += ",\"level\":";
        appendInt(out, values.level);
        if (sent) sent->push_back({type, miner, values.writes, values.level});
    });
}

// Every request that carries a snapshot, whoever sends it: one refused as too large (413) makes the
// later snapshots smaller. Listened to on the request layer's comm_fail, again at every snapshot
// built, since a reset of the event bus drops its listeners.
void watchRefusals() {
    static const int tag = 0;
    using Key = Updater::CallbackKey;
    Updater::removeCallbackNoParam(Key::comm_fail, &tag, "ZUtil.snapshotRefused");
    Updater::addCallbackNoParam(Key::comm_fail, &tag, "ZUtil.snapshotRefused", [] {
        const Request* req = Comm::failedRequest();
        const Response* res = Comm::failedResponse();
        if (!req || !res || res->statusCode != 413 || !req->paramList) return;
        for (const auto& [name, value] : *req->paramList) {
            if (name == "sfggm") {
                ZUtil::snapshotTooLarge();
                return;
            }
        }
    });
}

// The entries of the last snapshot by type. The snapshot lists its types in queue order and the queue
// keeps its order, so the next one in line is tried first; the queue holds a type once, so once every
// entry was found no other type can be among them.
template <class Sent>
class SentLookup {
public:
    explicit SentLookup(const std::vector<Sent>& sent) : sent_(sent), found_(sent.size(), false), left_(sent.size()) {}

    const Sent* find(const std::string& type) {
        if (left_ == 0) return nullptr;
        size_t at = next_;
        if (at < sent_.size() && sent_[at].type == type) {
            ++next_;
        } else {
            at = 0;
            while (at < sent_.size() && sent_[at].type != type) ++at;
            if (at == sent_.size()) return nullptr;
        }
        if (!found_[at]) {
            found_[at] = true;
            --left_;
        }
        return &sent_[at];
    }

private:
    const std::vector<Sent>& sent_;
    std::vector<bool> found_;
    size_t left_;
    size_t next_ = 0;
};

}  // namespace

std::string ZUtil::getLevelUpGuardianStr() {
    std::string out;
    int64_t room = std::numeric_limits<int64_t>::max();
    appendGuardians<SentGuardian>(out, nullptr, room);
    return out;
}

std::string ZUtil::getLevelUpMinerStr() {
    std::string out;
    int64_t room = std::numeric_limits<int64_t>::max();
    appendMiners<SentMiner>(out, nullptr, room);
    return out;
}

std::string ZUtil::getSfggmParam() {
    const auto player = snapshotPlayer();
    if (!player) {
        Log::e("ZUtil.getSfggmParam", "no current player");
        return "";
    }
    watchRefusals();
    const int64_t stamp = player->time;
    std::vector<SentGuardian> guardians;
    std::vector<SentMiner> miners;
    // The queues first, so that the time can tell whether they went whole.
    int64_t room = snapshotEntryBudget();
    std::string queues;
    const size_t queued = std::min<size_t>(level_up_guardian_dict.size() + level_up_miner_dict.size(),
                                           static_cast<size_t>(std::min<int64_t>(room, 1 << 20)));
    queues.reserve(32 + 48 * queued);
    queues += ",\"guardian\":";
    bool whole = appendGuardians(queues, &guardians, room);
    queues += ",\"miner\":";
    whole = appendMiners(queues, &miners, room) && whole;
    const int64_t time = whole ? stamp : std::max<int64_t>(stamp - 1, 0);
    if (!whole)
        Log::i("ZUtil.getSfggmParam", "snapshot of", guardians.size(), "guardians and", miners.size(),
               "miners, the rest of the queues waits");
    // Compact JSON, members in this order.
    std::string snapshot;
    snapshot.reserve(256 + queues.size());
    snapshot += "{\"stage\":";
    appendInt(snapshot, player->stage);
    snapshot += ",\"time\":";
    appendInt(snapshot, time);
    snapshot += ",\"flask\":";
    appendString(snapshot, player->flask.ToString());
    snapshot += ",\"gold\":";
    appendString(snapshot, player->gold.ToString());
    snapshot += ",\"g_pro\":";
    appendString(snapshot, snapshotWorkforce().ToString());
    snapshot += queues;
    snapshot += '}';

    const auto cipher = CryptUtil::Encrypt(snapshot, SettingInfo::crypt_key);
    if (!cipher) {
        Log::e("ZUtil.getSfggmParam", "the snapshot could not be enciphered");
        return "";
    }
    last_sent_time = time;
    sent_guardians = std::move(guardians);
    sent_miners = std::move(miners);
    return *cipher;
}

void ZUtil::saveLastSentTime() {
    const auto playerId = snapshotPlayerId();
    if (!playerId) {
        Log::e("ZUtil.saveLastSentTime", "no current player");
        return;
    }
    saveValue(std::to_string(*playerId) + "_last_sent_time", std::to_string(last_sent_time));
    // An entry changed again since that snapshot stays queued for the next one. The same record
    // without a store write since holds the values sent; only another record or one written since
    // is read back and compared.
    SentLookup<SentGuardian> sentGuardian(sent_guardians);
    level_up_guardian_dict.eraseIf([&](const auto& entry) {
        const auto& [type, guardian] = entry;
        const SentGuardian* sent = guardian ? sentGuardian.find(type) : nullptr;
        if (!sent) return false;
        const SnapshotLevel now = snapshotGuardian(*guardian);
        const bool untouched = guardian == sent->record && now.writes == sent->writes;
        return untouched || (now.level == sent->level && now.awaken == sent->awaken);
    });
    SentLookup<SentMiner> sentMiner(sent_miners);
    level_up_miner_dict.eraseIf([&](const auto& entry) {
        const auto& [type, miner] = entry;
        const SentMiner* sent = miner ? sentMiner.find(type) : nullptr;
        if (!sent) return false;
        const SnapshotLevel now = snapshotMiner(*miner);
        const bool untouched = miner == sent->record && now.writes == sent->writes;
        return untouched || now.level == sent->level;
    });
    sent_guardians.clear();
    sent_miners.clear();
}

int64_t ZUtil::snapshotEntryBudget() {
    return std::max<int64_t>(SettingInfo::snapshotMaxEntries, 0) >> std::min(snapshot_refusals, 62);
}

void ZUtil::snapshotTooLarge() {
    ++snapshot_refusals;
    Log::w("ZUtil.snapshotTooLarge", "a snapshot was refused as too large, the next ones carry at most",
           snapshotEntryBudget(), "entries");
}

void ZUtil::reset() {
    level_up_guardian_dict.clear();
    level_up_miner_dict.clear();
    last_sent_time = 0;
    snapshot_refusals = 0;
    sent_guardians.clear();
    sent_miners.clear();
}

}  // namespace game

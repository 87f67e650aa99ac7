// The progress snapshot ("sfggm") part of ZUtil: the level-up queues, building the enciphered
// snapshot and taking acknowledged entries off the queues.
#include <nlohmann/json.hpp>

#include "core/config/SettingInfo.h"
#include "core/foundation/Log.h"
#include "core/net/CryptUtil.h"
#include "core/util/ZUtil.h"
#include "guardians/data/Guardian.h"
#include "headquarters/CommandCenterDataSet.h"
#include "headquarters/MineWorker.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "shell/data/DataManager.h"

namespace game {
namespace {

using OrderedJson = nlohmann::ordered_json;

const bool kReset = platform::onReset([] { ZUtil::reset(); });

// Compact, and never throwing: text that is not UTF-8 is written with replacement characters.
std::string compact(const OrderedJson& j) {
    return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace

LevelUpQueue<Guardian> ZUtil::level_up_guardian_dict;
LevelUpQueue<MineWorker> ZUtil::level_up_miner_dict;
int64_t ZUtil::last_sent_time = 0;
std::vector<ZUtil::SentGuardian> ZUtil::sent_guardians;
std::vector<ZUtil::SentMiner> ZUtil::sent_miners;

namespace {

template <class Sent>
OrderedJson guardianArray(std::vector<Sent>* sent) {
    OrderedJson array = OrderedJson::array();
    for (const auto& [type, guardian] : ZUtil::level_up_guardian_dict.entries()) {
        if (!guardian) continue;
        const int level = guardian->level();
        const int awaken = guardian->awaken();
        array.push_back(OrderedJson{{"type", type}, {"level", level}, {"awaken", awaken}});
        if (sent) sent->push_back({type, level, awaken});
    }
    return array;
}

template <class Sent>
OrderedJson minerArray(std::vector<Sent>* sent) {
    OrderedJson array = OrderedJson::array();
    for (const auto& [type, miner] : ZUtil::level_up_miner_dict.entries()) {
        if (!miner) continue;
        const int level = miner->level();
        array.push_back(OrderedJson{{"type", type}, {"level", level}});
        if (sent) sent->push_back({type, level});
    }
    return array;
}

}  // namespace

std::string ZUtil::getLevelUpGuardianStr() {
    return compact(guardianArray<SentGuardian>(nullptr));
}

std::string ZUtil::getLevelUpMinerStr() {
    return compact(minerArray<SentMiner>(nullptr));
}

std::string ZUtil::getSfggmParam() {
    const auto player = PlayerDataSet::player;
    if (!player) {
        Log::e("ZUtil.getSfggmParam", "no current player");
        return "";
    }
    const int64_t time = player->sfg_update_at();
    std::vector<SentGuardian> guardians;
    std::vector<SentMiner> miners;
    OrderedJson snapshot;
    snapshot["stage"] = player->stage();
    snapshot["time"] = time;
    snapshot["flask"] = player->flask().ToString();
    snapshot["gold"] = player->gold().ToString();
    snapshot["g_pro"] = CommandCenterDataSet::getWorkforce().ToString();
    snapshot["guardian"] = guardianArray(&guardians);
    snapshot["miner"] = minerArray(&miners);

    const auto cipher = CryptUtil::Encrypt(compact(snapshot), SettingInfo::crypt_key);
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
    const auto player = PlayerDataSet::player;
    if (!player) {
        Log::e("ZUtil.saveLastSentTime", "no current player");
        return;
    }
    DataManager::SetString(player->key("_last_sent_time"), std::to_string(last_sent_time));
    // An entry changed again since that snapshot stays queued for the next one.
    for (const auto& sent : sent_guardians) {
        const auto guardian = level_up_guardian_dict.find(sent.type);
        if (guardian && guardian->level() == sent.level && guardian->awaken() == sent.awaken)
            level_up_guardian_dict.erase(sent.type);
    }
    for (const auto& sent : sent_miners) {
        const auto miner = level_up_miner_dict.find(sent.type);
        if (miner && miner->level() == sent.level) level_up_miner_dict.erase(sent.type);
    }
    sent_guardians.clear();
    sent_miners.clear();
}

void ZUtil::reset() {
    level_up_guardian_dict.clear();
    level_up_miner_dict.clear();
    last_sent_time = 0;
    sent_guardians.clear();
    sent_miners.clear();
}

}  // namespace game

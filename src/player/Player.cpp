// The current player's record, its client-held progress in the local save and the reconciliation of
// that progress with the server.
#include "player/Player.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/foundation/Log.h"
#include "core/login/AccountControl.h"
#include "core/login/GameLogin.h"
#include "core/time/TimeControl.h"
#include "platform/Reset.h"
#include "shell/data/DataManager.h"

namespace game {
namespace {

namespace json = platform::json;

// Server objects flow through readFields into the record's plain fields, while stage, gold and
// flask stay in the local store under keys that begin with the player id and are read from there
// at every call. fillData joins the two: it copies the fields, notes both progress stamps and, at
// an id's first fill, decides whether the device's or the server's progress stands. The setters
// restamp the progress time, which is what a later run's first fill compares. The bookkeeping maps
// are static and keyed by id, so they outlive a single record and last until reset().
constexpr const char* kPlayerTag = "Player";

const bool kPlayerReset = platform::onReset([] { Player::reset(); });

// The account list reads its players as these records.
const bool kReadPlayerList = AccountControl::readPlayerList.provide([](const json::Value& list) {
    AccountControl::PlayerList players;
    // When the list names an id twice, the later record replaces the earlier one.
    for (auto& p : Bean::makeBeanList<Player>(list)) players[p->id] = p;
    return players;
});

// The field's type picks the width that is read: last_login_at, an int64_t, goes through toLong
// and the int32_t fields through toInt. An absent key leaves the field as it was, so a partial
// object changes just what it carries.
template <class M>
void readInt(const json::Value& obj, const char* key, M& field) {
    if (const json::Value v = obj.find(key); v.present()) {
        if constexpr (std::is_same_v<M, int64_t>)
            field = v.toLong(key);
        else
            field = v.toInt(key);
    }
}

// A present key for which toText gives no text empties the field, whereas an absent key keeps the
// held text.
void readText(const json::Value& obj, const char* key, std::string& field) {
    if (const json::Value v = obj.find(key); v.present()) field = v.toText(key).value_or("");
}

// The amount under key; none when absent, or (logged) when it cannot be read or is out of its bounds.
std::optional<BigDouble> amountOf(const json::Value& obj, const char* key) {
    const json::Value v = obj.find(key);
    if (!v.present()) return std::nullopt;
    auto amount = Player::boundedAmount(v);
    if (!amount) Log::w(kPlayerTag, "amount unreadable or out of bounds, the held one kept", key, json::excerpt(v, 80));
    return amount;
}

void readAmount(const json::Value& obj, const char* key, BigDouble& field) {
    if (const auto amount = amountOf(obj, key)) field = *amount;
}

// A whole number under key within [min, max], read without throwing; none (logged) otherwise.
std::optional<int> boundedInt(const json::Value& obj, const char* key, int min, int max) {
    const json::Value v = obj.find(key);
    if (!v.present()) return std::nullopt;
    int64_t value = 0;
    // Read as 64 bits so that a number past int, such as 3000000000, reaches the range test below
    // instead of being narrowed first. The exception is caught here so that an unreadable stage
    // does not stop fillData from going on to gold and flask.
    try {
        value = v.toLong(key);
    } catch (const platform::JsonError&) {
        Log::w(kPlayerTag, "unreadable value, the held one kept", key, json::excerpt(v, 80));
        return std::nullopt;
    }
    if (value < min || value > max) {
        Log::w(kPlayerTag, "value out of bounds, the held one kept", key, value);
        return std::nullopt;
    }
    return static_cast<int>(value);
}

}  // namespace

std::map<int, int64_t> Player::last_sfg_update_at;
std::map<int, int64_t> Player::sfg_update_at_server;
std::map<int, bool> Player::sfg_processed;
std::set<std::string> Player::capped_logged;
std::map<int, platform::KeySet> Player::guardian_sfg_processed_dict;
std::map<int, std::set<std::string>> Player::mine_worker_sfg_processed_dict;

Player::Player() {
    // The function-local static runs this registration once, at the first construction, however
    // many records follow. The amounts (dragon_gem and the dungeon resources) are not in this
    // table; readFields reads them by itself.
    static const bool kInit = Bean::initBean<Player>({{"id", &Player::id},
                                                      {"cash", &Player::cash},
                                                      {"name", &Player::name},
                                                      {"level", &Player::level},
                                                      {"skin", &Player::skin},
                                                      {"rebirth_count", &Player::rebirth_count},
                                                      {"honor_coin", &Player::honor_coin},
                                                      {"force_coin", &Player::force_coin},
                                                      {"patch_transtone", &Player::patch_transtone},
                                                      {"publi_transtone", &Player::publi_transtone},
                                                      {"cheat_transtone", &Player::cheat_transtone},
                                                      {"promotion_ticket", &Player::promotion_ticket},
                                                      {"current_guardian_deck", &Player::current_guardian_deck},
                                                      {"current_equipment_deck", &Player::current_equipment_deck},
                                                      {"war_mode", &Player::war_mode},
                                                      {"main_dmon", &Player::main_dmon},
                                                      {"guild_id", &Player::guild_id},
                                                      {"guild_name", &Player::guild_name},
                                                      {"last_login_at", &Player::last_login_at}});
    (void)kInit;
}

std::string Player::key(const std::string& suffix) const {
    return std::to_string(id) + suffix;
}

std::string Player::recordKey(std::string_view type, std::string_view suffix) const {
    // Made in one allocation: the snapshot reads two of these per queued guardian.
    std::string out;
    recordKey(out, type, suffix);
    return out;
}

// type and suffix must not view into out, because out is cleared before they are appended. An
// int32_t takes at most 11 characters in decimal ("-2147483648"), so to_chars cannot run out of
// room in digits; it writes no terminator, hence the explicit length n. For id 42, type "wolf" and
// suffix "_level" the reserve is 2 + 1 + 4 + 6 = 13 characters, the length of "42_wolf_level".
void Player::recordKey(std::string& out, std::string_view type, std::string_view suffix) const {
    char digits[16];
    const size_t n = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, id).ptr - digits);
    out.clear();
    out.reserve(n + 1 + type.size() + suffix.size());
    out.append(digits, n).append(1, '_').append(type).append(suffix);
}

void Player::setdata(const json::Value& json) {
    // The id is read here and not in readFields, because fillData shares readFields and a changed
    // id would move the record to another set of local keys.
    if (const json::Value v = json.find("id"); v.present()) id = v.toInt("id");
    readFields(json);
}

void Player::readFields(const json::Value& obj) {
    readInt(obj, "cash", cash);
    readText(obj, "name", name);
    if (const json::Value v = obj.find("level"); v.present()) {
        const int read = v.toInt("level");
        // MAX_LEVEL is 1,000,000,000 / 100 = 10,000,000, so 10,000,001 is refused, and so is 0,
        // although 0 is what a fresh record holds.
        if (read >= 1 && read <= MAX_LEVEL)
            level = read;
        else
            Log::w(kPlayerTag, "hero level out of bounds, the held one kept", read, "held", level);
    }
    readText(obj, "skin", skin);
    readInt(obj, "rebirth_count", rebirth_count);
    readAmount(obj, "dragon_gem", dragon_gem);
    readInt(obj, "force_coin", force_coin);
    readInt(obj, "patch_transtone", patch_transtone);
    readInt(obj, "publi_transtone", publi_transtone);
    readInt(obj, "cheat_transtone", cheat_transtone);
    readText(obj, "main_dmon", main_dmon);
    readInt(obj, "honor_coin", honor_coin);
    readInt(obj, "promotion_ticket", promotion_ticket);
    if (const json::Value v = obj.find("current_guardian_deck"); v.present()) {
        current_guardian_deck = v.toInt("current_guardian_deck");
        if (current_guardian_deck < 1 || current_guardian_deck > DECK_COUNT) {
            Log::w(kPlayerTag, "unknown story deck, deck 1 taken", current_guardian_deck);
            current_guardian_deck = 1;
        }
    }
    readInt(obj, "current_equipment_deck", current_equipment_deck);
    readInt(obj, "war_mode", war_mode);
    readInt(obj, "guild_id", guild_id);
    readText(obj, "guild_name", guild_name);
    readInt(obj, "last_login_at", last_login_at);
    // The resources sit in a nested object. Without it all six keep their values; with it each is
    // read on its own, so one bad amount does not hold back the others.
    if (const json::Value res = obj.find("dungeon_resource_data"); res.present()) {
        readAmount(res, "feather", feather);
        readAmount(res, "glove", glove);
        readAmount(res, "name_tag", name_tag);
        readAmount(res, "slime", slime);
        readAmount(res, "crystal", crystal);
        readAmount(res, "yellow_gem", yellow_gem);
    }
}

void Player::fillData(const json::Value& obj) {
    readFields(obj);
    // Taken before any setter below runs, since set_stage, set_gold and set_flask each overwrite
    // the stored stamp with the current time. takesServerLevels later compares this earlier value.
    const int64_t stored = sfg_update_at();
    last_sfg_update_at[id] = stored;
    const json::Value serverStamp = obj.find("sfg_update_at");
    // A missing server stamp counts as 0, so with stored and last sent stamps of zero or more the
    // same device keeps its own progress.
    const int64_t server = serverStamp.present() ? serverStamp.toLong("sfg_update_at") : 0;
    sfg_update_at_server[id] = server;
    const int64_t lastSent = last_sent_time();
    // A new id enters as false and stays false during the reconciliation, so set_stage below does
    // not save the store halfway through it. If reading the fields or the server stamp throws, the
    // flag is not set and the next fill still counts as the first.
    auto [processed, inserted] = sfg_processed.try_emplace(id, false);
    (void)inserted;
    if (!processed->second) {
        // The device's progress stands when the server holds nothing this device did not send and
        // the stored stamp is not older. With stored 200 and last sent 150, a server stamp of 150
        // keeps the device's values, but 180 takes the server's even though 200 is later, because
        // 180 is past what was sent. With stored 100 and server 150 the server's are taken too.
        const bool keepLocal = !GameLogin::is_different_device && lastSent >= server && server <= stored;
        if (!keepLocal) {
            if (const auto v = boundedInt(obj, "stage", 1, MAX_STAGE)) set_stage(*v);
            if (const auto v = amountOf(obj, "gold")) set_gold(*v);
            if (const auto v = amountOf(obj, "flask")) set_flask(*v);
            // Must come after the three setters, which have stamped the current time: the values
            // now match the server's, so they carry the server's stamp and do not pass for a newer
            // local change.
            set_sfg_update_at(server);
        }
        Log::i(kPlayerTag, "progress of", id, keepLocal ? "kept from the device" : "taken from the server", "stored",
               stored, "last sent", lastSent, "server", server);
    }
    // Set whichever side won, so later fills in this run leave stage, gold and flask alone, and
    // from here on set_stage saves the store.
    sfg_processed[id] = true;
    recomputeStats(*this);
}

int Player::stage() const {
    return std::clamp(DataManager::GetInt(key("_player_stage"), 1), 1, MAX_STAGE);
}

void Player::set_stage(int value) {
    stampProgress();
    DataManager::SetInt(key("_player_stage"), std::clamp(value, 1, MAX_STAGE));
    const auto it = sfg_processed.find(id);
    if (it != sfg_processed.end() && it->second) DataManager::Save();
}

BigDouble Player::gold() const {
    return readBigDouble("_player_gold");
}

void Player::set_gold(const BigDouble& value) {
    // Checked before stampProgress, so a refused value does not make the held progress look newly
    // changed.
    const auto amount = storedAmount(value, "gold");
    if (!amount) return;
    stampProgress();
    DataManager::SetString(key("_player_gold"), amount->ToString());
}

BigDouble Player::flask() const {
    return readBigDouble("_player_flask");
}

void Player::set_flask(const BigDouble& value) {
    const auto amount = storedAmount(value, "flask");
    if (!amount) return;
    stampProgress();
    DataManager::SetString(key("_player_flask"), amount->ToString("10"));
}

std::optional<BigDouble> Player::storedAmount(const BigDouble& value, const char* what) const {
    if (BigDouble::IsNaN(value)) {
        // The set's key is the label plus the kind of case, so not-a-number, negative and capped
        // are each logged once per label. Writes use the label "gold" and reads of the stored text
        // use "_player_gold", so the two are logged apart.
        if (capped_logged.insert(std::string(what) + " nan").second)
            Log::w(kPlayerTag, what, "not a number, the held one kept");
        return std::nullopt;
    }
    // The bound below compares the exponent first and the significand second, which orders two
    // amounts only when both are in balanced form. Infinity is passed on as it is and handled by
    // the tests that follow.
    const BigDouble v = BigDouble::IsInfinity(value) ? value : BigDouble::Rebalance(value);
    if (BigDouble::IsZero(v) || v.exponent == -std::numeric_limits<double>::infinity())
        return BigDouble::Zero;
    // Tested before the upper bound, so a negative significand with exponent 400 becomes zero and
    // not MAX_AMOUNT.
    if (v.significand < 0) {
        if (capped_logged.insert(std::string(what) + " negative").second)
            Log::w(kPlayerTag, what, "below zero, zero kept", value);
        return BigDouble::Zero;
    }
    // With exponent 308 a significand of 9.5 is kept and 9.9999995 is capped; from exponent 309 on
    // the significand no longer matters.
    if (BigDouble::IsInfinity(v) || v.exponent > MAX_AMOUNT_EXPONENT ||
        (v.exponent == MAX_AMOUNT_EXPONENT && v.significand > MAX_AMOUNT.significand)) {
        if (capped_logged.insert(what).second) Log::w(kPlayerTag, what, "past its bound, capped", value);
        return MAX_AMOUNT;
    }
    return v;
}

int64_t Player::sfg_update_at() const {
    return readStamp("_sfg_update_at");
}

// The emptiness test is needed for id 0, which equals the initial stamp_key_id_ before a key has
// been made. The returned reference is to the cached string, whose text changes when this is
// called after the id has changed.
const std::string& Player::stampKey() const {
    // Stamped at every guardian's and miner's level write: the key is made once per id.
    if (stamp_key_.empty() || stamp_key_id_ != id) {
        stamp_key_ = key("_sfg_update_at");
        stamp_key_id_ = id;
    }
    return stamp_key_;
}

void Player::set_sfg_update_at(int64_t value) {
    DataManager::SetString(stampKey(), std::to_string(value));
}

int64_t Player::last_sent_time() const {
    return readStamp("_last_sent_time");
}

int64_t Player::readStamp(const std::string& suffix) const {
    const std::string text = DataManager::GetString(key(suffix), "");
    int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the pointer test is what makes
    // "170x" read as 0 and not as 170. An empty text or a number past 64 bits sets ec and gives 0
    // as well.
    if (ec != std::errc() || ptr != text.data() + text.size()) return 0;
    return value;
}

bool Player::guardianSfgProcessed(const std::string& type) const {
    const auto it = guardian_sfg_processed_dict.find(id);
    return it != guardian_sfg_processed_dict.end() && it->second.contains(type);
}

void Player::setGuardianSfgProcessed(const std::string& type) {
    guardian_sfg_processed_dict[id].insert(type);
}

bool Player::markGuardianSfgProcessed(const std::string& type) {
    return guardian_sfg_processed_dict[id].insert(type);
}

bool Player::mineWorkerSfgProcessed(const std::string& type) const {
    const auto it = mine_worker_sfg_processed_dict.find(id);
    return it != mine_worker_sfg_processed_dict.end() && it->second.contains(type);
}

void Player::setMineWorkerSfgProcessed(const std::string& type) {
    mine_worker_sfg_processed_dict[id].insert(type);
}

// Compares the stamps noted by fillData and not the live one, which level writes move forward and
// which would make the device look newer with each write. Equal stamps take the server's level, as
// do two missing ones, since both count as 0. This differs from fillData, where server 150, stored
// 150 and last sent 150 keep the device's stage, gold and flask.
bool Player::takesServerLevels() const {
    if (GameLogin::is_different_device) return true;
    const auto server = sfg_update_at_server.find(id);
    const auto stored = last_sfg_update_at.find(id);
    const int64_t s = server == sfg_update_at_server.end() ? 0 : server->second;
    const int64_t l = stored == last_sfg_update_at.end() ? 0 : stored->second;
    return s >= l;
}

const BigDouble Player::MAX_AMOUNT = [] {
    BigDouble max;
    max.significand = 9.999999;
    max.exponent = MAX_AMOUNT_EXPONENT;
    return max;
}();

// Refuses where storedAmount would cap, so the caller can keep the held amount. The test looks at
// the exponent alone: an amount at exponent 308 with a significand above 9.999999 passes here, and
// for gold and flask the setter then brings it down to MAX_AMOUNT.
std::optional<BigDouble> Player::boundedAmount(const json::Value& value) {
    const std::optional<BigDouble> amount = BigDouble::tryFromJson(value);
    if (!amount || amount->significand < 0) return std::nullopt;
    if (!BigDouble::IsZero(*amount) && amount->exponent > MAX_AMOUNT_EXPONENT) return std::nullopt;
    return amount;
}

BigDouble Player::getDungeonResource(const std::string& resource) const {
    if (resource == "Feather") return feather;
    if (resource == "Glove") return glove;
    if (resource == "NameTag") return name_tag;
    if (resource == "Slime") return slime;
    if (resource == "Crystal") return crystal;
    return BigDouble::Zero;
}

// Not-a-number is ruled out before storedAmount is called, and that is the one case in which it
// returns none, so its result can be dereferenced. The corrected amount is not written back: an
// unreadable or out-of-range text stays in the store until the next write of that amount.
BigDouble Player::readBigDouble(const std::string& suffix) const {
    const std::string text = DataManager::GetString(key(suffix), "");
    if (text.empty()) return BigDouble::Zero;
    // A stored amount out of its bounds (from an older client) reads within them.
    if (const auto value = BigDouble::tryParse(text); value && !BigDouble::IsNaN(*value))
        return *storedAmount(*value, suffix.c_str());
    Log::e(kPlayerTag, "unreadable stored amount", key(suffix), text);
    return BigDouble::Zero;
}

void Player::stampProgress() {
    set_sfg_update_at(TimeControl::getServerConvertedTime2());
}

// With sfg_processed empty, the next fill of an id counts as its first again and reconciles its
// progress anew.
void Player::reset() {
    last_sfg_update_at.clear();
    sfg_update_at_server.clear();
    sfg_processed.clear();
    guardian_sfg_processed_dict.clear();
    mine_worker_sfg_processed_dict.clear();
    capped_logged.clear();
}

}  // namespace game

// The current player's client-held progress in the local save.
#include "player/Player.h"

#include <charconv>

#include "core/foundation/Log.h"
#include "core/time/TimeControl.h"
#include "platform/Reset.h"
#include "shell/data/DataManager.h"

namespace game {
namespace {

const bool kReset = platform::onReset([] { Player::reset(); });

}  // namespace

std::map<int, bool> Player::sfg_processed;

Player::Player() {
    static const bool kInit = Bean::initBean<Player>({{"id", &Player::id},
                                                      {"name", &Player::name},
                                                      {"level", &Player::level},
                                                      {"current_guardian_deck", &Player::current_guardian_deck},
                                                      {"current_equipment_deck", &Player::current_equipment_deck},
                                                      {"skin", &Player::skin}});
    (void)kInit;
}

std::string Player::key(const std::string& suffix) const {
    return std::to_string(id) + suffix;
}

int Player::stage() const {
    return DataManager::GetInt(key("_player_stage"), 1);
}

void Player::set_stage(int value) {
    stampProgress();
    DataManager::SetInt(key("_player_stage"), value);
    const auto it = sfg_processed.find(id);
    if (it != sfg_processed.end() && it->second) DataManager::Save();
}

BigDouble Player::gold() const {
    return readBigDouble("_player_gold");
}

void Player::set_gold(const BigDouble& value) {
    stampProgress();
    DataManager::SetString(key("_player_gold"), value.ToString());
}

BigDouble Player::flask() const {
    return readBigDouble("_player_flask");
}

void Player::set_flask(const BigDouble& value) {
    stampProgress();
    DataManager::SetString(key("_player_flask"), value.ToString("10"));
}

int64_t Player::sfg_update_at() const {
    const std::string text = DataManager::GetString(key("_sfg_update_at"), "");
    int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return 0;
    return value;
}

void Player::set_sfg_update_at(int64_t value) {
    DataManager::SetString(key("_sfg_update_at"), std::to_string(value));
}

BigDouble Player::readBigDouble(const std::string& suffix) const {
    const std::string text = DataManager::GetString(key(suffix), "");
    if (text.empty()) return BigDouble::Zero;
    if (const auto value = BigDouble::tryParse(text)) return *value;
    Log::e("Player", "unreadable stored amount", key(suffix), text);
    return BigDouble::Zero;
}

void Player::stampProgress() {
    set_sfg_update_at(TimeControl::getServerConvertedTime2());
}

void Player::reset() {
    sfg_processed.clear();
}

}  // namespace game

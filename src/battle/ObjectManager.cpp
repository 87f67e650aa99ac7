// The battle pools' life cycle.
#include "battle/ObjectManager.h"

#include <algorithm>

#include "platform/Reset.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {
const bool kReset = platform::onReset([] {
    ObjectManager::is_loaded = false;
    ObjectManager::shot_eff_keys.clear();
    ObjectManager::instant_eff_keys.clear();
    ObjectManager::common_eff_shot_list.clear();
});

void addOnce(std::vector<std::string>& keys, const std::string& key) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}
}  // namespace

void ObjectManager::init(GameMain& main) {
    setEffectEnable(main.is_effect_on);
    is_loaded = true;
}

void ObjectManager::update() {
    if (!is_loaded) return;
    last_game_spd = GameMain::gameSpd();
}

void ObjectManager::resetObjectPool() {}

void ObjectManager::resetShotEffObject() {}

void ObjectManager::resetUnitObject() {}

void ObjectManager::setEffectEnable(bool) {}

void ObjectManager::addShotEffKey(const std::string& key) { addOnce(shot_eff_keys, key); }

void ObjectManager::addInstantEffKey(const std::string& key) { addOnce(instant_eff_keys, key); }

}  // namespace game

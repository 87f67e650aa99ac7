// The battle pools' life cycle.
#include "battle/ObjectManager.h"

#include "platform/Reset.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {
const bool kReset = platform::onReset([] { ObjectManager::is_loaded = false; });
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

}  // namespace game

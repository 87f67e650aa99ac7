// The battle pools' life cycle and the unit pool.
#include "battle/ObjectManager.h"

#include <algorithm>

#include "battle/units/UnitObject.h"
#include "core/foundation/Log.h"
#include "platform/Reset.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {

void dropUnitPool() {
    ObjectManager::unitPool.entryQueue.clear();
    ObjectManager::unitPool.usingQueue.clear();
    ObjectManager::unitPool.setRefillAction(nullptr, nullptr);
}

const bool kReset = platform::onReset([] {
    ObjectManager::is_loaded = false;
    ObjectManager::shot_eff_keys.clear();
    ObjectManager::instant_eff_keys.clear();
    ObjectManager::common_eff_shot_list.clear();
    dropUnitPool();
});

void addOnce(std::vector<std::string>& keys, const std::string& key) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

}  // namespace

ObjectManager::~ObjectManager() {
    // The pooled units belong to the scene's unit layer, which goes with the scene.
    dropUnitPool();
    is_loaded = false;
}

void ObjectManager::buildUnitPool(GameMain& main) {
    dropUnitPool();
    GameMain* root = &main;
    unitPool.setRefillAction(
        [root] {
            platform::GameObject* go = root->spawnUnitObject("unit_obj");
            if (!go) return;
            auto* unit = go->addComponent<UnitObject>();
            unit->init();
            unitPool.addEntryToPool(unit);
        },
        [](UnitObject* unit) {
            if (unit && unit->gameObject()) unit->gameObject()->destroy();
        });
}

void ObjectManager::init(GameMain& main) {
    buildUnitPool(main);
    setEffectEnable(main.is_effect_on);
    is_loaded = true;
}

void ObjectManager::update() {
    if (!is_loaded) return;
    last_game_spd = GameMain::gameSpd();
}

UnitObject* ObjectManager::rentUnitObject() {
    return unitPool.pickObjectFromPool();
}

void ObjectManager::resetObjectPool() {
    resetShotEffObject();
    resetUnitObject();
}

void ObjectManager::resetShotEffObject() {}

void ObjectManager::resetUnitObject() {
    for (UnitObject* unit : unitPool.usingQueue)
        if (unit) unit->reset();
    unitPool.returnAllToPool();
}

void ObjectManager::setEffectEnable(bool) {}

void ObjectManager::addShotEffKey(const std::string& key) { addOnce(shot_eff_keys, key); }

void ObjectManager::addInstantEffKey(const std::string& key) { addOnce(instant_eff_keys, key); }

}  // namespace game

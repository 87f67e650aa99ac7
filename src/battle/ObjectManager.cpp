// The battle pools' life cycle and the unit pool.
#include "battle/ObjectManager.h"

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
    dropUnitPool();
});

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

}  // namespace game

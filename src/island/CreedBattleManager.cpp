// The island scene and its waiting party.
#include "island/CreedBattleManager.h"

#include <string>

#include "battle/BattlePartyManager.h"
#include "battle/StageUtil.h"
#include "battle/replay/ContentBattleUnitObject.h"
#include "battle/units/UnitObject.h"
#include "core/foundation/Log.h"
#include "guardians/data/Guardian.h"
#include "island/PirateDataSet.h"
#include "platform/Effects.h"
#include "platform/SpriteRenderer.h"
#include "shell/assets/ResourceManager.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {

constexpr const char* kCreedBattleManagerTag = "[CreedBattleManager]";

// Recurses through all descendants, because the layer of a parent is not passed on to its children
// by the assignment alone.
void setLayer(platform::GameObject& obj, int layer) {
    obj.layer = layer;
    for (auto& child : obj.children()) setLayer(*child, layer);
}

// Logs and returns null alike for a null root, a missing path and an object without the component.
// Callers must therefore check the result.
template <class T>
T* required(platform::GameObject* root, const std::string& path) {
    auto obj = root ? root->find(path) : nullptr;
    T* found = obj ? obj->getComponent<T>() : nullptr;
    if (!found) Log::e(kCreedBattleManagerTag, "the island scene lacks", path);
    return found;
}

// Reuses a CreedShip already on the object, so a repeated init does not add a second one. The ship
// only points at the party, which is a member of the manager.
CreedShip* attachShip(platform::GameObject* root, const std::string& path, UnitParty* party) {
    auto obj = root ? root->find(path) : nullptr;
    if (!obj) {
        Log::e(kCreedBattleManagerTag, "the island scene lacks", path);
        return nullptr;
    }
    auto* ship = obj->getComponent<CreedShip>();
    if (!ship) ship = obj->addComponent<CreedShip>();
    ship->party = party;
    return ship;
}

}  // namespace

void CreedBattleManager::init() {
    ContentBattleManager::init();
    platform::GameObject* go = gameObject();
    // The scene is instantiated once; a later init keeps it and only repeats the lookups and
    // links.
    if (go && !scene) {
        if (auto layout = ResourceManager::getStagePrefab(SCENE_KEY)) {
            auto obj = layout->instantiate(go);
            if (obj) {
                setLayer(*obj, GameMain::stageLayer);
                // A bare pointer, valid only as long as the parent object keeps the instance among
                // its children.
                scene = obj.get();
            }
        }
    }
    if (!scene) Log::e(kCreedBattleManagerTag, "no island scene; the island shows no ships");
    playerShip = attachShip(scene, "BG/PlayerShip", &playerParty);
    enemyShip = attachShip(scene, "BG/EnemyShip", &enemyParty);
    playerParty.setOppoParty(&enemyParty);
    enemyParty.setOppoParty(&playerParty);
    // Emptied first, since a repeated init would otherwise list each foam effect twice.
    shipFoamList.clear();
    for (const char* path : {"BG/PlayerShip/Foam", "BG/EnemyShip/Foam"})
        if (auto* foam = required<platform::ParticleSystem>(scene, path)) shipFoamList.push_back(foam);
    wind = required<platform::ParticleSystem>(scene, "BG/Wind");
    daySky = required<platform::SpriteRenderer>(scene, "BG/SkyDay");
    nightSky = required<platform::SpriteRenderer>(scene, "BG/SkyNight");
}

void CreedBattleManager::build() {
    if (gameObject()) gameObject()->setActive(true);
    if (scene) scene->setActive(true);
    for (auto* foam : shipFoamList) foam->play();
    if (wind) wind->play();
}

// Clears the units, then takes any unit objects still parented to a ship, switches them off and
// moves them beside the manager's object. Without a parent to move them to, they stay on the ship.
void CreedBattleManager::releaseUnits() {
    clearAllUnit();
    platform::GameObject* go = gameObject();
    platform::GameObject* poolParent = go ? go->parent() : nullptr;
    for (CreedShip* ship : {playerShip, enemyShip}) {
        if (!ship || !ship->gameObject() || !poolParent) continue;
        // Collected before moving, because setParent changes the child list this loop is walking.
        std::vector<std::shared_ptr<platform::GameObject>> units;
        for (const auto& child : ship->gameObject()->children())
            if (child->getComponent<ContentBattleUnitObject>()) units.push_back(child);
        for (const auto& unit : units) {
            unit->setActive(false);
            unit->setParent(poolParent, false);
        }
    }
}

// Draws one of the two pirate parties and puts it on the player's ship. The previous party is
// released first, so repeated calls do not pile units up.
void CreedBattleManager::buildWait() {
    releaseUnits();
    const bool first = StageUtil::range(2) == 0;
    const auto& party = first ? PirateDataSet::firstPartyList : PirateDataSet::secondPartyList;
    LineUp lineUp;
    for (const auto& guardian : party) {
        // Empty entries are skipped, so the line-up can be shorter than the party list.
        if (!guardian) continue;
        // Only the guardian's type and clothes are copied; the other fields keep their defaults.
        BattleGuardianInfo info;
        info.guardianType = guardian->guardian_type;
        info.clothesId = guardian->clothes_id;
        lineUp.push_back(std::move(info));
    }
    // Has to run before the loop below, which reads the units from playerParty.
    buildPlayerUnits(lineUp, WAIT_MOVE_DISTANCE);
    platform::GameObject* playerShipObj = playerShip ? playerShip->gameObject() : nullptr;
    if (playerShipObj) {
        for (UnitObject* unit : playerParty.unitList) {
            if (!unit || !unit->gameObject()) continue;
            // As children of the ship the units move and hide with it, and this is also where
            // releaseUnits looks for them.
            unit->gameObject()->setParent(playerShipObj, false);
            unit->gameObject()->position = {};
        }
        playerShipObj->position = {};
        playerShipObj->setActive(true);
    }
    // The waiting scene shows only the player's ship.
    if (enemyShip && enemyShip->gameObject()) enemyShip->gameObject()->setActive(false);
}

}  // namespace game

// The replay unit pools: made ten at a time under the content-battle root.
#include "battle/replay/ContentBattleObjManager.h"

#include <memory>
#include <string>

#include "battle/replay/ContentBattleUnitObject.h"
#include "platform/Engine.h"
#include "platform/Reset.h"

namespace game {
namespace {

using Pool = QueuingPool<ContentBattleUnitObject*>;

// Forgets the units without destroying them, as their parent object owns them. Without its refill
// action the pool can make no new ones until it is built again.
void dropPool(Pool& pool) {
    pool.entryQueue.clear();
    pool.usingQueue.clear();
    pool.setRefillAction(nullptr, nullptr);
}

void buildPool(Pool& pool, const std::string& key, platform::GameObject& parent) {
    dropPool(pool);
    pool = Pool(key, ContentBattleObjManager::MAKE_COUNT, ContentBattleObjManager::MAX_OBJ_COUNT);
    // The pool outlives the root, so the refill holds the parent weakly: a strong pointer would
    // keep a destroyed root's object alive. Once the parent is gone, a refill adds nothing.
    std::weak_ptr<platform::GameObject> home = parent.shared_from_this();
    // The refill keeps the pool's address, so buildPool must be given a pool that stays where it
    // is, as the two static ones do.
    Pool* target = &pool;
    // Set after the assignment above, which would otherwise replace it along with the rest of the
    // pool.
    pool.setRefillAction(
        [home, key, target] {
            auto parentObj = home.lock();
            if (!parentObj) return;
            auto go = parentObj->addChild(key);
            auto* unit = go->addComponent<ContentBattleUnitObject>();
            unit->init();
            target->addEntryToPool(unit);
        },
        nullptr);
}

const bool kContentBattleObjManagerReset = platform::onReset([] { ContentBattleObjManager::drop(); });

}  // namespace

// Calling it again starts both pools empty, with later units made under the new parent.
void ContentBattleObjManager::init(platform::GameObject& parent) {
    buildPool(playerUnitPool, "player_unit", parent);
    buildPool(enemyUnitPool, "enemy_unit", parent);
}

ContentBattleUnitObject* ContentBattleObjManager::getPlayerUnit() {
    return playerUnitPool.pickObjectFromPool();
}

ContentBattleUnitObject* ContentBattleObjManager::getEnemyUnit() {
    return enemyUnitPool.pickObjectFromPool();
}

void ContentBattleObjManager::clearPlayerUnits() {
    playerUnitPool.returnAllToPool();
}

void ContentBattleObjManager::clearEnemyUnits() {
    enemyUnitPool.returnAllToPool();
}

void ContentBattleObjManager::drop() {
    dropPool(playerUnitPool);
    dropPool(enemyUnitPool);
}

}  // namespace game

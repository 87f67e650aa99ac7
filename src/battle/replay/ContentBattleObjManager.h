// The two pools of replay units, player side and enemy side.
#pragma once

#include "core/foundation/QueuingPool.h"

namespace platform {
class GameObject;
}

namespace game {

class ContentBattleUnitObject;

class ContentBattleObjManager {
  public:
    static constexpr int MAKE_COUNT = 10;
    static constexpr int MAX_OBJ_COUNT = 200;  // the expected peak in use; a pick beyond it makes more

    static inline QueuingPool<ContentBattleUnitObject*> playerUnitPool{"player_unit", MAKE_COUNT, MAX_OBJ_COUNT};
    static inline QueuingPool<ContentBattleUnitObject*> enemyUnitPool{"enemy_unit", MAKE_COUNT, MAX_OBJ_COUNT};

    // Makes both pools afresh; their units are made under parent ("player_unit", "enemy_unit"), built
    // inactive. Units of an earlier call are forgotten.
    static void init(platform::GameObject& parent);
    // A unit taken from the side's pool, not yet activated; none before init.
    static ContentBattleUnitObject* getPlayerUnit();
    static ContentBattleUnitObject* getEnemyUnit();
    // Marks every unit of the side free; the units keep their state and active flag.
    static void clearPlayerUnits();
    static void clearEnemyUnits();
    // Forgets both pools without touching their units (their scene objects go with their parent).
    static void drop();
};

}  // namespace game

// The line-up of a dmon dungeon stage, built from the tower's monster table.
#include "battle/UnitStatInfo.h"
#include "dmons/DmonDataSet.h"
#include "stats/StatManager.h"

namespace game {

StatManager::MonsterList StatManager::getDmonDungeonMonsterStatInfo(const DmonDungeonModel* ddm) {
    if (!ddm) return {};
    return pickMonsters(ddm->monster_pool_id, -1, "tower", [&](MonsterStatInfo& m) { m.dmonDungeonAdjust(*ddm); });
}

}  // namespace game

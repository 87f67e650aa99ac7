// The raid boss of a floor, built from the dungeons' monster table.
#include "battle/UnitStatInfo.h"
#include "player/EnemyStatDataModel.h"
#include "player/MonsterPoolModel.h"
#include "raid/GuildbossDataSet.h"
#include "stats/StatManager.h"

namespace game {

StatManager::MonsterList StatManager::getRaidMonsterStatInfoList(const GuildbossFloorModel& model) {
    const PoolMonsterInfo entry(model.boss_type, true, 0);
    auto row = monsterRow("dungeon", model.boss_type);
    if (!row) return {};
    auto monster = std::make_shared<MonsterStatInfo>(row->copy(), entry);
    monster->raidAdjust(model);
    return {monster};
}

}  // namespace game

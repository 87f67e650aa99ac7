// The tower's monster table and the line-up of a tower floor.
#include "arena/TowerDataSet.h"
#include "battle/UnitStatInfo.h"
#include "stats/StatManager.h"

namespace game {
namespace {

// Registers the tower's monster table under "tower" and builds a floor's line-up from the floor
// row's pool, adjusting the monsters to that row.
const bool kTowerStatMonsters = StatManager::addMonsterTables({
    {"tower",
     [](const std::string& type) -> std::shared_ptr<EnemyStatDataModel> {
         auto it = TowerDataSet::tower_enemy_stat_data_model_dict.find(type);
         return it == TowerDataSet::tower_enemy_stat_data_model_dict.end() ? nullptr : it->second;
     }},
});

}  // namespace

StatManager::MonsterList StatManager::getTowerMonsterStatInfoList(int stage) {
    auto it = TowerDataSet::tower_model_dict.find(stage);
    // An unknown floor, or tables not loaded yet, gives an empty line-up.
    if (it == TowerDataSet::tower_model_dict.end()) return {};
    // The copied pointer keeps the row alive while the lambda uses it.
    const auto row = it->second;
    return pickMonsters(row->monster_pool_id, -1, "tower", [&](MonsterStatInfo& m) { m.towerAdjust(*row); });
}

}  // namespace game

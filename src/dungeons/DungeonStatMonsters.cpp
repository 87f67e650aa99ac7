// The monster tables of the dungeons and the limited dungeon, and the line-ups of their floors.
#include "dungeons/DungeonDataSet.h"
#include "dungeons/LimitedDungeonDataSet.h"
#include "stats/StatManager.h"

namespace game {
namespace {

// Registers two monster-table lookups with StatManager, under "dungeon" and "limited_dungeon",
// while static objects are being initialised. The two functions below turn a floor into its
// line-up: they hand its pool id and one of these keys to pickMonsters, with a callback that
// applies the floor's own adjustment to a monster.
const bool kDungeonStatMonsters = StatManager::addMonsterTables({
    {"dungeon",
     [](const std::string& type) -> std::shared_ptr<EnemyStatDataModel> {
         auto it = DungeonDataSet::dungeon_enemy_stat_data_model_dict.find(type);
         return it == DungeonDataSet::dungeon_enemy_stat_data_model_dict.end() ? nullptr : it->second;
     }},
    {"limited_dungeon",
     [](const std::string& type) { return LimitedDungeonDataSet::getEnemyStatDataModel(type); }},
});

}  // namespace

// An unknown dungeon or stage number gives an empty list. The callback holds row by reference, so
// it must not outlive this call.
StatManager::MonsterList StatManager::getDungeonMonsterStatInfoList(const std::string& dungeon, int stage) {
    auto d = DungeonDataSet::dungeon_stage_model_dict.find(dungeon);
    if (d == DungeonDataSet::dungeon_stage_model_dict.end()) return {};
    const auto row = d->second.byNumber(stage);
    if (!row) return {};
    return pickMonsters(row->monster_pool_id, -1, "dungeon", [&](MonsterStatInfo& m) { m.dungeonAdjust(*row); });
}

// The caller already has the floor record, so no lookup comes before the pool.
StatManager::MonsterList StatManager::getLimitedDungeonMonsterStatInfo(const LimitedDungeonFloor& floor,
                                                                       ResultList&) {
    return pickMonsters(floor.monster_pool_id, -1, "limited_dungeon",
                        [&](MonsterStatInfo& m) { m.limitedDungeonAdjust(floor); });
}

}  // namespace game

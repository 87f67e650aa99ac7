// Monster line-ups: the pool's pick built from a monster table its content registers by name, and the
// story's stages.
#include "battle/UnitStatInfo.h"
#include "player/EnemyStatDataModel.h"
#include "player/MonsterPoolModel.h"
#include "player/StoryDataSet.h"
#include "stats/StatManager.h"

namespace game {

// Builds monster stat records from a random or fixed pick that the pool itself makes. pickMonsters
// finds the pool, matches the picked entries to rows of the named table and runs the caller's
// adjust on a record before listing it. getStoryMonsterStatInfoList works alike, but takes pool
// and count from the stage's row and applies storyAdjust.
StatManager::MonsterList StatManager::pickMonsters(const std::string& pool_id, int count, std::string_view table,
                                                   const std::function<void(MonsterStatInfo&)>& adjust,
                                                   bool* picked) {
    MonsterList list;
    auto it = StoryDataSet::monster_pool_model_dict.find(pool_id);
    // An unknown pool returns before picked is written, so the caller must give the flag its
    // starting value.
    if (it == StoryDataSet::monster_pool_model_dict.end()) return list;
    const auto pick = it->second->pickMonsterList(count);
    // Tells of the pick, not of the list: three entries without rows give true and an empty list.
    if (picked) *picked = !pick.empty();
    for (const auto& entry : pick) {
        auto row = monsterRow(table, entry->monster_type);
        if (!row) continue;
        auto monster = std::make_shared<MonsterStatInfo>(row, *entry);
        adjust(*monster);
        list.push_back(std::move(monster));
    }
    return list;
}

StatManager::MonsterList StatManager::getStoryMonsterStatInfoList(int stage) {
    auto row = StoryDataSet::getStageInfoModel(stage);
    if (!row) return {};
    MonsterList list;
    auto it = StoryDataSet::monster_pool_model_dict.find(row->monster_pool_id);
    if (it == StoryDataSet::monster_pool_model_dict.end()) return list;
    for (const auto& entry : it->second->pickMonsterList(row->total_monster_count)) {
        auto found = StoryDataSet::story_enemy_stat_data_model_dict.find(entry->monster_type);
        // An entry without a row is dropped, so five picks with one unknown type give four
        // monsters.
        if (found == StoryDataSet::story_enemy_stat_data_model_dict.end() || !found->second) continue;
        auto monster = std::make_shared<MonsterStatInfo>(found->second, *entry);
        monster->storyAdjust(*row, stage);
        list.push_back(std::move(monster));
    }
    return list;
}

}  // namespace game

// The weekday dungeons' rows of the process.
#include "dungeons/DungeonDataSet.h"

#include "dungeons/LimitedDungeonDataSet.h"
#include "platform/Reset.h"

namespace game {
namespace {
const bool kDungeonDataSetReset = platform::onReset([] { DungeonDataSet::reset(); });
}  // namespace

void DungeonDataSet::reset() {
    dungeon_stage_model_dict.clear();
    dungeon_enemy_stat_data_model_dict.clear();
    battle_id = 0;
    is_win = false;
    partyList.clear();
    player_dungeon.reset();
    dungeon_const_model.reset();
    event_value = BigDouble::Zero;
    LimitedDungeonDataSet::battleId = 0;
    LimitedDungeonDataSet::is_win = false;
}

std::shared_ptr<const DungeonStageModel> DungeonDataSet::getDungeonStageModel(const std::string& dungeon, int stage) {
    const auto d = dungeon_stage_model_dict.find(dungeon);
    if (d == dungeon_stage_model_dict.end()) return nullptr;
    const auto s = d->second.find(stage);
    return s == d->second.end() ? nullptr : s->second;
}

std::shared_ptr<EnemyStatDataModel> LimitedDungeonDataSet::getEnemyStatDataModel(
    const std::string& monster_type) {
    auto it = DungeonDataSet::dungeon_enemy_stat_data_model_dict.find(monster_type);
    return it == DungeonDataSet::dungeon_enemy_stat_data_model_dict.end() ? nullptr : it->second;
}

}  // namespace game

// The invention dungeon's state.
#include "inventions/InventionDungeonDataSet.h"

#include "platform/Reset.h"

namespace game {
namespace {

const bool kInventionDungeonDataSetReset = platform::onReset([] { InventionDungeonDataSet::reset(); });

}  // namespace

std::shared_ptr<EnemyStatDataModel> InventionDungeonDataSet::getEnemyStatData(const std::string& monster_type) {
    auto it = invention_dungeon_enemy_stat_dict.find(monster_type);
    return it == invention_dungeon_enemy_stat_dict.end() ? nullptr : it->second;
}

std::shared_ptr<const InventionDungeonPenaltyModel> InventionDungeonDataSet::getPenaltyModel(int id) {
    auto it = penalty_model_dict.find(id);
    return it == penalty_model_dict.end() ? nullptr : it->second;
}

void InventionDungeonDataSet::reset() {
    reward_invention = 0;
    reward_invention_fragment = 0;
    partyList.clear();
    pInventionDungeon.reset();
    constModel.reset();
    reward_material = 0;
    invention_dungeon_enemy_stat_dict.clear();
    penalty_model_dict.clear();
    battle_id = 0;
    is_win = false;
    dungeon_model_dict.clear();
}

std::shared_ptr<const InventionDungeonModel> InventionDungeonDataSet::getDungeonModel(int stage) {
    const auto it = dungeon_model_dict.find(stage);
    return it == dungeon_model_dict.end() ? nullptr : it->second;
}

}  // namespace game

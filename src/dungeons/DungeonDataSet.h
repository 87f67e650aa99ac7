// The weekday dungeons' stage rows and monster table, as far as the monster line-ups read them.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "battle/EnemyStatDataModel.h"
#include "battle/UnitStatInfo.h"

namespace game {

class DungeonStageModel : public MonsterEffectColumns {
  public:
    std::string monster_pool_id;
    BigDouble monster_attack = BigDouble::One;
    BigDouble monster_health = BigDouble::One;
    int init_monster_appear_count = 0;  // monsters before the wave pause
};

class DungeonDataSet {
  public:
    static inline int battle_id = 0;  // the running dungeon battle
    static inline bool is_win = false;  // the last end reply's verdict

    // The stage row, or none.
    static std::shared_ptr<const DungeonStageModel> getDungeonStageModel(const std::string& dungeon, int stage);
    // By dungeon id, then stage; empty until the dungeon tables load.
    static inline std::map<std::string, std::map<int, std::shared_ptr<const DungeonStageModel>>>
        dungeon_stage_model_dict;
    // Also read by the limited dungeon and the guild raid.
    static inline std::map<std::string, std::shared_ptr<EnemyStatDataModel>>
        dungeon_enemy_stat_data_model_dict;

    static void reset();
};

}  // namespace game

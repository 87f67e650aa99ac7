// The weekday dungeons' stage rows and monster table, as far as the monster line-ups read them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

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

class Guardian;

// The player's weekday dungeon record, as far as the result screen reads it.
struct PlayerDungeon {
    int level = 0;         // the dungeon level reached
    int ticket_count = 0;  // tickets held
};

struct DungeonConstModel {
    int max_ticket_count = 0;
};

class DungeonDataSet {
  public:
    // The content's current party, as its deck popup and the swap picker list it.
    static inline std::vector<std::shared_ptr<Guardian>> partyList;
    static inline std::shared_ptr<PlayerDungeon> player_dungeon;            // none before the dungeon page
    static inline std::shared_ptr<const DungeonConstModel> dungeon_const_model;  // none until the tables load
    static inline BigDouble event_value = BigDouble::Zero;  // the event bonus inside the last clear reward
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

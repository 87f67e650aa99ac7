// The tower's floor rows, monster table, the player's tower record and the running battle.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/EnemyStatDataModel.h"

namespace game {

class TowerModel {
  public:
    std::string monster_pool_id;
    BigDouble monster_attack = BigDouble::One;
    BigDouble monster_health = BigDouble::One;
    int init_monster_appear_count = 0;  // monsters before the wave pause
};

// The player's tower record.
struct PlayerTower {
    int ticket_count = 0;
    int best_floor = 0;
    BigDouble tower_bonus = BigDouble::One;  // multiplier of the guardians' attack and health in the tower
};

class Guardian;

struct TowerConstModel {
    int max_ticket = 0;
};

class TowerDataSet {
  public:
    static inline std::vector<std::shared_ptr<Guardian>> partyList;  // the content's current party
    static inline std::shared_ptr<const TowerConstModel> tower_const_model;  // none until the tables load
    // By floor; empty until the tower tables load.
    static inline std::map<int, std::shared_ptr<const TowerModel>> tower_model_dict;
    // Also read by the dmon dungeon.
    static inline std::map<std::string, std::shared_ptr<EnemyStatDataModel>> tower_enemy_stat_data_model_dict;
    static inline std::shared_ptr<PlayerTower> player_tower;  // none before the tower page
    static inline int battle_id = 0;                          // the running tower battle
    static inline bool is_win = false;                        // the last end reply's verdict
    static inline int earn_honor_coin = 0;                    // honor coins of the last battle
    // The best floor the login reported ("tower_floor"), read while no tower record is loaded.
    static inline int login_best_floor = 0;

    // The floor's row, or none.
    static std::shared_ptr<const TowerModel> getTowerModel(int floor);
    static void reset();
};

}  // namespace game

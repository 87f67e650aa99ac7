// The tower's floor rows and monster table, as far as the monster line-ups read them.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "battle/EnemyStatDataModel.h"

namespace game {

class TowerModel {
  public:
    std::string monster_pool_id;
    BigDouble monster_attack = BigDouble::One;
    BigDouble monster_health = BigDouble::One;
};

class TowerDataSet {
  public:
    // By floor; empty until the tower tables load.
    static inline std::map<int, std::shared_ptr<const TowerModel>> tower_model_dict;
    // Also read by the dmon dungeon.
    static inline std::map<std::string, std::shared_ptr<EnemyStatDataModel>> tower_enemy_stat_data_model_dict;
    // The best floor the login reported ("tower_floor"), read while no tower record is loaded.
    static inline int login_best_floor = 0;

    static void reset();
};

}  // namespace game

// The limited dungeon's floor rows, as far as the monster line-ups read them.
#pragma once

#include <memory>
#include <string>

#include "battle/EnemyStatDataModel.h"
#include "battle/UnitStatInfo.h"

namespace game {

class LimitedDungeonFloor : public MonsterEffectColumns {
  public:
    std::string monster_pool_id;
    BigDouble monster_attack = BigDouble::One;
    BigDouble monster_health = BigDouble::One;
    std::string init_monster_appear_count;  // an integer as text
};

class LimitedDungeonDataSet {
  public:
    static inline int battleId = 0;     // the running limited dungeon battle
    static inline bool is_win = false;  // the last end reply's verdict

    // The monster's row of the daily dungeon's table, or none.
    static std::shared_ptr<EnemyStatDataModel> getEnemyStatDataModel(const std::string& monster_type);
};

}  // namespace game

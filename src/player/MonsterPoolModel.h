// A monster pool of the story tables and its entries.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/Bean.h"

namespace game {

class PoolMonsterInfo : public Bean {
  public:
    PoolMonsterInfo();
    PoolMonsterInfo(std::string monster_type, bool is_boss, int skin_type);

    std::string monster_type;  // a guardian type
    bool is_boss = false;
    int32_t skin_type = 0;  // 1 "awaken_01", 2 "awaken_02", any other "normal"

    std::string getSkinKey() const;
};

class MonsterPoolModel : public Bean {
  public:
    MonsterPoolModel();

    std::string id;
    bool is_boss_pool = false;
    std::vector<std::shared_ptr<PoolMonsterInfo>> pool_monster_info_list;

    // The most entries one draw gives. Monsters enter a lane one every 0.4 s and a stage ends after
    // 90 s, so no more than 225 of them can ever take part in one battle; a larger count from the
    // tables is cut to this (logged).
    static constexpr int MAX_PICK_COUNT = 225;

    void setdata(const platform::json::Value& json) override;
    // A negative count, or a boss pool: every entry in table order. Otherwise count entries (at most
    // MAX_PICK_COUNT) drawn uniformly with repetition on the battle's generator (with the battle
    // engine); none (logged) from an empty pool.
    std::vector<std::shared_ptr<PoolMonsterInfo>> pickMonsterList(int count) const;
};

}  // namespace game

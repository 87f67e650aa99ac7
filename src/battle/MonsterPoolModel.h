// Monster rows of the static tables: a monster's base stats (EnemyStatDataModel) and the monster
// pools (MonsterPoolModel) a battle draws its monsters from, with their entries (PoolMonsterInfo).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/Bean.h"

namespace game {

class EnemyStatDataModel : public Bean {
public:
    EnemyStatDataModel();

    std::string guardian_type;  // the monster's type, the key of its table
    std::string active_skill_id;
    std::string move_type;    // "G" ground, else sky
    std::string attack_type;  // "G", "S" or "G/S"
    bool is_large_unit = false;
    float attack_speed = 0;
    float attack_range = 0;
    float move_speed = 0;
    float critical_rate = 0;    // percent
    float critical_damage = 0;  // extra percent
    std::string shot_obj;          // comma-separated projectile ids, "0" for none
    std::string is_splash_attack;  // comma-separated; the second part is the splash range
    std::string attack_attribute;  // "P" physical, "A" ability power
    std::string group;             // "Patch", "Publi" or "Cheat"
    std::string job;
    int32_t attack = 0;
    int32_t health = 0;
    int32_t defense = 0;
    int32_t magic_resist = 0;

    float splash_range = 0;
    std::vector<int> shot_list;

    // splash_range and shot_list from their texts; parts that are no numbers are skipped (logged).
    void setData();
    // 0 without shots, else the entry at min(idx, count - 1).
    int getShotObjectId(int idx) const;
    // The table fields and splash_range; shot_list stays empty until setData.
    std::shared_ptr<EnemyStatDataModel> copy() const;
};

class PoolMonsterInfo : public Bean {
public:
    PoolMonsterInfo();

    std::string monster_type;  // the monster's key in the mode's monster table
    bool is_boss = false;
    int32_t skin_type = 0;  // 0 normal, 1 "awaken_01", 2 "awaken_02"

    std::string getSkinKey() const;
};

class MonsterPoolModel : public Bean {
public:
    MonsterPoolModel();

    std::string id;
    bool is_boss_pool = false;
    std::vector<std::shared_ptr<PoolMonsterInfo>> pool_monster_info_list;

    // The registered fields, then the entries of "pool_monster_info_list".
    void setdata(const Json& json) override;
    // A boss pool, or a negative count: every entry in order; otherwise count independent draws from
    // the whole pool. The pool's own entries; empty (logged) for an empty pool.
    std::vector<std::shared_ptr<PoolMonsterInfo>> pickMonsterList(int count) const;
};

}  // namespace game

// A monster's base stat row, one row of a monster table, keyed by guardian type.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/BigDouble.h"
#include "core/foundation/Bean.h"

namespace game {

template <class T>
class StatTable;

class EnemyStatDataModel : public Bean {
  public:
    EnemyStatDataModel();

    std::string guardian_type;
    std::string active_skill_id;
    std::string move_type;    // "G" ground, else sky
    std::string attack_type;  // "G", "S" or "G/S"
    bool is_large_unit = false;
    float attack_speed = 0;
    float attack_range = 0;
    float move_speed = 0;
    float critical_rate = 0;
    float critical_damage = 0;  // extra critical damage in percent
    std::string shot_obj;       // comma-separated projectile ids, "0" for none
    std::string is_splash_attack;
    std::string attack_attribute;
    std::string group;
    std::string job;
    int32_t attack = 0;
    int32_t health = 0;
    int32_t defense = 0;
    int32_t magic_resist = 0;

    float splash_range = 0;          // derived by setData
    std::vector<int32_t> shot_list;  // derived by setData

    // Derives splash_range and shot_list from their texts.
    void setData();
    // 0 without shots, else the entry at min(idx, count - 1).
    int getShotObjectId(int idx) const;
    // The nine base stats of the row (a StatDict; defined with the stats).
    StatTable<BigDouble> getStatData() const;
    // A new row with the table fields and splash_range copied; shot_list is left until setData.
    std::shared_ptr<EnemyStatDataModel> copy() const;
};

}  // namespace game

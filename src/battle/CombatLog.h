// The record of the running battle: damage totals per unit, their observers and the log line count.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/foundation/BigDouble.h"

namespace game {

class UnitObject;

// The recording of damage, buffs and crowd control comes with the battle engine.
class CombatLog {
  public:
    using CombatLogCheck = std::function<void(const std::string& line)>;
    using DamageMeterCheck = std::function<void(const UnitObject* unit, const BigDouble& total)>;

    static inline int log_id = 1;
    // Total damage per unit, in the order the units first dealt damage.
    static inline std::vector<std::pair<const UnitObject*, BigDouble>> damage_meter_dict;
    static inline std::vector<CombatLogCheck> combat_log_check_action_list;
    static inline std::vector<DamageMeterCheck> damage_meter_check_action_list;

    // At every battle start: drops the damage observers, restarts log ids at 1 and clears the totals;
    // text observers stay.
    static void reset();
};

}  // namespace game

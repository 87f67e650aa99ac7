// The record of the running battle: damage totals per unit, their observers, the developer text lines
// and the ranking of the player's best damage dealers.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/ActiveSkillDataSet.h"
#include "core/foundation/BigDouble.h"
#include "stats/Stat.h"

namespace game {

class UnitObject;
class UnitParty;
class UnitStatInfo;

enum class CombatLogType { damage = 0, buff = 1, status = 2 };

struct CombatLogLine {
    int id = 0;
    CombatLogType log_type = CombatLogType::damage;
    std::string caster_name;
    std::string target_name;
    std::string info_str;
    float time = 0;
    bool is_skill = false;
    bool is_crit = false;

    std::string ToString() const;
};

class CombatLog {
  public:
    using CombatLogCheck = std::function<void(const std::string& line)>;
    using DamageMeterCheck = std::function<void(const UnitObject* unit, const BigDouble& total)>;
    // Observers are known by their owner: one registration per owner.
    template <typename F>
    using Observers = std::vector<std::pair<const void*, F>>;

    static inline int log_id = 1;
    // Total damage per unit, in the order the units first dealt damage.
    static inline std::vector<std::pair<const UnitObject*, BigDouble>> damage_meter_dict;
    static inline Observers<CombatLogCheck> combat_log_check_action_list;
    static inline Observers<DamageMeterCheck> damage_meter_check_action_list;

    // At every battle start: drops the damage observers, restarts log ids at 1 and clears the totals;
    // text observers stay.
    static void reset();

    // Add the owner's observer unless the owner already has one; remove it if it has.
    static void registerCombatLogCheck(const void* owner, CombatLogCheck check);
    static void unregisterCombatLogCheck(const void* owner);
    static void registerDamageMeterCheck(const void* owner, DamageMeterCheck check);
    static void unregisterDamageMeterCheck(const void* owner);

    // Damage dealt (above 0); caster none is the system: a text line but no total.
    static void doDamage(const UnitObject* caster, const UnitObject* target, const BigDouble& dmg,
                         bool is_skill, bool is_crit);
    // A buff applied and crowd control that landed: text lines only.
    static void doBuff(const UnitStatInfo* caster, const UnitStatInfo* target, Stat stat,
                       const BigDouble& value, float duration);
    static void doStatus(const UnitStatInfo* caster, const UnitStatInfo* target,
                         ActiveSkillCCModel::CCType type, float duration);

    // Up to three units of the player's party, best first; ties keep the order of their first damage.
    static std::vector<const UnitObject*> getDamageRanking();
    static std::vector<const UnitObject*> getDamageRanking(const UnitParty& allyParty);
    // The unit's total in this battle; 0 when it dealt none.
    static BigDouble getDamage(const UnitObject* unit);

  private:
    // True when a text line is read (not live, someone observes the lines); otherwise the line's number
    // is used up without the line being made.
    static bool linesWanted();
    static void writeLine(CombatLogType type, std::string caster, std::string target, std::string info,
                          bool is_skill, bool is_crit);
};

}  // namespace game

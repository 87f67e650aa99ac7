// The battle record: totals, observers, text lines and the ranking.
#include "battle/CombatLog.h"

#include <algorithm>

#include "battle/UnitManager.h"
#include "battle/UnitParty.h"
#include "battle/UnitStatInfo.h"
#include "battle/units/UnitObject.h"
#include "core/config/Setting.h"
#include "core/foundation/Log.h"
#include "platform/Reset.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {
// Keeps a running damage total per unit and turns combat events into text lines for observers. A
// damage event first adds to the caster's total and tells the meter observers; then, like a buff
// or a status, it must pass linesWanted() before writeLine() builds its text and hands it out. The
// totals, both observer lists and the line counter are static and carry over from battle to battle
// until reset() runs. The platform hook here also empties the text observers, which reset() keeps.
const bool kCombatLogReset = platform::onReset([] {
    CombatLog::reset();
    CombatLog::combat_log_check_action_list.clear();
});

const char* typeName(CombatLogType type) {
    switch (type) {
        case CombatLogType::damage:
            return "damage";
        case CombatLogType::buff:
            return "buff";
        case CombatLogType::status:
            return "status";
    }
    // Reached only by a value outside the enumerators, since the switch names all three.
    return "";
}

const char* ccName(ActiveSkillCCModel::CCType type) {
    using K = ActiveSkillCCModel::CCType;
    switch (type) {
        case K::Stun:
            return "Stun";
        case K::Silence:
            return "Silence";
        case K::Knockback:
            return "Knockback";
        case K::Slow:
            return "Slow";
        case K::Poison:
            return "Poison";
    }
    // A type without a case gives an empty name, so its status line shows the duration alone.
    return "";
}

// Gives a caster without stats the name "system"; a missing target does not pass through here and
// becomes an empty name.
std::string statsName(const UnitStatInfo* stats) {
    return stats ? stats->unit_type : "system";
}

// The first registration of an owner wins: a second is ignored, not swapped in, so changing a
// callback means unregistering first. An empty function is refused because calling it later would
// throw.
template <typename F>
void addObserver(CombatLog::Observers<F>& list, const void* owner, F check) {
    if (!check) return;
    for (const auto& [o, f] : list)
        if (o == owner) return;
    list.emplace_back(owner, std::move(check));
}

template <typename F>
void removeObserver(CombatLog::Observers<F>& list, const void* owner) {
    std::erase_if(list, [&](const auto& entry) { return entry.first == owner; });
}

}  // namespace

std::string CombatLogLine::ToString() const {
    std::string s = "#" + std::to_string(id) + "\t" + floatText(time) + " : " + typeName(log_type) + " : " +
                    caster_name + " -> " + target_name + "    " + info_str;
    // Only damage lines carry the suffix, for example " (Skill / Not Critical)"; buff and status
    // lines end with info_str.
    if (log_type == CombatLogType::damage)
        s += std::string(" (") + (is_skill ? "Skill" : "Normal") + " / " +
             (is_crit ? "Critical" : "Not Critical") + ")";
    return s;
}

void CombatLog::reset() {
    damage_meter_check_action_list.clear();
    log_id = 1;
    // The totals hold plain unit pointers which the ranking dereferences, so an entry must not
    // outlive its unit.
    damage_meter_dict.clear();
}

void CombatLog::registerCombatLogCheck(const void* owner, CombatLogCheck check) {
    addObserver(combat_log_check_action_list, owner, std::move(check));
}

void CombatLog::unregisterCombatLogCheck(const void* owner) {
    removeObserver(combat_log_check_action_list, owner);
}

void CombatLog::registerDamageMeterCheck(const void* owner, DamageMeterCheck check) {
    addObserver(damage_meter_check_action_list, owner, std::move(check));
}

void CombatLog::unregisterDamageMeterCheck(const void* owner) {
    removeObserver(damage_meter_check_action_list, owner);
}

void CombatLog::doDamage(const UnitObject* caster, const UnitObject* target, const BigDouble& dmg,
                         bool is_skill, bool is_crit) {
    if (caster) {
        // A linear search in a vector, not a map, because the order of first damage must survive:
        // the ranking's stable sort settles ties by it.
        auto it = std::find_if(damage_meter_dict.begin(), damage_meter_dict.end(),
                               [&](const auto& e) { return e.first == caster; });
        if (it == damage_meter_dict.end())
            damage_meter_dict.emplace_back(caster, dmg);
        else
            it->second += dmg;
        // Totals are copied into locals before the loop, so each observer gets the same numbers
        // even if an earlier one causes more damage to be recorded.
        const BigDouble total = getDamage(caster);
        // Relies on the hit points having been taken before this call. If A's killing blow brings
        // its total to 150 and the victim B had dealt 40, each observer is called with (A, 150)
        // and then (B, 40).
        const bool killed = target && target->is_dead;
        const BigDouble targetTotal = killed ? getDamage(target) : BigDouble::Zero;
        const auto observers = damage_meter_check_action_list;  // an observer may unregister itself
        for (const auto& [owner, check] : observers) {
            check(caster, total);
            if (killed) check(target, targetTotal);
        }
    }
    // Asked before the arguments are built, so the number is not formatted when no one reads the
    // line.
    if (!linesWanted()) return;
    writeLine(CombatLogType::damage, caster ? caster->unit_type() : "system",
              target ? target->unit_type() : "", dmg.ToString(), is_skill, is_crit);
}

void CombatLog::doBuff(const UnitStatInfo* caster, const UnitStatInfo* target, Stat stat,
                       const BigDouble& value, float duration) {
    if (!linesWanted()) return;
    writeLine(CombatLogType::buff, statsName(caster), target ? target->unit_type : "",
              std::string(statName(stat)) + "-" + value.ToString() + "   " + floatText(duration) + "sec",
              false, false);
}

void CombatLog::doStatus(const UnitStatInfo* caster, const UnitStatInfo* target,
                         ActiveSkillCCModel::CCType type, float duration) {
    if (!linesWanted()) return;
    writeLine(CombatLogType::status, statsName(caster), target ? target->unit_type : "",
              std::string(ccName(type)) + "   " + floatText(duration) + "sec", false, false);
}

bool CombatLog::linesWanted() {
    // In live mode the counter stands still; only the case below, not live and without readers,
    // uses up a number.
    if (Setting::isLive) return false;
    if (!combat_log_check_action_list.empty()) return true;
    ++log_id;  // the line no one reads keeps its number, so later lines are numbered alike
    return false;
}

void CombatLog::writeLine(CombatLogType type, std::string caster, std::string target, std::string info,
                          bool is_skill, bool is_crit) {
    CombatLogLine line;
    line.id = log_id;
    line.log_type = type;
    line.caster_name = std::move(caster);
    line.target_name = std::move(target);
    line.info_str = std::move(info);
    line.time = static_cast<float>(GameMain::game_time);
    line.is_skill = is_skill;
    line.is_crit = is_crit;
    const std::string text = line.ToString();
    // Walking a copy lets an observer register or unregister during its call without invalidating
    // the loop; the change counts from the next line.
    const auto observers = combat_log_check_action_list;
    for (const auto& [owner, check] : observers) check(text);
    ++log_id;
}

std::vector<const UnitObject*> CombatLog::getDamageRanking() {
    if (!GameMain::instance || !GameMain::instance->unitManager) return {};
    return getDamageRanking(GameMain::instance->unitManager->allyParty);
}

// Sorts a copy of the totals and filters while picking, so a skipped unit takes no place. With
// hero 900, A 500, C 500, B 300 and D 100, where A dealt damage before C, the result is A, C, B.
std::vector<const UnitObject*> CombatLog::getDamageRanking(const UnitParty& allyParty) {
    auto order = damage_meter_dict;
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<const UnitObject*> out;
    for (const auto& [unit, total] : order) {
        if (out.size() >= 3) break;
        if (!(total > BigDouble::Zero) || !unit || unit->isHero()) continue;
        const auto& list = allyParty.unitList;
        // Membership is tested by pointer against the party's current list, which keeps enemies
        // out although their damage is totalled too.
        if (std::find(list.begin(), list.end(), unit) == list.end()) continue;
        out.push_back(unit);
    }
    return out;
}

BigDouble CombatLog::getDamage(const UnitObject* unit) {
    // Each unit has at most one entry, so the first match is its whole total.
    for (const auto& [u, total] : damage_meter_dict)
        if (u == unit) return total;
    return BigDouble::Zero;
}

}  // namespace game

// War attack power of the guild war party and the treasure island decks.
#include <cmath>
#include <cstdint>
#include <limits>

#include "battle/UnitStatInfo.h"
#include "core/foundation/Log.h"
#include "core/util/RichText.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "guild/GuildDataSet.h"
#include "guildwar/WarDataSet.h"
#include "platform/LogSink.h"
#include "player/PlayerDataSet.h"
#include "stats/StatManager.h"

namespace game {
namespace {

using WarAttackMode = StatManager::BattleMode;

// Works out the war attack power of a party: each unit's battle stats go through the guild war
// formula table to one figure, and the figures are summed per unit group with the total under
// None. One getWarAttackDict serves a battle mode and deck, and the other builds on it to raise
// each group by the guild's research levels. Sums are saturated so that large parties stay at the
// int limit instead of wrapping round. An empty optional means the figures could not be worked
// out, which is different from a power of zero.
constexpr int32_t kTopPower = 2147483646;

// The sum is made in 64 bits, since overflow of a signed 32-bit addition is undefined. For example
// 2147483646 + 5 is 2147483651 there and comes back as 2147483647.
int32_t saturatedAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

// A single-precision value truncated toward zero, saturated to the int range; not-a-number gives 0.
int32_t truncateFloat(float v) {
    // Not-a-number has to be caught first, because it fails both comparisons below and would reach
    // the cast, which is undefined for it.
    if (std::isnan(v)) return 0;
    // The bound is 2 to the 31st because the int maximum, 2147483647, has no exact
    // single-precision form. The test includes the bound itself, as that value no longer fits an
    // int.
    if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// All four keys start at 0, so a group without units reads as 0 instead of being absent.
StatManager::WarAttackDict newDict() {
    StatManager::WarAttackDict d;
    d[UnitGroup::Patch] = 0;
    d[UnitGroup::Publi] = 0;
    d[UnitGroup::Cheat] = 0;
    d[UnitGroup::None] = 0;
    return d;
}

// The deck counts only for the island mode; force_fight has a single party and ignores it. Other
// modes are logged and give no party.
std::optional<StatManager::GuardianList> warParty(WarAttackMode mode, int deck) {
    if (mode == WarAttackMode::force_fight) return GuardianDataSet::getWarParty();
    if (mode == WarAttackMode::island) return GuardianDataSet::getIslandParty(deck);
    Log::e("StatManager", "INVALID_BATTLE_MODE", static_cast<int>(mode));
    return std::nullopt;
}

}  // namespace

// With a formula table the result lies from 1 to 2147483646, so 0 comes back only when the table
// is missing.
int StatManager::getWarAttack(int player_level, UnitStatInfo& u, BattleMode mode) {
    const auto f = GuildDataSet::war_formula_model;
    if (!f) {
        Log::w("StatManager", "no war formula table, no war attack", u.unit_type);
        return 0;
    }
    const BigDouble atk = u.getResultAttack(0);
    const BigDouble crit_dmg = u.getResultCriticalDamage();
    const BigDouble hp = u.getResultHealth();
    const BigDouble reduce = u.getResultDamageReduce();
    const BigDouble atk_spd = u.getResultAttackSpeed();
    const BigDouble move_spd = u.getResultMoveSpeedOrig();
    const BigDouble range = u.getResultAttackRangeOrig();
    const BigDouble def = u.getResultDefense();
    const BigDouble mres = u.getResultMagicResist();
    const BigDouble crit = u.getResultCriticalChance();
    const BigDouble evade = u.getResultEvade();

    // These four stats are multiplied together before the logarithm, so a zero in one of them
    // makes the whole product zero. The remaining stats enter as a weighted sum instead.
    const BigDouble core = ((atk * crit_dmg) * hp) * reduce;
    const BigDouble b = BigDouble::Log(BigDouble::fromFloat(f->log), core);
    auto w = [](float weight) { return BigDouble(static_cast<double>(weight)); };
    const BigDouble s = (((((w(f->atk_speed_weight) * atk_spd + w(f->move_speed_weight) * move_spd) +
                            w(f->atk_range_weight) * range) +
                           w(f->defense_weight) * def) +
                          w(f->magic_resist_weight) * mres) +
                         w(f->critical_chance_weight) * crit) +
                        w(f->evade_weight) * evade;
    // The weighted sum acts as a surcharge on the logarithm part: when it is 0 the factor is 1 and
    // that part stands unchanged.
    const BigDouble weighted = BigDouble::One + w(f->total_weight) * s;
    // Levels up to the standard level get exponent 0 and so a factor of 1, never a reduction. With
    // a standard level of 100, level 90 gives exponent 0 and level 103 gives 3, which applies the
    // standard value three times over.
    const float e = std::max(static_cast<float>(player_level) - f->lvl_adj_standard_level, 0.0f);
    const BigDouble level_adj = BigDouble::Pow(w(f->lvl_adj_standard_value), static_cast<double>(e));
    // Every mode other than force_fight takes the pirate bonus, asked for in that mode. The bonus
    // is a fraction added to one, so 0.25 multiplies the power by 1.25.
    const BigDouble bonus = mode == BattleMode::force_fight
                                ? getEndStat(Stat::inc_power_force, BattleMode::force_fight)
                                : getEndStat(Stat::inc_power_pirate, mode);
    const BigDouble power = BigDouble::One + bonus;
    const int v = static_cast<int>(((b * weighted) * level_adj) * power);
    // A figure beyond the range is the top of it, not the floor.
    if (v > kTopPower) return kTopPower;
    if (v < 1) return 1;
    return v;
}

std::optional<StatManager::WarAttackDict> StatManager::getWarAttackDict(BattleMode mode, int deck) {
    const auto party = warParty(mode, deck);
    if (!party) return std::nullopt;
    // Checked before the loop because getWarAttack would return 0 for each unit, and the caller
    // would then get a party of zeros instead of no result.
    if (!GuildDataSet::war_formula_model) {
        Log::w("StatManager", "no war formula table, no war attack figures");
        return std::nullopt;
    }
    const auto list = getGuardianStatDict(*party, mode);
    if (!list) return std::nullopt;
    const auto player = PlayerDataSet::player;
    const int level = player ? player->level : 0;
    WarAttackDict d = newDict();
    for (const auto& unit : *list) {
        const int p = getWarAttack(level, *unit, mode);
        // None collects every unit, also those without a model or outside the three groups. With
        // Patch 100, Publi 50 and a unit without a model at 30, None is 180 while the groups add
        // up to 150.
        d[UnitGroup::None] = saturatedAdd(d[UnitGroup::None], p);
        const auto model = unit->guardian_model();
        const UnitGroup g = model ? ZUtil::getGroupType(model->group) : UnitGroup::None;
        // A unit whose group is None must not pass this test, or it would be added to the total
        // twice.
        if (g == UnitGroup::Patch || g == UnitGroup::Publi || g == UnitGroup::Cheat)
            d[g] = saturatedAdd(d[g], p);
    }
    return d;
}

std::optional<StatManager::WarAttackDict> StatManager::getWarAttackDict(const GuildWar& guild_war) {
    const auto base = getWarAttackDict(BattleMode::force_fight, 1);
    if (!base) return std::nullopt;
    // A research level without a row counts as 0 percent, which leaves the group's sum unraised.
    auto percent = [](int type, int level) {
        const auto row = WarDataSet::getRearchModelOne(type, level);
        return row ? row->value : 0;
    };
    // Works in single precision and drops the fraction: 999 raised by 50 percent is 1498.5 and
    // gives 1498. Sums above 16777216 can lose their last digits even at 0 percent, as 16777217
    // becomes 16777216.
    auto raise = [&](UnitGroup g, int value) {
        const int32_t* sum = base->find(g);
        const float raised = static_cast<float>(sum ? *sum : 0) * (1.0f + static_cast<float>(value) / 100.0f);
        return truncateFloat(raised);
    };
    WarAttackDict d;
    // The research types do not follow the order of the groups: type 2 belongs to Cheat and type 3
    // to Publi.
    d[UnitGroup::Patch] = raise(UnitGroup::Patch, percent(1, guild_war.research1_level));
    d[UnitGroup::Publi] = raise(UnitGroup::Publi, percent(3, guild_war.research3_level));
    d[UnitGroup::Cheat] = raise(UnitGroup::Cheat, percent(2, guild_war.research2_level));
    // The total is rebuilt from the three raised groups, not taken from the base dictionary, so
    // units outside these groups count in the other overload's total but not in this one.
    d[UnitGroup::None] =
        saturatedAdd(saturatedAdd(d[UnitGroup::Patch], d[UnitGroup::Publi]), d[UnitGroup::Cheat]);
    return d;
}

// Writes one message with the group sums and then one for each unit. The heading is written even
// when there are no figures, and the party is fetched again for the unit messages, so without a
// formula table the units are still listed, each with a war attack of 0.
void StatManager::printWarAttack(BattleMode mode, int deck) {
    const auto dict = getWarAttackDict(mode, deck);
    std::string head = "======== war attack ========\n";
    if (dict) {
        for (const auto& [g, v] : *dict) {
            const char* name = g == UnitGroup::Patch   ? "Patch"
                               : g == UnitGroup::Publi ? "Publi"
                               : g == UnitGroup::Cheat ? "Cheat"
                                                       : "None";
            head += std::string(name) + " : <color=blue>" + std::to_string(v) + "</color>\n";
        }
    }
    platform::writeLog(platform::LogKind::Message, head);
    const auto party = warParty(mode, deck);
    if (!party) return;
    const auto list = getGuardianStatDict(*party, mode);
    if (!list) return;
    const auto player = PlayerDataSet::player;
    const int level = player ? player->level : 0;
    for (const auto& unit : *list) {
        std::string text = unit->printResultStatAll(unit->unit_type, 0);
        for (const auto& [s, own] : unit->stat_dict)
            text += std::string(statName(s)) + " : <color=blue>" + own.ToString() +
                    "</color> <color=grey>(buff:" + unit->getBuffString(s) +
                    " now:" + unit->getStat(s).ToString() + ")</color>\n";
        // The unit type is escaped because the message uses rich-text tags, and a tag inside the
        // name would otherwise alter the markup around it.
        text += "unit_type : " + RichText::escape(unit->unit_type) + "    war attack : <color=red>" +
                std::to_string(getWarAttack(level, *unit, mode)) + "</color>\n";
        platform::writeLog(platform::LogKind::Message, text);
    }
}

}  // namespace game

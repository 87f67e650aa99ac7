// The unit stat layer, the result-stat formulas and the story scaling of monsters.
#include "battle/UnitStatInfo.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "battle/ActiveSkillDataSet.h"
#include "battle/CombatLog.h"
#include "player/EnemyStatDataModel.h"
#include "player/MonsterPoolModel.h"
#include "player/StageInfoModel.h"
#include "battle/StageUtil.h"
#include "battle/units/UnitObject.h"
#include "core/foundation/Log.h"
#include "core/util/RichText.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianModel.h"
#include "core/foundation/Log.h"
#include "shell/game/GameMain.h"
#include "stats/StatData.h"

namespace game {
namespace {

// Computes a battle unit's effective stats from its own table and a layer of timed buffs, rolls
// crowd control and on-hit effects, and scales monsters for story stages. A read through getStat
// first lets checkBuff drop expired buffs, then joins stat_dict with buff_dict and caches the
// value; the result getters build on getStat and keep a second cache. addBuff and checkBuff keep
// buff_info_list, buff_dict and both caches in step. Direct writes to stat_dict, as in addStat or
// the monster scaling, do not clear the caches, so they belong before the first read or need a
// clearCache after them. Crowd control stays outside this cycle: cc_dict holds end times that are
// compared with the game time on each query.
const BigDouble kUnitStatInfoHundred(100.0);

BigDouble clamp(const BigDouble& v, const BigDouble& lo, const BigDouble& hi) {
    return BigDouble::Max(lo, BigDouble::Min(hi, v));
}

}  // namespace

UnitStatInfo::UnitStatInfo(std::string unit_type_, StatDict stat_dict_, bool is_guardian_)
    : unit_type(std::move(unit_type_)), is_guardian(is_guardian_), stat_dict(std::move(stat_dict_)) {}

// Joins the unit's own value with the buff value by the stat's own rule, a product or a sum. With
// a product, an own 200 and a buff factor of 1.5 give 300.
BigDouble UnitStatInfo::getStat(Stat stat) {
    // Must come before the cache lookup: the scan may clear the cache, and a value read earlier
    // would still contain an expired buff.
    checkBuff();
    auto& cached = get_stat_cache_[static_cast<size_t>(stat)];
    if (cached) return *cached;
    const StatInfo& si = StatData::info(stat);
    const BigDouble pair[] = {StatData::getBattleStatValue(si, &stat_dict),
                              StatData::getBattleStatValue(si, &buff_dict)};
    BigDouble v = si.multiplies() ? pair[0] * pair[1] : pair[0] + pair[1];
    cached = v;
    return v;
}

// Both caches go together, because result stats are computed from getStat values and would
// otherwise outlast their inputs.
void UnitStatInfo::clearCache() {
    get_stat_cache_.fill(std::nullopt);
    get_result_stat_cache_.fill(std::nullopt);
}

// The unit's own value comes first in the pair and the new one second; endCalculate joins them by
// the stat's rule and the outcome replaces the entry in stat_dict.
void UnitStatInfo::addStat(Stat stat, const BigDouble& value) {
    const StatInfo& si = StatData::info(stat);
    const BigDouble pair[] = {StatData::getBattleStatValue(si, &stat_dict), value};
    stat_dict.set(stat, StatData::endCalculate(si, pair));
}

// Shared by getResultAttack and getLevelPlusOneResultAttack, so the current and the next level's
// attack get the same multipliers and can be compared. The factors are plain multipliers: a base
// of 100 with inc_damage 1.5, dec_damage 1.2 and the rest at 1 gives 125.
BigDouble UnitStatInfo::attackFactors(BigDouble base) {
    base = base * getStat(Stat::inc_damage) / getStat(Stat::dec_damage);
    for (Stat s : {Stat::inc_story_damage, Stat::inc_pvp_damage, Stat::inc_pyramid_damage, Stat::inc_dungeon_damage,
                   Stat::inc_raid_damage, Stat::group_damage_buff})
        base *= getStat(s);
    return base;
}

// The cache holds the attack without stacks, since attack_count differs from call to call. The
// stack bonus is 1.1 to the power of attack_count, limited by attack_stack: a cached 100, five
// attacks and a limit of 3 give 100 * 1.331 = 133.1.
BigDouble UnitStatInfo::getResultAttack(int attack_count) {
    checkBuff();  // each result read scans first, so no cached result outlives an expired buff
    auto& cached = resultCache(ResultStat::attack);
    if (!cached) cached = attackFactors(getStat(Stat::attack));
    int n = attack_count;
    const BigDouble stack = getStat(Stat::attack_stack);
    // The limit is cut to a whole number, so an attack_stack of 2.5 allows two stacks.
    if (BigDouble(attack_count) > stack) n = static_cast<int>(stack);
    return *cached * BigDouble::Pow(BigDouble(1.1), n);
}

BigDouble UnitStatInfo::getResultHealth() {
    checkBuff();
    auto& c = resultCache(ResultStat::health);
    if (!c)
        c = getStat(Stat::health) * getStat(Stat::inc_health) * getStat(Stat::inc_story_health) *
            getStat(Stat::inc_pvp_health);
    return *c;
}

// Shared by defense and magic resist. The sum is capped before dec is subtracted, so a reduction
// still bites on a unit far above the cap: a guardian with a sum of 120 and a dec of 10 ends at 99
// - 10 = 89, not at 99.
BigDouble UnitStatInfo::defenseLike(Stat base, Stat inc, Stat reduce, Stat dec) {
    const BigDouble& cap = is_guardian ? defense_magic_resist_cap_guardian : defense_magic_resist_cap_else;
    const float sum = static_cast<float>(getStat(base) + getStat(inc) + getStat(reduce));
    const BigDouble v(static_cast<double>(std::min(static_cast<float>(cap), sum)));
    // The second clamp keeps the result at 0 or above when dec exceeds the sum, and at the cap or
    // below should dec be negative.
    return clamp(v - getStat(dec), BigDouble::Zero, cap);
}

BigDouble UnitStatInfo::getResultDefense() {
    checkBuff();
    auto& c = resultCache(ResultStat::defense);
    if (!c) c = defenseLike(Stat::defense, Stat::inc_defense, Stat::inc_phy_damage_reduce, Stat::dec_defense);
    return *c;
}

BigDouble UnitStatInfo::getResultMagicResist() {
    checkBuff();
    auto& c = resultCache(ResultStat::magic_resist);
    if (!c)
        c = defenseLike(Stat::magic_resist, Stat::inc_magic_resist, Stat::inc_mag_damage_reduce,
                        Stat::dec_magic_resist);
    return *c;
}

BigDouble UnitStatInfo::getResultDamageReduce() {
    checkBuff();
    auto& c = resultCache(ResultStat::damage_reduce);
    if (!c) c = getStat(Stat::inc_damage_reduce);
    return *c;
}

// attack_speed is stored as an interval and the result is a rate. An interval of 2 with 50 points
// of increase gives 0.5 * 1.5 = 0.75.
BigDouble UnitStatInfo::getResultAttackSpeed() {
    checkBuff();
    const BigDouble fix = getStat(Stat::attack_speed_fix);
    // A positive fixed speed replaces the whole formula and is returned without touching the
    // cached result.
    if (fix > BigDouble::Zero) return fix;
    auto& c = resultCache(ResultStat::attack_speed);
    if (!c)
        c = (BigDouble::One / getStat(Stat::attack_speed)) *
            (BigDouble::One + (getStat(Stat::inc_attack_speed) + getStat(Stat::group_only_attack_speed)) /
                                  kUnitStatInfoHundred);
    return *c;
}

// Multiplying the rate by the interval cancels the base speed and leaves the speed-up: a rate of
// 0.75 at an interval of 2 gives 1.5. A unit slower than its base rate still gets 1.
float UnitStatInfo::getAtkSpdRatio() {
    const BigDouble interval = getStat(Stat::attack_speed);
    // An interval of zero or less has no usable rate, so this returns before getResultAttackSpeed
    // divides by it.
    if (!(interval > BigDouble::Zero)) return 1.0f;
    const float ratio = static_cast<float>(getResultAttackSpeed() * interval);
    return std::max(1.0f, ratio);
}

// The two increases are added as percent points before they are applied: a range of 4 with 20 and
// 30 points becomes 4 * 1.5 = 6, where compounding would give 6.24.
BigDouble UnitStatInfo::getResultAttackRangeOrig() {
    checkBuff();
    auto& c = resultCache(ResultStat::attack_range);
    if (!c)
        c = getStat(Stat::attack_range) *
            (BigDouble::One +
             (getStat(Stat::inc_attack_range) + getStat(Stat::attack_range_damage)) / kUnitStatInfoHundred);
    return *c;
}

BigDouble UnitStatInfo::getResultAttackRange() {
    return getResultAttackRangeOrig();
}

// The slow is applied on top of the cached speed because it ends by game time and addCC does not
// clear the caches; storing it would keep the unit slow afterwards. A slow_value of 30 turns a
// speed of 10 into 7.
BigDouble UnitStatInfo::getResultMoveSpeed() {
    const float factor = isSlow() ? 1.0f - slow_value / 100.0f : 1.0f;
    return getResultMoveSpeedOrig() * BigDouble(static_cast<double>(factor));
}

BigDouble UnitStatInfo::getResultMoveSpeedOrig() {
    checkBuff();
    auto& c = resultCache(ResultStat::move_speed);
    if (!c)
        c = getStat(Stat::move_speed) *
            (BigDouble::One +
             (getStat(Stat::inc_move_speed) + getStat(Stat::group_only_move_speed)) / kUnitStatInfoHundred);
    return *c;
}

// Clamped once, after the subtraction, unlike defenseLike: 120 points with a dec of 30 give 90, as
// the surplus above the cap absorbs part of the reduction.
BigDouble UnitStatInfo::getResultCriticalChance() {
    checkBuff();
    auto& c = resultCache(ResultStat::critical_chance);
    if (!c)
        c = clamp(getStat(Stat::critical_chance) + getStat(Stat::inc_critical_chance) -
                      getStat(Stat::dec_critical_chance),
                  BigDouble::Zero, critical_chance_cap);
    return *c;
}

// The increase and decrease form a ratio, and its distance from 1 is added to the base instead of
// multiplying it. A base of 2 with an increase of 1.5 and a decrease of 1 gives 2.5; equal
// increase and decrease leave the base as it is.
BigDouble UnitStatInfo::getResultCriticalDamage() {
    checkBuff();
    auto& c = resultCache(ResultStat::critical_damage);
    if (!c)
        c = getStat(Stat::critical_damage) +
            (getStat(Stat::inc_critical_damage) / getStat(Stat::dec_critical_damage) - BigDouble::One);
    return *c;
}

// The sum is held between 0 and evade_cap, so increases beyond 70 points have no effect.
BigDouble UnitStatInfo::getResultEvade() {
    checkBuff();
    auto& c = resultCache(ResultStat::evade);
    if (!c) c = clamp(getStat(Stat::evade) + getStat(Stat::inc_evade), BigDouble::Zero, evade_cap);
    return *c;
}

// A fixed chance of at least 1 replaces the skill's own chance and both modifiers. Otherwise each
// modifier is cut to a whole number before it is applied: 20 with an increase of 5.9 and a
// decrease of 2.5 gives 20 + 5 - 2 = 23. The sum is not clamped here.
int UnitStatInfo::getSkillCastChance(int act_prob_count) {
    const int fix = static_cast<int>(getStat(Stat::skill_cast_chance_fix));
    if (fix >= 1) return fix;
    return act_prob_count + static_cast<int>(getStat(Stat::inc_skill_cast_chance)) -
           static_cast<int>(getStat(Stat::dec_skill_cast_chance));
}

std::string UnitStatInfo::getResultStatStr(ResultStat result_stat, int) {
    const auto line = [](const char* label, const BigDouble& v) {
        return std::string(label) + v.ToString() + "</color>\n";
    };
    const auto pair = [](const char* label, const BigDouble& now, const BigDouble& orig) {
        return std::string(label) + now.ToString() + " (" + orig.ToString() + ") </color>\n";
    };
    switch (result_stat) {
        case ResultStat::attack:
            return line("result attack                      : <color=blue>", getResultAttack(0));
        case ResultStat::health:
            return line("result health                      : <color=blue>", getResultHealth());
        case ResultStat::defense:
            return line("result defense                   : <color=blue>", getResultDefense());
        case ResultStat::magic_resist:
            return line("result magic_resist           : <color=blue>", getResultMagicResist());
        case ResultStat::damage_reduce:
            return line("result damage_reduce    : <color=blue>", getResultDamageReduce());
        case ResultStat::attack_speed:
            return line("result attack_speed         : <color=blue>", getResultAttackSpeed());
        case ResultStat::attack_range:
            return pair("result attack_range          : <color=blue>", getResultAttackRange(),
                        getResultAttackRangeOrig());
        case ResultStat::move_speed:
            return pair("result move_speed           : <color=blue>", getResultMoveSpeed(),
                        getResultMoveSpeedOrig());
        case ResultStat::critical_chance:
            return line("result critical_chance      : <color=blue>", getResultCriticalChance());
        case ResultStat::critical_damage:
            return line("result critical_damage     : <color=blue>", getResultCriticalDamage());
        case ResultStat::evade:
            return line("result evade                       : <color=blue>", getResultEvade());
    }
    return {};
}

std::string UnitStatInfo::printResultStatAll(const std::string& title, int attack_count) {
    std::string text = "~~~~~~~~~~~~~~~~~~~~~~ " + RichText::escape(title) + " ~~~~~~~~~~~~~~~~~~~~~~\n";
    // Runs over the numeric values of ResultStat, so evade has to stay the last enumerator for a
    // new entry to be printed.
    for (int r = 0; r <= static_cast<int>(ResultStat::evade); ++r)
        text += getResultStatStr(static_cast<ResultStat>(r), attack_count);
    return text;
}

// The value of immune_bubble is the bubble's duration in seconds; zero or less means no bubble.
// One draw selects either the physical or the magic kind, and checkDmgImmune then sees the granted
// stat as above 0 until the buff expires.
void UnitStatInfo::checkStageStartImmuneBubble() {
    const float d = static_cast<float>(getStat(Stat::immune_bubble));
    if (!(d > 0)) return;
    const bool physical = StageUtil::getNextRand() <= 0.5f;
    addBuff(this, physical ? phy_immune_bubble_buff_id : mag_immune_bubble_buff_id, d, 1,
            physical ? Stat::phy_immune : Stat::mag_immune, kUnitStatInfoHundred);
}

// Grants inc_absolute_evade, the same stat as checkHitAbsoluteEvade, but under another buff id, so
// the two run side by side and neither refreshes the other.
bool UnitStatInfo::checkStageStartUltimateDash() {
    const float d = static_cast<float>(getStat(Stat::ultimate_dash));
    if (!(d > 0)) return false;
    addBuff(this, ultimate_dash_buff_id, d, 1, Stat::inc_absolute_evade, kUnitStatInfoHundred);
    return true;
}

std::string UnitStatInfo::getSdKey() const {
    std::string key = unit_type;
    // The character goes through unsigned char because tolower is undefined for negative values,
    // which a plain char can hold.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

// ---- buffs

BuffInfo::BuffInfo(int buff_id_, float duration_, int max_stack_, double start_time_, Stat buff_stat_,
                   BigDouble buff_value_)
    : buff_id(buff_id_),
      duration(duration_),
      max_stack(std::max(1, max_stack_)),  // a row without a stack limit still holds its one stack
      start_time(start_time_),
      buff_stat(buff_stat_),
      buff_value(StatData::info(buff_stat_).is_percent_inc_stat ? buff_value_ / kUnitStatInfoHundred
                                                                : buff_value_) {}

// The value grows linearly with the stacks, also for multiplying stats: two stacks of 1.5 hold
// 3.0, and the third makes 3.0 / 2 * 3 = 4.5. At max_stack the value stays and just the start time
// moves. Callers must take the old value out of buff_dict first and re-sort the list afterwards,
// since end_time changes.
void BuffInfo::update(double start_time_) {
    start_time = start_time_;
    const int new_stack = std::min(stack + 1, max_stack);
    if (stack > 0) buff_value = buff_value / BigDouble(stack) * BigDouble(new_stack);
    stack = new_stack;
}

// Row values are changes relative to 100. For a percent stat a row value of 50 becomes 150 and is
// stored by BuffInfo as the factor 1.5; a row value of -30 becomes 0.7.
void UnitStatInfo::addBuff(UnitObject* caster, const ActiveSkillBuffModel& buff_model) {
    const StatInfo* si = StatData::optionInfo(buff_model.buff_type);
    if (!si) return;
    addBuff(caster ? caster->statInfo.get() : nullptr, buff_model.id, buff_model.duration,
            buff_model.max_stack, si->stat, kUnitStatInfoHundred + buff_model.value);
}

// Keeps three things in step: the list order that checkBuff relies on, the combined values in
// buff_dict, and the caches. A reduction of defense or magic resist may first be refused by the
// unit's own ignore_dec_resistance draw, which leaves everything as it was.
void UnitStatInfo::addBuff(const UnitStatInfo* caster, int buff_id, float duration, int max_stack, Stat buff_stat,
                           BigDouble buff_value) {
    // Removes expired buffs first, so that reapplying an ended one starts a new entry with one
    // stack instead of refreshing the old one.
    checkBuff();
    if ((buff_stat == Stat::dec_magic_resist || buff_stat == Stat::dec_defense) && checkIgnoreDecResistance())
        return;
    const double now = GameMain::gameTime();
    auto it = std::find_if(buff_info_list.begin(), buff_info_list.end(),
                           [&](const BuffInfo& b) { return b.buff_id == buff_id; });
    if (it != buff_info_list.end()) {
        // The old contribution has to leave buff_dict before update changes the value;
        // calculateBuff below puts the new one in. Without this step a refresh would count the
        // buff twice.
        negelectBuff(*it);
        it->update(now);
    } else {
        buff_info_list.emplace_back(buff_id, duration, max_stack, now, buff_stat, buff_value);
    }
    // checkBuff stops at the first timed buff that is still running, so the list must be ordered
    // by end time. Permanent buffs have a negative end time and sort to the front.
    std::stable_sort(buff_info_list.begin(), buff_info_list.end(),
                     [](const BuffInfo& x, const BuffInfo& y) { return x.end_time() < y.end_time(); });
    // Looked up again by id, because the insertion and the sort may have moved the elements and
    // the iterator from above can no longer be used.
    calculateBuff(*getBuffInfo(buff_id));
    clearCache();
    // Logs the arguments as passed in; on a refresh the running buff keeps its own stat, value and
    // duration, which may differ from them.
    logBuff(caster, buff_stat, buff_value, duration);
}

void UnitStatInfo::logBuff(const UnitStatInfo* caster, Stat buff_stat, const BigDouble& buff_value, float duration) {
    CombatLog::doBuff(caster, this, buff_stat, buff_value, duration);
}

void UnitStatInfo::logStatus(const UnitStatInfo* caster, CCType cc_type, float duration) {
    CombatLog::doStatus(caster, this, cc_type, duration);
}

// Relies on the order set by addBuff: it skips the permanent buffs at the front, removes the timed
// ones that have ended and stops at the first that has not.
void UnitStatInfo::checkBuff() {
    const double now = GameMain::gameTime();
    if (last_buff_check_time >= now) return;
    // Set before any work, so the many getStat calls within one game time cost a single scan.
    last_buff_check_time = now;
    std::vector<BuffInfo> expired;
    for (auto it = buff_info_list.begin(); it != buff_info_list.end();) {
        if (it->isPermanent()) {
            ++it;
            continue;
        }
        // A buff that ends exactly now still counts; it goes at the first scan with a later time.
        if (it->end_time() >= now) break;
        // A copy is needed because erase shifts the later elements into this place, so a reference
        // would then show another buff.
        expired.push_back(*it);
        it = buff_info_list.erase(it);
    }
    // Runs after all removals, so that negelectBuff recombines each stat from the surviving buffs
    // alone.
    for (const BuffInfo& info : expired) negelectBuff(info);
    if (!expired.empty()) clearCache();
}

// The first buff of a stat sets the entry directly; later ones are multiplied or added. Two buffs
// of 1.5 and 1.2 on a multiplying stat combine to 1.8.
void UnitStatInfo::calculateBuff(const BuffInfo& info) {
    BigDouble* entry = buff_dict.find(info.buff_stat);
    if (!entry) {
        buff_dict.set(info.buff_stat, info.buff_value);
        return;
    }
    *entry = StatData::info(info.buff_stat).multiplies() ? *entry * info.buff_value : *entry + info.buff_value;
}

// Works both for a buff still in the list, as in addBuff, and for a copy of one already removed,
// as in checkBuff. When no other buff of the stat is left, the entry stays in buff_dict with the
// stat's base value.
void UnitStatInfo::negelectBuff(const BuffInfo& info) {
    BigDouble* entry = buff_dict.find(info.buff_stat);
    if (!entry) return;
    // Combined anew from the other buffs of the stat: dividing out a factor of 0 could not be undone.
    const StatInfo& si = StatData::info(info.buff_stat);
    BigDouble v = si.base_value;
    for (const BuffInfo& b : buff_info_list) {
        // Compared by address, not by id: an element of the list leaves itself out, while a
        // removed copy matches nothing and every remaining buff of the stat counts.
        if (&b == &info || b.buff_stat != info.buff_stat) continue;
        v = si.multiplies() ? v * b.buff_value : v + b.buff_value;
    }
    *entry = v;
}

// The pointer leads into buff_info_list, so it must not be kept across a call that may add, sort
// or remove buffs, which includes a getStat.
const BuffInfo* UnitStatInfo::getBuffInfo(int buff_id) const {
    for (const BuffInfo& b : buff_info_list)
        if (b.buff_id == buff_id) return &b;
    return nullptr;
}

bool UnitStatInfo::checkIgnoreDecResistance() {
    return rollPoints(Stat::ignore_dec_resistance);
}

// Reads buff_dict without an expiry scan, so a buff that has just ended can still show until the
// next checkBuff.
std::string UnitStatInfo::getBuffString(Stat stat) const {
    const BigDouble* v = buff_dict.find(stat);
    return (v ? *v : StatData::info(stat).base_value).ToString();
}

// ---- crowd control

bool UnitStatInfo::suffers(CCType type) const {
    const double end = cc_dict[static_cast<size_t>(type)];
    return end < 0 || end >= GameMain::gameTime();
}

// For stats stored in percent points: a value of 30 fires on draws below 0.30. A stat stored as a
// fraction belongs in rollFraction, since 0.3 here would be a chance of 0.3 percent.
bool UnitStatInfo::rollPoints(Stat chance) {
    return StageUtil::getNextRand() * 100.0f < static_cast<float>(getStat(chance));
}

// For stats stored as fractions: 0.3 fires on draws below 0.3, and 1 or more fires on each draw.
bool UnitStatInfo::rollFraction(Stat chance) {
    return StageUtil::getNextRand() < static_cast<float>(getStat(chance));
}

bool UnitStatInfo::addCC(UnitObject* caster, const ActiveSkillCCModel& cc_model) {
    const UnitStatInfo* caster_stats = caster ? caster->statInfo.get() : nullptr;
    return addCC(caster_stats, cc_model.type, cc_model.duration, cc_model.value, static_cast<float>(cc_model.prob));
}

// The chance is drawn first and an immunity draw follows only if it succeeds, so the number of
// random values used depends on the outcome. Stun, slow and knockback each have an immunity stat;
// silence and poison have none here.
bool UnitStatInfo::addCC(const UnitStatInfo* caster, CCType cc_type, float duration, float value, float prob) {
    if (!(StageUtil::getNextRand() < prob / 100.0f)) return false;
    const double now = GameMain::gameTime();
    const bool permanent = duration < 0;
    double& end = ccEnd(cc_type);
    // Keeps the later of two timed ends: at time 10, a stun of 1 second does not shorten one that
    // runs until 12.
    auto extend = [&](double until) {
        if (until > end) end = until;
    };
    switch (cc_type) {
        case CCType::Stun:
            if (rollFraction(Stat::stun_immune)) return false;
            // Stun shares the timing of silence once its immunity draw has failed.
            [[fallthrough]];
        case CCType::Silence:
            if (permanent)
                end = duration;
            else
                extend(now + duration);
            break;
        case CCType::Knockback:
            if (rollFraction(Stat::knockback_immune)) return false;
            // The length comes from value, not from duration: a value of 2 at time 10 holds the
            // unit until 11. That is why checkNormalAttackKnockback can pass a duration of 0.
            extend(now + 0.5 * value);
            break;
        case CCType::Slow:
        case CCType::Poison: {
            if (cc_type == CCType::Slow && rollFraction(Stat::slow_immune)) return false;
            float& strength = cc_type == CCType::Slow ? slow_value : poison_value;
            if (permanent) {
                strength = value;
                // For timed effects, a weaker one leaves a running stronger one untouched, while
                // an equal or stronger one replaces both strength and end time, even if it ends
                // sooner. With a slow of 30 until 20, a slow of 50 for 2 seconds at time 10 ends
                // at 12.
                end = duration;
            } else if (end < now || value >= strength) {
                strength = value;
                end = now + duration;
            }
            break;
        }
    }
    logStatus(caster, cc_type, duration);
    return true;
}

// ---- checks on hit and attack

bool UnitStatInfo::checkDmgImmune(const std::string& attacker_unit_type) {
    auto above0 = [&](Stat s) { return static_cast<float>(getStat(s)) > 0; };
    if (above0(Stat::total_immune)) return true;
    const auto model = GuardianDataSet::getGuardianModel(attacker_unit_type);
    if (!model) return false;
    if (model->group == "Patch" && above0(Stat::patch_immune)) return true;
    if (model->group == "Publi" && above0(Stat::publi_immune)) return true;
    if (model->group == "Cheat" && above0(Stat::cheat_immune)) return true;
    // One of the two range immunities is tested, according to the attacker's kind.
    if (above0(model->isMeleeGuardian() ? Stat::melee_immune : Stat::range_immune)) return true;
    // An attack_attribute other than "P" counts as magic.
    return above0(model->attack_attribute == "P" ? Stat::phy_immune : Stat::mag_immune);
}

// A successful roll adds a timed inc_phy_damage_reduce buff, which defenseLike includes in the
// defense sum. As addBuff clears the caches, the next getResultDefense already contains it. A
// repeat while it runs restarts the time without stacking, since max_stack is 1.
void UnitStatInfo::checkHitPhyImmune() {
    if (!rollPoints(Stat::inc_phy_damage_reduce_chance)) return;
    addBuff(this, phy_immune_buff_id, static_cast<float>(getStat(Stat::inc_phy_damage_reduce_duration)), 1,
            Stat::inc_phy_damage_reduce, kUnitStatInfoHundred);
}

// The magic counterpart, which feeds getResultMagicResist in the same way under its own buff id.
void UnitStatInfo::checkHitMagImmune() {
    if (!rollPoints(Stat::inc_mag_damage_reduce_chance)) return;
    addBuff(this, mag_immune_buff_id, static_cast<float>(getStat(Stat::inc_mag_damage_reduce_duration)), 1,
            Stat::inc_mag_damage_reduce, kUnitStatInfoHundred);
}

// Two stats take part: absolute_evade_chance is the chance in percent points, and absolute_evade
// is the duration of the buff in seconds.
bool UnitStatInfo::checkHitAbsoluteEvade() {
    if (!rollPoints(Stat::absolute_evade_chance)) return false;
    addBuff(this, absolute_evade_buff_id, static_cast<float>(getStat(Stat::absolute_evade)), 1,
            Stat::inc_absolute_evade, kUnitStatInfoHundred);
    return true;
}

// The stat is a number of hits: with a value of 3 the unit is immune at hit counts 0, 1 and 2, and
// no longer at 3.
bool UnitStatInfo::checkHitTemporaryImmune(int hit_count) {
    return getStat(Stat::temporary_immune) > BigDouble(hit_count);
}

bool UnitStatInfo::checkRangeDamageReduce() {
    return rollPoints(Stat::range_damage_reduce);
}

bool UnitStatInfo::checkAbsoluteDamage() {
    return rollPoints(Stat::absolute_damage);
}

// The attacker's chance is rolled here, so the row carries a prob of 100 and addCC's own chance
// draw passes. The target's stun_immune draw still applies there.
std::optional<ActiveSkillCCModel> UnitStatInfo::checkNormalAttackStun() {
    if (!rollFraction(Stat::attack_stun_chance)) return std::nullopt;
    return ActiveSkillCCModel{100, static_cast<float>(getStat(Stat::attack_stun)), 0, attack_stun_id, CCType::Stun};
}

std::optional<ActiveSkillCCModel> UnitStatInfo::checkNormalAttackSlow() {
    if (!rollFraction(Stat::attack_slow_chance)) return std::nullopt;
    // attack_slow_amount is a fraction; the slow is in percent points.
    const float amount = static_cast<float>(getStat(Stat::attack_slow_amount)) * 100.0f;
    // A slow without a positive amount falls back to 30 percent points; an amount of 0.25 becomes
    // 25.
    return ActiveSkillCCModel{100, static_cast<float>(getStat(Stat::attack_slow)), amount > 0 ? amount : 30.0f,
                              attack_slow_id, CCType::Slow};
}

std::optional<ActiveSkillCCModel> UnitStatInfo::checkNormalAttackKnockback() {
    if (!rollFraction(Stat::attack_knockback_chance)) return std::nullopt;
    return ActiveSkillCCModel{100, 0, static_cast<float>(getStat(Stat::attack_knockback)), attack_knockback_id,
                              CCType::Knockback};
}

// The base class is initialised before the member, so guardian_type is read while g still holds
// the guardian; the move into the member comes last. A null guardian gives an empty unit type.
GuardianStatInfo::GuardianStatInfo(std::shared_ptr<Guardian> g, StatDict stats)
    : UnitStatInfo(g ? g->guardian_type : std::string(), std::move(stats), true), guardian(std::move(g)) {}

GuardianStatInfo::GuardianStatInfo(std::shared_ptr<Guardian> g)
    : GuardianStatInfo(std::move(g), StatDict()) {}

std::shared_ptr<GuardianStatInfo> GuardianStatInfo::fromModel(std::shared_ptr<const GuardianModel> row) {
    auto info = std::make_shared<GuardianStatInfo>();
    // The type has to be read before row is moved into the record below.
    info->unit_type = row ? row->guardian_type : std::string();
    info->is_guardian = true;
    info->model = std::move(row);
    return info;
}

// An owned guardian takes precedence; the stored row serves records made by fromModel.
std::shared_ptr<const GuardianModel> GuardianStatInfo::guardian_model() const {
    return guardian ? guardian->model() : model;
}

std::string GuardianStatInfo::getSkinKey() const {
    return guardian ? guardian->getSkinKey() : "normal";
}

BigDouble GuardianStatInfo::getLevelPlusOneResultAttack() {
    return attackFactors(guardian ? guardian->level_plus_one_attack : BigDouble::Zero);
}

// The base class is built first, so row is still valid for getStatData when it is moved into the
// member. Without a row the monster starts with an empty stat table.
MonsterStatInfo::MonsterStatInfo(std::shared_ptr<EnemyStatDataModel> row, const PoolMonsterInfo& entry)
    : UnitStatInfo(entry.monster_type, row ? row->getStatData() : StatDict(), false),
      is_boss(entry.is_boss),
      skin_type(entry.skin_type),
      enemy_stat_data_model(std::move(row)) {
    // These boss factors apply in every mode, before any mode scaling; storyAdjust multiplies its
    // own boss factors on top.
    if (is_boss) {
        multiplyStat(Stat::attack, BigDouble(5.0));
        multiplyStat(Stat::health, BigDouble(10.0));
    }
}

std::shared_ptr<const GuardianModel> MonsterStatInfo::getGuardianModel() const {
    return GuardianDataSet::getModel(unit_type);
}

std::string MonsterStatInfo::getSkinKey() const {
    if (skin_type == 1) return "awaken_01";
    if (skin_type == 2) return "awaken_02";
    return "normal";
}

// A stat missing from stat_dict counts as 0, not as its base value, and is written back as 0. The
// caches are left alone, so scaling belongs before the first getStat.
void MonsterStatInfo::multiplyStat(Stat stat, const BigDouble& factor) {
    const BigDouble* v = stat_dict.find(stat);
    stat_dict.set(stat, (v ? *v : BigDouble::Zero) * factor);
}

// Picks the boss or the normal set of columns by is_boss and overwrites the stats it names,
// without combining with earlier values. Unknown type names set nothing.
void MonsterStatInfo::applyEffectColumns(const MonsterEffectColumns& c) {
    const std::string& immune = is_boss ? c.boss_immune_type : c.normal_immune_type;
    const BigDouble& immune_value = is_boss ? c.boss_immune_value : c.normal_immune_value;
    if (immune == "A")
        stat_dict.set(Stat::inc_mag_damage_reduce, immune_value);
    else if (immune == "P")
        stat_dict.set(Stat::inc_phy_damage_reduce, immune_value);
    const std::string& effect = is_boss ? c.boss_status_effect_type : c.normal_status_effect_type;
    // The rows write chances and the slow amount in percent points; the stats hold percent stats as
    // fractions, so a chance of 30 would otherwise always fire.
    const BigDouble chance =
        (is_boss ? c.boss_status_effect_chance : c.normal_status_effect_chance) / kUnitStatInfoHundred;
    const BigDouble& value = is_boss ? c.boss_status_effect_value : c.normal_status_effect_value;
    const BigDouble& duration = is_boss ? c.boss_status_effect_duration : c.normal_status_effect_duration;
    if (effect == "Slow") {
        stat_dict.set(Stat::attack_slow_chance, chance);
        // checkNormalAttackSlow multiplies by 100 again, so a row value of 40 is stored as 0.4 and
        // slows by 40 percent points.
        stat_dict.set(Stat::attack_slow_amount, value / kUnitStatInfoHundred);
        stat_dict.set(Stat::attack_slow, duration);
    } else if (effect == "Stun") {
        stat_dict.set(Stat::attack_stun_chance, chance);
        stat_dict.set(Stat::attack_stun, duration);
    } else if (effect == "KnockBack") {
        stat_dict.set(Stat::attack_knockback_chance, chance);
        // A knockback stores its value and no duration, since addCC derives the time from the
        // value.
        stat_dict.set(Stat::attack_knockback, value);
    }
}

// Attack and health grow by 7 percent per stage, compounding: stage 1 has a factor of 1 and stage
// 3 about 1.145. With the constructor's factors, a boss reaches 25 times the row's attack and 50
// times its health before the stage factor. Calling this twice would scale twice.
void MonsterStatInfo::storyAdjust(const StageInfoModel& row, int stage) {
    // The base is the float 1.07 widened to double, which differs slightly from the double 1.07;
    // the difference grows with the stage, so changing the type shifts the stats of late stages.
    const BigDouble f = BigDouble::Pow(BigDouble(static_cast<double>(1.07f)), stage - 1);
    multiplyStat(Stat::attack, f);
    multiplyStat(Stat::health, f);
    if (is_boss) {
        multiplyStat(Stat::attack, BigDouble(5.0));
        multiplyStat(Stat::health, BigDouble(5.0));
    }
    if (row.immune_type == "A")
        stat_dict.set(Stat::inc_mag_damage_reduce, BigDouble(row.immune_value));
    else if (row.immune_type == "P")
        stat_dict.set(Stat::inc_phy_damage_reduce, BigDouble(row.immune_value));
}

}  // namespace game

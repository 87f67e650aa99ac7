// The stat vocabulary's tables and the accumulator's arithmetic, buckets and read-outs.
#include "stats/StatData.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <new>

namespace game {
namespace {

using O = OperationType;

// One stat's rules. A row's position is its stat's number, so a new stat needs its row at the same
// place as its enumerator; a row out of place would hand its name and rules to another stat, and a
// row too few would leave the last name null.
struct Row {
    const char* name;
    O op;
    // False sends the stat to the none bucket in calculateStat, whatever target is asked for.
    bool battle;
    // True makes adjusted read incoming values as percents.
    bool percent;
};

// In Stat order.
constexpr Row kRows[kStatCount] = {
    {"attack", O::add, true, false},
    {"health", O::add, true, false},
    {"inc_health", O::multiply, true, true},
    {"defense", O::add, true, false},
    {"inc_defense", O::add, true, false},
    {"dec_defense", O::add, true, false},
    {"magic_resist", O::add, true, false},
    {"inc_magic_resist", O::add, true, false},
    {"dec_magic_resist", O::add, true, false},
    {"attack_speed", O::add, true, false},
    {"inc_attack_speed", O::add, true, false},
    {"attack_range", O::add, true, false},
    {"inc_attack_range", O::add, true, false},
    {"move_speed", O::add, true, false},
    {"inc_move_speed", O::add, true, false},
    {"critical_chance", O::add, true, false},
    {"inc_critical_chance", O::add, true, false},
    {"dec_critical_chance", O::add, true, false},
    {"critical_damage", O::add, true, true},
    {"inc_critical_damage", O::multiply, true, true},
    {"dec_critical_damage", O::multiply, true, true},
    {"inc_damage", O::multiply, true, true},
    {"dec_damage", O::multiply, true, true},
    {"inc_phy_damage_reduce_chance", O::add, true, false},
    {"inc_mag_damage_reduce_chance", O::add, true, false},
    {"inc_phy_damage_reduce_duration", O::add, true, false},
    {"inc_mag_damage_reduce_duration", O::add, true, false},
    {"inc_phy_damage_reduce", O::add, true, false},
    {"inc_mag_damage_reduce", O::add, true, false},
    {"ignore_dec_resistance", O::add, true, false},
    {"range_damage_reduce", O::add, true, false},
    {"inc_damage_reduce", O::multiply, true, true},
    {"evade", O::add, true, false},
    {"inc_evade", O::add, true, false},
    {"inc_absolute_evade", O::add, true, false},
    {"life_steal", O::add, true, false},
    {"inc_skill_cast_chance", O::add, true, false},
    {"dec_skill_cast_chance", O::add, true, false},
    {"skill_cast_chance_fix", O::add, true, false},
    {"status_id", O::add, true, false},
    {"attack_speed_fix", O::add, true, false},
    {"attack_stun_chance", O::add, true, true},
    {"attack_stun", O::add, true, false},
    {"stun_immune", O::add, true, true},
    {"attack_slow_chance", O::add, true, true},
    {"attack_slow_amount", O::add, true, true},
    {"attack_slow", O::add, true, false},
    {"slow_immune", O::add, true, true},
    {"attack_knockback_chance", O::add, true, true},
    {"attack_knockback", O::add, true, false},
    {"knockback_immune", O::add, true, true},
    {"inc_story_damage", O::multiply, true, true},
    {"inc_story_health", O::multiply, true, true},
    {"inc_pvp_damage", O::multiply, true, true},
    {"inc_pvp_health", O::multiply, true, true},
    {"inc_pyramid_damage", O::multiply, true, true},
    {"inc_dungeon_damage", O::multiply, true, true},
    {"inc_raid_damage", O::multiply, true, true},
    {"multi_shot", O::add, true, false},
    {"ultimate_dash", O::add, true, false},
    {"attack_stack", O::add, true, false},
    {"inc_guardian_level", O::add, true, false},
    {"absolute_evade", O::add, true, true},
    {"absolute_evade_chance", O::add, true, false},
    {"temporary_immune", O::add, true, false},
    {"passive_level_up", O::add, true, false},
    {"inc_passive_level_bonus", O::add, true, true},
    {"immune_bubble", O::add, true, false},
    {"absolute_damage", O::add, true, false},
    {"total_immune", O::add, true, false},
    {"patch_immune", O::add, true, false},
    {"publi_immune", O::add, true, false},
    {"cheat_immune", O::add, true, false},
    {"range_immune", O::add, true, false},
    {"melee_immune", O::add, true, false},
    {"phy_immune", O::add, true, false},
    {"mag_immune", O::add, true, false},
    {"group_damage_buff", O::multiply, true, true},
    {"attack_range_damage", O::add, true, false},
    {"group_only_move_speed", O::add, true, false},
    {"group_only_attack_speed", O::add, true, false},
    {"inc_miner_collecting_value", O::multiply, false, true},
    {"dec_miner_unlock_price", O::multiply, false, true},
    {"inc_chest_harvesting", O::add, false, false},
    {"flask_increase", O::add, false, true},
    {"dec_unit_level_up_cost", O::multiply, false, true},
    {"inc_dragon_gem", O::add, false, true},
    {"inc_rebirth_stage", O::add, false, true},
    {"inc_dungeon_resource", O::add, false, true},
    {"inc_dungeon_material", O::add, false, true},
    {"game_speed_up", O::add, false, false},
    {"game_speed_up_chance", O::add, false, false},
    {"stage_skip_chance", O::add, false, false},
    {"stage_skip_chance_2", O::add, false, false},
    {"inc_power_force", O::add, false, true},
    {"inc_power_pirate", O::add, false, true},
    {"no_deck_stage_skip_chance", O::add, false, false},
    {"no_deck_stage_skip_chance_2", O::add, false, false},
    {"no_deck_game_speed_up_chance", O::add, false, false},
    {"dec_research_cost", O::multiply, false, true},
    {"dec_research2_cost", O::multiply, false, true},
    {"inc_max_party", O::add, false, false},
    {"absent_time_spd_inc", O::add, false, false},
};

using S = Stat;
// Table names matched whole, letter case and spaces included, which is why one stat can have
// several spellings. Some names lead to the chance stat rather than the effect: "Attack Stun"
// gives attack_stun_chance, and the stat for its value comes from kChancePairs.
const std::pair<const char*, Stat> kOptionNames[] = {
    {"Health", S::health},
    {"Inc Health", S::inc_health},
    {"IncHealth", S::inc_health},
    {"Inc P_Armor", S::inc_defense},
    {"Dec P_Armor", S::dec_defense},
    {"Inc A_Armor", S::inc_magic_resist},
    {"Dec A_Armor", S::dec_magic_resist},
    {"Inc Attack Speed", S::inc_attack_speed},
    {"IncAttackRange", S::inc_attack_range},
    {"Inc Attack Range", S::inc_attack_range},
    {"Inc Speed", S::inc_move_speed},
    {"Inc Critical Chance", S::inc_critical_chance},
    {"Inc Critical Damage", S::inc_critical_damage},
    {"IncCritical Damage", S::inc_critical_damage},
    {"Inc Damage", S::inc_damage},
    {"IncDamage", S::inc_damage},
    {"Inc All Damage", S::inc_damage},
    {"Physical Immune", S::inc_phy_damage_reduce_chance},
    {"Ability Immune", S::inc_mag_damage_reduce_chance},
    {"IgnoreDecResistance", S::ignore_dec_resistance},
    {"Ignore Dec Resistance", S::ignore_dec_resistance},
    {"RangeDamageReduce", S::range_damage_reduce},
    {"Inc Damage Reduce", S::inc_damage_reduce},
    {"IncDamage Reduce", S::inc_damage_reduce},
    {"Inc Evade", S::inc_evade},
    {"Inc Absolute Evade", S::inc_absolute_evade},
    {"Life Steal", S::life_steal},
    {"Skill Cast Chance", S::inc_skill_cast_chance},
    {"Inc Skill Chance", S::inc_skill_cast_chance},
    {"DecSkillChance", S::dec_skill_cast_chance},
    {"Attack Speed Fix", S::attack_speed_fix},
    {"Attack Stun", S::attack_stun_chance},
    {"Stun Immune", S::stun_immune},
    {"Attack Slow", S::attack_slow_chance},
    {"Slow Immune", S::slow_immune},
    {"Attack KnockBack", S::attack_knockback_chance},
    {"KnockBack Immune", S::knockback_immune},
    {"Knock Back Immune", S::knockback_immune},
    {"Inc PvP Damage", S::inc_pvp_damage},
    {"Inc PvP Health", S::inc_pvp_health},
    {"Inc Pyramid Damage", S::inc_pyramid_damage},
    {"Inc Dungeon Damage", S::inc_dungeon_damage},
    {"Inc Raid Damage", S::inc_raid_damage},
    {"MultiShot", S::multi_shot},
    {"Ultimate Dash", S::ultimate_dash},
    {"Attack Stack", S::attack_stack},
    {"Inc Guardian Level", S::inc_guardian_level},
    {"Absolute Evade", S::absolute_evade_chance},
    {"Temporary Immune", S::temporary_immune},
    {"IgnoreDamage", S::temporary_immune},
    {"Inc Passive Level", S::passive_level_up},
    {"Passive Level Up", S::passive_level_up},
    {"Inc Passive Level Bonus", S::inc_passive_level_bonus},
    {"Immune Bubble", S::immune_bubble},
    {"Absolute Damage", S::absolute_damage},
    {"Damage Total Immune", S::total_immune},
    {"Patch Total Immune", S::patch_immune},
    {"Publi Total Immune", S::publi_immune},
    {"Cheat Total Immune", S::cheat_immune},
    {"Range Total Immune", S::range_immune},
    {"Melee Total Immune", S::melee_immune},
    {"Physical Total Immune", S::phy_immune},
    {"Ability Total Immune", S::mag_immune},
    {"GroupDamageBuff", S::group_damage_buff},
    {"AttackRangeDamage", S::attack_range_damage},
    {"Group Only Speed", S::group_only_move_speed},
    {"Group Only Attack Speed", S::group_only_attack_speed},
    {"Group Attack Speed Buff", S::group_only_attack_speed},
    {"Inc Miner Collecting Value", S::inc_miner_collecting_value},
    {"IncMinerCollectingValue", S::inc_miner_collecting_value},
    {"Dec Miner Unlock Price", S::dec_miner_unlock_price},
    {"IncChestHarvesting ", S::inc_chest_harvesting},
    {"Flask Increase", S::flask_increase},
    {"Dec Unit Level Up Cost", S::dec_unit_level_up_cost},
    {"Inc Dragon Gem", S::inc_dragon_gem},
    {"Inc Rebirth Stage", S::inc_rebirth_stage},
    {"Inc Dungeon Resource", S::inc_dungeon_resource},
    {"Inc Dungeon Material", S::inc_dungeon_material},
    {"Game Speed Up", S::game_speed_up_chance},
    {"Stage Skip", S::stage_skip_chance},
    {"Stage Skip_1", S::stage_skip_chance},
    {"Stage Skip_2", S::stage_skip_chance_2},
    {"Inc Power Force", S::inc_power_force},
    {"Inc Force Power", S::inc_power_force},
    {"Inc Power Pirate", S::inc_power_pirate},
    {"Inc Pirate Power", S::inc_power_pirate},
    {"No Deck Stage Skip", S::no_deck_stage_skip_chance},
    {"No Deck Stage Skip_2", S::no_deck_stage_skip_chance_2},
    {"No Deck Game Speed Up", S::no_deck_game_speed_up_chance},
};

// First the stat that takes a row's chance, then the one that takes its value. A pair without a
// second stat is a chance that needs no value, such as an immunity.
const std::pair<Stat, std::optional<Stat>> kChancePairs[] = {
    {S::inc_phy_damage_reduce_chance, S::inc_phy_damage_reduce_duration},
    {S::inc_mag_damage_reduce_chance, S::inc_mag_damage_reduce_duration},
    {S::attack_stun_chance, S::attack_stun},
    {S::stun_immune, std::nullopt},
    {S::attack_slow_chance, S::attack_slow},
    {S::slow_immune, std::nullopt},
    {S::attack_knockback_chance, S::attack_knockback},
    {S::knockback_immune, std::nullopt},
    {S::absolute_evade_chance, S::absolute_evade},
    {S::game_speed_up_chance, S::game_speed_up},
    {S::stage_skip_chance, std::nullopt},
    {S::stage_skip_chance_2, std::nullopt},
};

const std::array<Stat, kStatCount> kAllStats = [] {
    std::array<Stat, kStatCount> a{};
    // Relies on the enumerators running from 0 to kStatCount - 1 without gaps.
    for (int i = 0; i < kStatCount; ++i) a[static_cast<size_t>(i)] = static_cast<Stat>(i);
    return a;
}();

const BigDouble kHundred(100.0);

// The percent adjustment of one contribution.
BigDouble adjusted(const StatInfo& info, const BigDouble& v, bool do_adjust) {
    // Bucket contents are already adjusted, so merges pass do_adjust false; adjusting a stored 1.2
    // again would make it 1.012.
    if (!do_adjust || !info.is_percent_inc_stat) return v;
    // A value of 20 becomes the factor 1.2 for inc_damage, which multiplies, and 0.2 for
    // inc_dragon_gem, which adds.
    return info.multiplies() ? BigDouble::One + v / kHundred : v / kHundred;
}

// bucketIndex returns a place in this list, which then indexes kValueBuckets and kLogBuckets, so
// the three must keep the same order. "Me" is not listed because it stands for a bucket per
// object, not a shared one.
constexpr const char* kStatDataBucketNames[StatData::kBucketCount] = {
    "All",        "Patch",      "Publi",      "Cheat",      "Range",      "Melee", "PatchMelee",
    "PubliMelee", "CheatMelee", "PatchRange", "PubliRange", "CheatRange", "None"};
enum BucketIdx {
    bAll,
    bPatch,
    bPubli,
    bCheat,
    bRange,
    bMelee,
    bPatchMelee,
    bPubliMelee,
    bCheatMelee,
    bPatchRange,
    bPubliRange,
    bCheatRange,
    bNone
};

}  // namespace

std::string_view statName(Stat stat) {
    // A number outside the table, as a cast from a stored int could give, yields an empty name
    // instead of reading past kRows.
    const int i = static_cast<int>(stat);
    return (i >= 0 && i < kStatCount) ? kRows[i].name : std::string_view();
}

std::optional<Stat> statFromName(std::string_view name) {
    // Built once, on the first call. The keys are views of the literals in kRows, which last as
    // long as the program.
    static const std::unordered_map<std::string_view, Stat> kByName = [] {
        std::unordered_map<std::string_view, Stat> m;
        for (int i = 0; i < kStatCount; ++i) m.emplace(kRows[i].name, static_cast<Stat>(i));
        return m;
    }();
    auto it = kByName.find(name);
    return it == kByName.end() ? std::nullopt : std::optional<Stat>(it->second);
}

std::optional<Stat> statFromNameIgnoreCase(std::string_view name) {
    // Lowering the asked name is enough because the names in kRows are all lower case. The lambda
    // takes unsigned char because tolower is undefined for negative values.
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return statFromName(lower);
}

const std::array<Stat, kStatCount>& allStats() {
    return kAllStats;
}

// op_type is declared before base_value, so it is settled when base_value reads it; swapping the
// two members would make base_value read an unset field. A stat that is not percent therefore
// starts from 0 even if its row says multiply.
StatInfo::StatInfo(Stat stat_, OperationType op_type_, bool is_battle_stat_, bool is_percent_stat)
    : stat(stat_),
      op_type(is_percent_stat ? op_type_ : OperationType::add),
      base_value(op_type == OperationType::multiply ? BigDouble::One : BigDouble::Zero),
      is_battle_stat(is_battle_stat_),
      is_percent_inc_stat(is_percent_stat) {}

const std::array<StatInfo, kStatCount>& StatData::stat_info_dict() {
    static const std::array<StatInfo, kStatCount> kInfos = [] {
        // StatInfo has no default constructor, so the array cannot be filled in a loop; the index
        // sequence builds all entries in place, each at its stat's number, such as inc_damage at
        // 21.
        return [&]<size_t... I>(std::index_sequence<I...>) {
            return std::array<StatInfo, kStatCount>{
                StatInfo(static_cast<Stat>(I), kRows[I].op, kRows[I].battle, kRows[I].percent)...};
        }
        (std::make_index_sequence<kStatCount>());
    }();
    return kInfos;
}

// Maps each table name to a shared descriptor, not to a copy. If a name were listed twice, emplace
// would keep the first.
const std::unordered_map<std::string, const StatInfo*>& StatData::option_to_stat_info_dict() {
    static const std::unordered_map<std::string, const StatInfo*> kDict = [] {
        std::unordered_map<std::string, const StatInfo*> m;
        for (const auto& [name, stat] : kOptionNames) m.emplace(name, &info(stat));
        return m;
    }();
    return kDict;
}

// Returns null for a name the list lacks; the callers take that as an option to skip. The view is
// copied into a string because the map is keyed by strings.
const StatInfo* StatData::optionInfo(std::string_view option_name) {
    const auto& dict = option_to_stat_info_dict();
    auto it = dict.find(std::string(option_name));
    return it == dict.end() ? nullptr : it->second;
}

// Must name the same stats as isGroupStat, which spells them out to save a search through this
// list.
const std::vector<Stat>& StatData::group_stat() {
    static const std::vector<Stat> kGroup = {Stat::group_only_attack_speed, Stat::group_only_move_speed,
                                             Stat::group_damage_buff};
    return kGroup;
}

bool StatData::isGroupStat(Stat s) {
    return s == Stat::group_only_attack_speed || s == Stat::group_only_move_speed ||
           s == Stat::group_damage_buff;
}

// A null partner and a missing stat mean different things: null is a chance stat without a value,
// missing is no chance stat at all. Callers must compare with end() before reading the partner, as
// promotionWalk does.
const std::map<Stat, const StatInfo*>& StatData::chance_based_stat() {
    static const std::map<Stat, const StatInfo*> kDict = [] {
        std::map<Stat, const StatInfo*> m;
        for (const auto& [chance, paired] : kChancePairs)
            m.emplace(chance, paired ? &info(*paired) : nullptr);
        return m;
    }();
    return kDict;
}

// Lets merges, comparisons and look-ups loop over the shared buckets. A bucket left out here would
// be skipped by all of them without an error.
const std::array<StatDict StatData::*, StatData::kBucketCount> StatData::kValueBuckets = {
    &StatData::all_stat_enum_dict,         &StatData::patch_stat_enum_dict,
    &StatData::publi_stat_enum_dict,       &StatData::cheat_stat_enum_dict,
    &StatData::range_stat_enum_dict,       &StatData::melee_stat_enum_dict,
    &StatData::patch_melee_stat_enum_dict, &StatData::publi_melee_stat_enum_dict,
    &StatData::cheat_melee_stat_enum_dict, &StatData::patch_range_stat_enum_dict,
    &StatData::publi_range_stat_enum_dict, &StatData::cheat_range_stat_enum_dict,
    &StatData::none_stat_enum_dict};

// Each log bucket stands at the place of its value bucket above, since one index from bucketIndex
// serves both.
const std::array<StatLogDict StatData::*, StatData::kBucketCount> StatData::kLogBuckets = {
    &StatData::all_stat_log_dict,         &StatData::patch_stat_log_dict,
    &StatData::publi_stat_log_dict,       &StatData::cheat_stat_log_dict,
    &StatData::range_stat_log_dict,       &StatData::melee_stat_log_dict,
    &StatData::patch_melee_stat_log_dict, &StatData::publi_melee_stat_log_dict,
    &StatData::cheat_melee_stat_log_dict, &StatData::patch_range_stat_log_dict,
    &StatData::publi_range_stat_log_dict, &StatData::cheat_range_stat_log_dict,
    &StatData::none_stat_log_dict};

// Count, size and characters share one block, so a log line costs a single allocation. The
// characters are copied, so the caller's text may be temporary; no terminator is stored, and the
// size alone bounds them. Empty text makes no block and leaves held_ null.
LogText::LogText(std::string_view text) {
    if (text.empty()) return;
    void* raw = ::operator new(sizeof(Held) + text.size());
    held_ = static_cast<Held*>(raw);
    // The block is raw memory, so the counter has to be constructed in it; it starts at 1 for this
    // holder.
    new (&held_->refs) std::atomic<uint32_t>(1);
    held_->size = static_cast<uint32_t>(text.size());
    std::memcpy(held_->text, text.data(), text.size());
}

// Gives up this holder's share; whoever brings the count from 1 to 0 frees the block. The acquire
// and release order makes the other threads' last uses of the text happen before it is freed.
// Clearing held_ makes a second call do nothing.
void LogText::release() noexcept {
    if (!held_) return;
    if (held_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        held_->refs.~atomic();
        ::operator delete(held_);
    }
    held_ = nullptr;
}

std::string StatLog::ToString() const {
    // An amount equal to the base value, 1 for a factor and 0 for a sum, changes nothing and
    // prints as empty text. Amounts are logged after adjustment, so 20 percent on inc_damage is
    // held as 1.2.
    if (amount == StatData::info(stat).base_value) return "";
    std::string text(reason.view());
    return text + "( " + amount.ToString() + " )";
}

// The step that the other calculate forms end in. The first contribution is stored as it is, the
// same as joining it to the base value; later ones are multiplied in or added. For inc_damage, 20
// and then 30 give 1.2 and then 1.2 * 1.3 = 1.56; for inc_dragon_gem they give 0.2 and then 0.5.
void StatData::calculate(StatDict* target_dict, Stat target_stat, const BigDouble& target_value,
                         bool do_adjust, StatLogDict* sl_dict, Reason reason) {
    // No bucket means the contribution is dropped, its log line included. Sources reach this when
    // they aim at an object key that was not prepared.
    if (!target_dict) return;
    const StatInfo& si = info(target_stat);
    const BigDouble v = adjusted(si, target_value, do_adjust);
    if (BigDouble* old = target_dict->find(target_stat)) {
        *old = si.multiplies() ? *old * v : *old + v;
    } else {
        target_dict->set(target_stat, v);
    }
    // Logs the adjusted amount, so the lines of a stat combine to the value in the bucket.
    if (sl_dict && reason) addToStatLog(sl_dict, target_stat, *reason, v);
}

void StatData::neglect(StatDict* target_dict, Stat target_stat, const BigDouble& target_value, bool do_adjust,
                       StatLogDict* sl_dict, Reason reason) {
    if (!target_dict) return;
    const StatInfo& si = info(target_stat);
    const BigDouble v = adjusted(si, target_value, do_adjust);
    if (BigDouble* old = target_dict->find(target_stat)) {
        *old = si.multiplies() ? *old / v : *old - v;
    } else {
        // With nothing to take from, the inverse itself is stored, so that a later calculate with
        // the same value brings the stat to its base.
        target_dict->set(target_stat, si.multiplies() ? BigDouble::One / v : -v);
    }
    if (sl_dict && reason) removeFromStatLog(sl_dict, target_stat, *reason);
}

// Here calc_dict holds raw table figures, which are adjusted on the way in, unlike the merge of a
// whole StatData, whose values already are. Nothing is logged, and the reason is ignored.
void StatData::calculate(StatDict* target_dict, const StatDict& calc_dict, Reason) {
    for (const auto& [stat, value] : calc_dict)
        calculate(target_dict, stat, value, true, nullptr, std::nullopt);
}

// Expects the same raw figures as its calculate counterpart.
void StatData::neglect(StatDict* target_dict, const StatDict& neg_dict, Reason) {
    for (const auto& [stat, value] : neg_dict) neglect(target_dict, stat, value, true, nullptr, std::nullopt);
}

// The amount must already be adjusted, as it is stored unchanged. The list for the stat is made
// with its first line.
void StatData::addToStatLog(StatLogDict* sl_dict, Stat stat, std::string_view reason,
                            const BigDouble& amount) {
    if (!sl_dict) return;
    (*sl_dict)[stat].push_back(StatLog{stat, LogText(reason), amount});
}

// Used by merges: the line keeps its reason and amount but is filed under the stat passed in.
void StatData::addToStatLog(StatLogDict* sl_dict, Stat stat, const StatLog& sl) {
    if (!sl_dict) return;
    (*sl_dict)[stat].push_back(StatLog{stat, sl.reason, sl.amount});
}

void StatData::removeFromStatLog(StatLogDict* sl_dict, Stat stat, std::string_view reason) {
    if (!sl_dict) return;
    // Uses find rather than [], so that a removal does not leave an empty list behind for a stat
    // that had none.
    auto* list = sl_dict->find(stat);
    if (!list) return;
    // Removes only the first line with this text; two contributions with equal reasons need two
    // removals.
    auto it = std::find_if(list->begin(), list->end(), [&](const StatLog& l) { return l.reason == reason; });
    if (it != list->end()) list->erase(it);
}

// Joins the layers of one stat: factors are multiplied and everything else is summed, so 1.2, 1,
// 1.5 and 1 give 1.8 for a factor. No values at all give 1 or 0. A single value comes back
// unchanged; an additive percent takes the sum instead, with the same result.
BigDouble StatData::endCalculate(const StatInfo& si, std::span<const BigDouble> values) {
    if (values.size() == 1 && !(si.is_percent_inc_stat && !si.multiplies())) return values[0];
    if (si.is_percent_inc_stat && si.multiplies()) {
        BigDouble r = BigDouble::One;
        for (const auto& v : values) r *= v;
        return r;
    }
    BigDouble r = BigDouble::Zero;
    for (const auto& v : values) r += v;
    return r;
}

// Adds a whole source to this one. Its values are already adjusted, so they are joined as they
// stand. A null source adds nothing, and the source itself is refused because the loops would
// change the maps they are reading.
void StatData::calculate(const StatData* s, Reason) {
    if (!s || s == this) return;
    // Merged into none, each per-object bucket comes out as the source's (a sum's first part with
    // per-object buckets, such as the guardians' part with one per guardian): copied as a whole.
    if (obj_stat_enum_dict.empty()) {
        obj_stat_enum_dict = s->obj_stat_enum_dict;
    } else {
        for (const auto& [key, inner] : s->obj_stat_enum_dict) {
            // The reference holds only until the next new key, since adding one may move the map's
            // entries; each bucket is therefore finished before the next is fetched.
            StatDict& mine = obj_stat_enum_dict[key];
            for (const auto& [stat, v] : inner) calculate(&mine, stat, v, false, nullptr, std::nullopt);
        }
    }
    if (obj_stat_log_dict.empty()) {
        obj_stat_log_dict = s->obj_stat_log_dict;
    } else {
        for (const auto& [key, inner] : s->obj_stat_log_dict) {
            StatLogDict& mine = obj_stat_log_dict[key];
            for (const auto& [stat, lines] : inner)
                for (const auto& l : lines) addToStatLog(&mine, stat, l);
        }
    }
    // The shared buckets are members of every StatData, so they are merged entry by entry, not
    // copied.
    calculateShared(*s);
}

// A faster merge for a source whose object keys are all new here: its buckets are moved in without
// a look-up. The caller must be sure of that, because addNew does not check, and a key already
// held would get a second entry instead of being combined. The source's object buckets are spent
// afterwards.
void StatData::calculateNewObjects(StatData&& s) {
    if (&s == this) return;
    // A bucket merged into a missing one comes out as it was.
    for (auto& [key, inner] : s.obj_stat_enum_dict) obj_stat_enum_dict.addNew(std::move(key), std::move(inner));
    for (auto& [key, inner] : s.obj_stat_log_dict) obj_stat_log_dict.addNew(std::move(key), std::move(inner));
    // Still valid after the moves, because it reads only the shared buckets of s.
    calculateShared(s);
}

// The part common to both merges. Both callers have already ruled out merging a source into
// itself.
void StatData::calculateShared(const StatData& s) {
    for (size_t b = 0; b < kBucketCount; ++b) {
        StatDict& mine = this->*kValueBuckets[b];
        for (const auto& [stat, v] : s.*kValueBuckets[b]) calculate(&mine, stat, v, false, nullptr, std::nullopt);
    }
    // Log lines are appended after the ones already held, so the list shows the contributions in
    // the order the sources were merged.
    for (size_t b = 0; b < kBucketCount; ++b) {
        StatLogDict& mine = this->*kLogBuckets[b];
        for (const auto& [stat, lines] : s.*kLogBuckets[b])
            for (const auto& l : lines) addToStatLog(&mine, stat, l);
    }
}

// Undoes calculate for the same source. Entries and buckets stay with base values instead of
// disappearing, so the result is not equal, under sameValues, to a StatData that never had the
// source.
void StatData::neglect(const StatData* s, Reason) {
    if (!s || s == this) return;
    for (const auto& [key, inner] : s->obj_stat_enum_dict) {
        // A missing bucket is made here and then holds inverses, so values are kept right even if
        // the source is taken away before it is added.
        StatDict& mine = obj_stat_enum_dict[key];
        for (const auto& [stat, v] : inner) neglect(&mine, stat, v, false, nullptr, std::nullopt);
    }
    for (size_t b = 0; b < kBucketCount; ++b) {
        StatDict& mine = this->*kValueBuckets[b];
        for (const auto& [stat, v] : s->*kValueBuckets[b])
            neglect(&mine, stat, v, false, nullptr, std::nullopt);
    }
    for (const auto& [key, inner] : s->obj_stat_log_dict) {
        StatLogDict& mine = obj_stat_log_dict[key];
        for (const auto& [stat, lines] : inner)
            for (const auto& l : lines) removeFromStatLog(&mine, stat, l);
    }
    for (size_t b = 0; b < kBucketCount; ++b) {
        StatLogDict& mine = this->*kLogBuckets[b];
        for (const auto& [stat, lines] : s->*kLogBuckets[b])
            for (const auto& l : lines) removeFromStatLog(&mine, stat, l);
    }
}

// Compares values only, not log lines. Order counts: the same stats or object keys added in
// another order make the two unequal, and so does an entry at its base value against no entry.
bool StatData::sameValues(const StatData& other) const {
    if (!(obj_stat_enum_dict == other.obj_stat_enum_dict)) return false;
    for (const auto bucket : kValueBuckets)
        if (!(this->*bucket == other.*bucket)) return false;
    return true;
}

// Tells whether the source holds a factor that neglect could not undo. An inc_damage of -100
// becomes 1 - 1 = 0; once multiplied in, the product is 0 and the earlier factors are lost. A 0 in
// an additive stat does no harm, so only multiplying stats are tested.
bool StatData::holdsZeroFactor() const {
    auto zeroIn = [](const StatDict& d) {
        for (const auto& [stat, v] : d)
            if (info(stat).multiplies() && BigDouble::IsZero(v)) return true;
        return false;
    };
    for (const auto& [key, inner] : obj_stat_enum_dict)
        if (zeroIn(inner)) return true;
    for (auto m : kValueBuckets)
        if (zeroIn(this->*m)) return true;
    return false;
}

// Gives a place in the shared bucket tables, -1 for "Me", which needs an object key, and -2 for an
// unknown name. "None" is a real bucket, the last one, and does not mean a missing target. Names
// must match exactly.
int StatData::bucketIndex(std::string_view target_type) {
    if (target_type == "Me") return -1;
    for (size_t i = 0; i < kBucketCount; ++i)
        if (target_type == kStatDataBucketNames[i]) return static_cast<int>(i);
    return -2;
}

StatDict* StatData::getBattleStatEnumDict(Stat, std::optional<std::string_view> target_type,
                                          std::optional<std::string_view> obj_key) {
    if (!target_type) return nullptr;
    const int b = bucketIndex(*target_type);
    if (b >= 0) return &(this->*kValueBuckets[static_cast<size_t>(b)]);
    if (b == -2 || !obj_key) return nullptr;
    // Only finds the object's bucket and does not make it, so a contribution to "Me" is lost
    // unless prepareMe ran for that key.
    return obj_stat_enum_dict.find(std::string(*obj_key));
}

StatLogDict* StatData::getStatLogDict(Stat, std::optional<std::string_view> target_type,
                                      std::optional<std::string_view> obj_key) {
    if (!target_type) return nullptr;
    const int b = bucketIndex(*target_type);
    if (b >= 0) return &(this->*kLogBuckets[static_cast<size_t>(b)]);
    if (b == -2 || !obj_key) return nullptr;
    // Unlike the value look-up, this makes a missing bucket. Adding a key may move the entries, so
    // a log pointer taken earlier for another object must not be used after it.
    return &obj_stat_log_dict[std::string(*obj_key)];
}

// Routes one contribution to its value bucket and matching log bucket. A battle stat follows
// target_type and, for "Me", obj_key.
void StatData::calculateStat(Stat target_stat, std::string_view target_type,
                             std::optional<std::string_view> obj_key, const BigDouble& value, bool do_adjust,
                             Reason reason) {
    const StatInfo& si = info(target_stat);
    StatDict* values;
    StatLogDict* logs;
    if (si.is_battle_stat) {
        values = getBattleStatEnumDict(target_stat, target_type, obj_key);
        // Asked only when the values have a bucket; otherwise an unprepared key would gain an
        // empty log bucket.
        logs = values ? getStatLogDict(target_stat, target_type, obj_key) : nullptr;
    } else {
        // An economy stat is not tied to units, so the target is ignored and getNonBattleStatValue
        // finds it here.
        values = &none_stat_enum_dict;
        logs = &none_stat_log_dict;
    }
    calculate(values, target_stat, value, do_adjust, logs, reason);
}

// Adds to the one stat the name leads to. For a chance option such as "Attack Slow" that is the
// chance alone; its partner from chance_based_stat is not filled here.
void StatData::calculateOption(std::string_view option_name, std::string_view target_type,
                               std::optional<std::string_view> obj_key, const BigDouble& value,
                               bool do_adjust, Reason reason) {
    const StatInfo* si = optionInfo(option_name);
    if (!si) return;
    calculateStat(si->stat, target_type, obj_key, value, do_adjust, reason);
}

BigDouble StatData::getBattleStatValue(const StatInfo& si, const StatDict* target_dict) {
    // Without a bucket or an entry the base value stands in, which leaves a product or a sum
    // unchanged.
    if (!target_dict) return si.base_value;
    const BigDouble* v = target_dict->find(si.stat);
    return v ? *v : si.base_value;
}

// Combines the layers that apply to a unit: all units, its group, its range type, and the two
// together. With all at 1.2, patch at 1.1, no melee entry and patch melee at 1.5, a melee Patch
// unit gets 1.2 * 1.1 * 1 * 1.5 = 1.98. The unit's own object bucket is not included.
BigDouble StatData::getBattleStatValue(Stat target_stat, UnitGroup group_type, RangeType range_type) const {
    const StatInfo& si = info(target_stat);
    const BigDouble all = getBattleStatValue(si, &all_stat_enum_dict);
    // A unit of any other group gets the all bucket alone, without even the range or melee layer.
    if (group_type != UnitGroup::Patch && group_type != UnitGroup::Publi && group_type != UnitGroup::Cheat) {
        const BigDouble one[] = {all};
        return endCalculate(si, one);
    }
    // Any range type other than melee is read from the range buckets.
    const bool melee = range_type == RangeType::melee;
    const StatDict* group;
    const StatDict* both;
    switch (group_type) {
        case UnitGroup::Patch:
            group = &patch_stat_enum_dict;
            both = melee ? &patch_melee_stat_enum_dict : &patch_range_stat_enum_dict;
            break;
        case UnitGroup::Publi:
            group = &publi_stat_enum_dict;
            both = melee ? &publi_melee_stat_enum_dict : &publi_range_stat_enum_dict;
            break;
        // Can only be Cheat, as the other groups have returned above.
        default:
            group = &cheat_stat_enum_dict;
            both = melee ? &cheat_melee_stat_enum_dict : &cheat_range_stat_enum_dict;
            break;
    }
    const BigDouble layers[] = {all, getBattleStatValue(si, group),
                                getBattleStatValue(si, melee ? &melee_stat_enum_dict : &range_stat_enum_dict),
                                getBattleStatValue(si, both)};
    return endCalculate(si, layers);
}

// The none bucket is the only layer here; a stat nobody contributed to reads as 1 if it multiplies
// and 0 if it adds.
BigDouble StatData::getNonBattleStatValue(Stat target_stat) const {
    const StatInfo& si = info(target_stat);
    const BigDouble one[] = {getBattleStatValue(si, &none_stat_enum_dict)};
    return endCalculate(si, one);
}

// Makes empty buckets for the key so that later look-ups find them, keeping what is already there.
// Call it before taking bucket pointers, since a new key may move the entries. Without with_log, a
// caller that uses find for the log bucket gets null and its lines are not kept.
void StatData::prepareMe(const std::string& key, bool with_log) {
    (void)obj_stat_enum_dict[key];
    if (with_log) (void)obj_stat_log_dict[key];
}

}  // namespace game

// Developer reports of the stat model: accumulator dumps, registry dumps, the comparison table.
#include <array>
#include <utility>

#include "core/util/RichText.h"
#include "platform/LogSink.h"
#include "stats/StatManager.h"

namespace game {
namespace {

// Turns stat accumulators into tagged text, which is either written to the platform log or
// returned to the caller. statLines formats one dictionary, printStatData strings the dictionaries
// of one StatData together, and the StatManager functions choose which accumulators to print.
// Guardian and dmon stats are held in two accumulators each, so they are merged into a temporary
// before printing. printStatistics works differently: it lays the parts of chosen stats beside the
// end value, row by row.
constexpr std::array<const char*, StatData::kBucketCount> kStatReportBucketNames = {
    "all_stat_enum_dict",         "patch_stat_enum_dict",       "publi_stat_enum_dict",
    "cheat_stat_enum_dict",       "range_stat_enum_dict",       "melee_stat_enum_dict",
    "patch_melee_stat_enum_dict", "publi_melee_stat_enum_dict", "cheat_melee_stat_enum_dict",
    "patch_range_stat_enum_dict", "publi_range_stat_enum_dict", "cheat_range_stat_enum_dict",
    "none_stat_enum_dict"};

void emit(const std::string& text) {
    platform::writeLog(platform::LogKind::Message, text);
}

// Writes one line per stat, with its log lines behind the value only when print_detail is set and
// logs is not null. Callers may therefore pass null logs for a dictionary that has none.
std::string statLines(const StatDict& dict, const StatLogDict* logs, bool print_detail) {
    std::string text;
    for (const auto& [s, v] : dict) {
        text += "\t";
        text += statName(s);
        text += " : <color=blue>" + v.ToString() + "</color>    ";
        const std::vector<StatLog>* lines = print_detail && logs ? logs->find(s) : nullptr;
        if (lines) {
            text += "<color=green>";
            // Log lines carry free text such as equipment names, so they are escaped; otherwise a
            // bracket in a name could be read as a tag inside the surrounding colour tags.
            for (const auto& line : *lines) text += RichText::escape(line.ToString()) + "    ";
            text += "</color>";
        }
        text += "\n";
    }
    return text;
}

std::string title(const char* name) {
    return std::string("++++++++++++++++++++++") + name + "++++++++++++++++++++++";
}

// Adds both accumulators into a fresh StatData, so the stored ones stay unchanged and printing a
// report never alters the stats.
StatData merged(const StatData* a, const StatData* b) {
    StatData sd;
    sd.calculate(a);
    sd.calculate(b);
    return sd;
}

}  // namespace

// A null dictionary gives an empty string, but an empty dictionary still gets its heading, which
// shows that the bucket was looked at and held nothing.
std::string StatData::getStatDictBlock(std::string_view block_title, const StatDict* stat_enum_dict,
                                       const StatLogDict* stat_log_dict, bool print_detail) {
    if (!stat_enum_dict) return {};
    return "\n- " + std::string(block_title) + " -\n" +
           statLines(*stat_enum_dict, stat_log_dict, print_detail);
}

std::string StatData::printStatData(std::optional<std::string_view> block_title, bool print_detail) const {
    std::string text(block_title.value_or(""));
    // One index ties three arrays together: the name, the value bucket and the log bucket. A
    // bucket added or moved in one of them must be changed at the same place in the others, or
    // values appear under a wrong heading.
    for (size_t i = 0; i < kBucketCount; ++i)
        text += getStatDictBlock(kStatReportBucketNames[i], &(this->*kValueBuckets[i]),
                                 &(this->*kLogBuckets[i]), print_detail);
    text += "\n";
    // Unlike the fixed buckets, the per-object part is left out altogether when it is empty, and a
    // key whose own dictionary is empty is skipped as well.
    if (obj_stat_enum_dict.empty()) return text;
    text += "\n- obj_stat_enum_dict -\n";
    for (const auto& [key, dict] : obj_stat_enum_dict) {
        if (dict.empty()) continue;
        // The key is escaped like the log text, and a key without logs is printed with its values
        // alone.
        text +=
            "@" + RichText::escape(key) + "\n" + statLines(dict, obj_stat_log_dict.find(key), print_detail);
    }
    text += "\n";
    return text;
}

// Writes each accumulator as a log message of its own, in the order of the table below and without
// log details. Null ones are skipped, so it can be called before everything has been computed.
void StatManager::printStatManager(const StatData* endSD, const StatData* herSD, const StatData* guiSD,
                                   const StatData* gweSD, const StatData* guaSD, const StatData* equSD,
                                   const StatData* resSD, const StatData* dmoSD, const StatData* invSD) {
    const std::pair<const StatData*, const char*> parts[] = {{endSD, "end_sd"},
                                                             {herSD, "hero_stat_data"},
                                                             {guiSD, "guild_stat_data"},
                                                             {gweSD, "guild_welfare_stat_data"},
                                                             {guaSD, "guardian_stat_data"},
                                                             {equSD, "equipment_stat_data"},
                                                             {resSD, "research_stat_data"},
                                                             {dmoSD, "dmon_stat_data"},
                                                             {invSD, "invention_stat_data"}};
    for (const auto& [sd, name] : parts)
        if (sd) emit(sd->printStatData(title(name), false));
}

// Prints the current end stats together with the sources behind them.
void StatManager::printSM() {
    // The merged values are locals passed by address; they have to live until printStatManager
    // returns, so they cannot be built inside a helper that hands back a pointer.
    const StatData guardians = merged(guardian_stat_data.get(), end_guar_sd.get());
    const StatData dmons = merged(dmon_stat_data.get(), end_dmon_sd.get());
    printStatManager(end_sd.get(), hero_stat_data.get(), guild_stat_data.get(), guild_welfare_stat_data.get(),
                     &guardians, equipment_stat_data.get(), research_stat_data.get(), &dmons,
                     end_invention_sd.get());
}

// The same report for the tempo set. Only the end, guardian, dmon and invention parts have tempo
// versions; hero, guild, welfare, equipment and research come from the same accumulators as in
// printSM.
void StatManager::printTempoSM() {
    const StatData guardians = merged(guardian_stat_data.get(), tempo_end_guar_sd.get());
    const StatData dmons = merged(dmon_stat_data.get(), tempo_end_dmon_sd.get());
    printStatManager(tempo_end_sd.get(), hero_stat_data.get(), guild_stat_data.get(),
                     guild_welfare_stat_data.get(), &guardians, equipment_stat_data.get(),
                     research_stat_data.get(), &dmons, tempo_end_invention_sd.get());
}

// Returns the text of one accumulator instead of logging it. The sources are printed with their
// log lines, the end stats without them. An accumulator that is not there gives an empty string,
// as does an unknown type.
std::string StatManager::getStatDataStr(std::string_view type) {
    auto print = [](const StatData* sd, const char* name, bool detail) {
        return sd ? sd->printStatData(title(name), detail) : std::string();
    };
    if (type == "hero") return print(hero_stat_data.get(), "hero_stat_data", true);
    if (type == "guild") return print(guild_stat_data.get(), "guild_stat_data", true);
    if (type == "guild_welfare") return print(guild_welfare_stat_data.get(), "guild_welfare_stat_data", true);
    if (type == "equipment") return print(equipment_stat_data.get(), "equipment_stat_data", true);
    if (type == "research") return print(research_stat_data.get(), "research_stat_data", true);
    if (type == "invention") return print(end_invention_sd.get(), "invention_stat_data", true);
    if (type == "end") return print(end_sd.get(), "end_sd", false);
    // The guardian accumulator has to exist even if end_guar_sd does: without it the call runs on
    // to the empty string at the end. The dmon branch follows the same rule.
    if (type == "guardian" && guardian_stat_data) {
        const StatData sd = merged(guardian_stat_data.get(), end_guar_sd.get());
        return print(&sd, "guardian_stat_data", true);
    }
    if (type == "dmon" && dmon_stat_data) {
        const StatData sd = merged(dmon_stat_data.get(), end_dmon_sd.get());
        return print(&sd, "dmon_stat_data", true);
    }
    return {};
}

void StatManager::printStatistics() {
    // Missing accumulators (before the first story computation) read as base values.
    const StatData none;
    // The row lambda reads this array by position: guardians, equipment and research are the
    // parts, and the fourth entry is the end value after the equals sign.
    const StatData* sds[] = {
        end_guar_sd ? end_guar_sd.get() : &none, equipment_stat_data ? equipment_stat_data.get() : &none,
        research_stat_data ? research_stat_data.get() : &none, end_sd ? end_sd.get() : &none};
    constexpr const char* kTimes = "     x     ";
    constexpr const char* kPlus = "     +     ";
    struct Section {
        const char* label;
        Stat stat;
        const char* sign1;
        const char* sign2;
    };
    // The signs are only text between the printed numbers, and nothing is calculated from them.
    // For move_spd a row reads guardians + equipment x research = end, where the last number is
    // read from end_sd, so a row that does not add up points to a difference in the computation.
    const Section battle[] = {{"attack", Stat::inc_damage, kTimes, kTimes},
                              {"health", Stat::inc_health, kTimes, kTimes},
                              {"atk_spd", Stat::inc_attack_speed, kPlus, kPlus},
                              {"move_spd", Stat::inc_move_speed, kPlus, kTimes},
                              {"crit_chance", Stat::inc_critical_chance, kPlus, kTimes},
                              {"crit_dmg", Stat::inc_critical_damage, kTimes, kTimes},
                              {"defense", Stat::inc_defense, kPlus, kTimes},
                              {"magic_rst", Stat::inc_magic_resist, kPlus, kTimes},
                              {"dmg_reduce", Stat::inc_damage_reduce, kTimes, kTimes}};
    // These stats have no unit group or range, so each gets a single row, read with
    // getNonBattleStatValue.
    const Section economy[] = {
        {"dec_miner_unlock_price", Stat::dec_miner_unlock_price, kTimes, kTimes},
        {"dec_unit_level_up_cost", Stat::dec_unit_level_up_cost, kTimes, kTimes},
        {"inc_dungeon_material", Stat::inc_dungeon_material, kPlus, kPlus},
        {"inc_dungeon_resource", Stat::inc_dungeon_resource, kPlus, kPlus},
        {"inc_miner_collecting_value", Stat::inc_miner_collecting_value, kTimes, kTimes},
        {"flask_increase", Stat::flask_increase, kPlus, kPlus},
        {"inc_rebirth_stage", Stat::inc_rebirth_stage, kPlus, kPlus},
        {"inc_dragon_gem", Stat::inc_dragon_gem, kPlus, kPlus}};
    auto heading = [](const char* label) {
        return std::string("-------------------------") + label + "-------------------------\n";
    };
    // Takes the reader as a parameter so that battle and non-battle stats share one layout; the
    // same reader is applied to all four accumulators.
    auto row = [&](const Section& s, auto read) {
        return read(*sds[0]).ToString() + s.sign1 + read(*sds[1]).ToString() + s.sign2 +
               read(*sds[2]).ToString() + "     =     " + read(*sds[3]).ToString() + "\n";
    };
    using R = StatData::RangeType;
    // Three groups times two ranges plus one row for None, seven rows under each battle heading.
    // None has a single bucket, with no melee or range variant, so a second row for it would have
    // nothing of its own to show.
    const std::pair<UnitGroup, R> rows[] = {{UnitGroup::Patch, R::melee}, {UnitGroup::Patch, R::range},
                                            {UnitGroup::Publi, R::melee}, {UnitGroup::Publi, R::range},
                                            {UnitGroup::Cheat, R::melee}, {UnitGroup::Cheat, R::range},
                                            {UnitGroup::None, R::melee}};
    std::string text;
    bool first = true;
    for (const auto& s : battle) {
        if (!first) text += "\n";
        first = false;
        text += heading(s.label);
        for (const auto& gr : rows)
            text += row(
                s, [&](const StatData& sd) { return sd.getBattleStatValue(s.stat, gr.first, gr.second); });
    }
    text += "\n\n ++++resources (compare with GetPlayerBuff request)++++ \n\n";
    first = true;
    for (const auto& s : economy) {
        if (!first) text += "\n";
        first = false;
        text += heading(s.label);
        text += row(s, [&](const StatData& sd) { return sd.getNonBattleStatValue(s.stat); });
    }
    text += "\n";
    // The whole comparison goes out as one log message, which keeps its rows together.
    emit(text);
}

}  // namespace game

// Every stat of the sample player as its login over the local server leaves them: each source, the
// summary, the in-deck records, the end stats and the story deck's battle stats in every mode, bit for
// bit against the figures in sample_login_stats.txt. A float sum depends on the order of its terms, so
// a change in the order the sources are summed shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/UnitStatInfo.h"
#include "stats/StatManager.h"
#include "support/LaterStart.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "GamePaths.h"

namespace game {
namespace {

using Mode = StatManager::BattleMode;

// A BigDouble as its two doubles, each written so that it reads back to the same bits.
std::string bits(const BigDouble& v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g %.17g", v.significand, v.exponent);
    return text;
}

void addDict(std::vector<std::string>& out, const std::string& head, const StatDict& dict) {
    for (const auto& [stat, value] : dict)
        out.push_back(head + " " + std::string(statName(stat)) + " " + bits(value));
}

const char* const kBucketNames[StatData::kBucketCount] = {
    "all",         "patch",       "publi",       "cheat",       "range",       "melee", "patch_melee",
    "publi_melee", "cheat_melee", "patch_range", "publi_range", "cheat_range", "none"};

void addStatData(std::vector<std::string>& out, const std::string& name, const StatData* sd) {
    if (!sd) {
        out.push_back(name + " none");
        return;
    }
    for (size_t i = 0; i < StatData::kBucketCount; ++i)
        addDict(out, name + " " + kBucketNames[i], sd->*StatData::kValueBuckets[i]);
    for (const auto& [key, dict] : sd->obj_stat_enum_dict) addDict(out, name + " obj:" + key, dict);
}

void addSdDict(std::vector<std::string>& out, const std::string& name, const StatManager::SdDict& dict) {
    for (const auto& [key, sd] : dict) addStatData(out, name + "[" + key + "]", sd.get());
}

const std::pair<Mode, const char*> kModes[] = {
    {Mode::story, "story"},
    {Mode::dungeon, "dungeon"},
    {Mode::tower, "tower"},
    {Mode::raid, "raid"},
    {Mode::arena, "arena"},
    {Mode::force_fight, "force_fight"},
    {Mode::island, "island"},
    {Mode::dmon_dungeon, "dmon_dungeon"},
    {Mode::invention_dungeon, "invention_dungeon"},
    {Mode::limited_dungeon, "limited_dungeon"},
};

// Every figure the stat registry holds or gives for the story deck, one per line.
std::vector<std::string> everyStat() {
    std::vector<std::string> out;
    addStatData(out, "hero", StatManager::hero_stat_data.get());
    addStatData(out, "guild", StatManager::guild_stat_data.get());
    addStatData(out, "guild_welfare", StatManager::guild_welfare_stat_data.get());
    addStatData(out, "guardian", StatManager::guardian_stat_data.get());
    addStatData(out, "equipment", StatManager::equipment_stat_data.get());
    addStatData(out, "research", StatManager::research_stat_data.get());
    addStatData(out, "dmon", StatManager::dmon_stat_data.get());
    addStatData(out, "clothes", StatManager::clothesStatData.get());
    addStatData(out, "summary", StatManager::summarize_stat_data.get());
    addSdDict(out, "in_deck_guardian", StatManager::inDeckGuardianStatDataDict());
    addSdDict(out, "in_deck_dmon", StatManager::in_deck_dmon_stat_data_dict);
    addSdDict(out, "in_deck_invention", StatManager::inDeckInventionStatDataDict());
    for (const auto& [mode, name] : kModes) {
        const auto list = StatManager::getGuardianStatDict(StatManager::storyParty(), mode);
        if (!list) {
            out.push_back(std::string(name) + " none");
            continue;
        }
        for (const auto& unit : *list)
            addDict(out, std::string(name) + " " + unit->unit_type, unit->stat_dict);
    }
    for (const auto& [mode, name] : {kModes[0], kModes[5], kModes[6]})
        for (size_t s = 0; s < kStatCount; ++s)
            out.push_back(std::string("end ") + name + " " + std::string(statName(static_cast<Stat>(s))) +
                          " " + bits(StatManager::getEndStat(static_cast<Stat>(s), mode)));
    return out;
}

std::vector<std::string> expectedStats() {
    std::ifstream in(std::string(GAME_TEST_DATA_DIR) + "/stats/sample_login_stats.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

TEST(SampleLoginStatsTest, TheSampleLoginGivesTheSameStatsBitForBit) {
    testing_support::TestServer server;
    ASSERT_TRUE(testing_support::pressTouchToStart(server, 60, 120));
    ASSERT_TRUE(testing_support::runUntil([] { return StatManager::all_processed; }, 60, 120));
    const std::vector<std::string> live = everyStat();
    const std::vector<std::string> expected = expectedStats();
    ASSERT_GT(expected.size(), 100u) << "sample_login_stats.txt is missing or short";
    for (size_t i = 0; i < std::max(live.size(), expected.size()); ++i) {
        const std::string got = i < live.size() ? live[i] : "(none)";
        const std::string want = i < expected.size() ? expected[i] : "(none)";
        ASSERT_EQ(got, want) << "line " << i + 1;
    }
}

}  // namespace
}  // namespace game

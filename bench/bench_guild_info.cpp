// The guild information reply of a large guild (30 members, 20 researches, 12 buffs): read from its text,
// stored in the guild data set and handed to the stats, as the reply handler does on every refresh.
#include <benchmark/benchmark.h>

#include <string>

#include "ScreenBench.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildLogic.h"
#include "platform/Json.h"

namespace {

using game::GuildDataSet;
using platform::Json;

// Ten level rows and twelve welfare rows of both effect families.
Json guildInfoBenchTables() {
    Json levels = Json::array(), welfare = Json::array();
    const char* options[] = {"Inc Damage", "Flask Increase", "Inc Health", "Inc Critical Damage",
                             "Inc Dragon Gem"};
    for (int l = 1; l <= 10; ++l)
        levels.push_back(
            {{"level", l}, {"max_member", 20 + 5 * l}, {"buf_type", options[l % 5]}, {"buf_value", 2}});
    const char* effects[] = {"inc_damage", "inc_health", "inc_dragon_gem", "inc_dungeon_resource"};
    for (int id = 1; id <= 12; ++id)
        welfare.push_back({{"id", id},
                           {"init_cost", 100},
                           {"cost_inc", 20},
                           {"max_level", 10},
                           {"target", "All"},
                           {"effect_inc_rate", id % 2 ? 1.1 : 0.05},
                           {"effect_type", effects[id % 4]}});
    return {
        {"guild_model_set", {{"guildboss_level_model_list", levels}, {"guild_welfare_model_list", welfare}}}};
}

std::string guildInfoBenchReply() {
    const long long now = 1'700'000'000;
    Json members = Json::array(), researches = Json::array(), buffs = Json::array();
    for (int i = 0; i < 30; ++i)
        members.push_back({{"guild_id", 5},
                           {"player_id", 2000 + i},
                           {"player_name", "Member" + std::to_string(i)},
                           {"player_level", 10 + (i * 37) % 90},
                           {"exp", 100 * i},
                           {"grade", i == 0  ? 3
                                     : i < 3 ? 2
                                             : 1},
                           {"exile_guild_id", 0},
                           {"join_at", now - 86400},
                           {"exiled_at", 0},
                           {"login_at", now - 60 * i},
                           {"research_count", i % 4},
                           {"research_create_at", now - 7200},
                           {"research_join_at", now},
                           {"exit_at", 0},
                           {"attendance_reward", i % 2 == 0},
                           {"welfare_point", 10 * i}});
    for (int i = 0; i < 20; ++i)
        researches.push_back({{"id", 100 + i},
                              {"guild_id", 5},
                              {"player_id", 2000 + i},
                              {"join_member", 3},
                              {"max_member", 5},
                              {"expire_at", now + 3600},
                              {"data", "2000,2001,2002"}});
    for (int id = 1; id <= 12; ++id)
        buffs.push_back({{"guild_id", 5}, {"welfare_id", id}, {"level", id % 10}});
    Json body = {{"guild",
                  {{"id", 5},
                   {"name", "Night Owls"},
                   {"legion", "Magi"},
                   {"emblem", 3},
                   {"level", 8},
                   {"exp", 900},
                   {"cur_member", 30},
                   {"max_member", 60},
                   {"master_id", 2000},
                   {"master_level", 47},
                   {"master_name", "Member0"},
                   {"intro", "Idle heroes welcome"},
                   {"notice", "Research every day"},
                   {"is_public", false},
                   {"is_able_req", true},
                   {"demon_dictionary_count", 0},
                   {"create_at", now},
                   {"welfare_point", 5000}}},
                 {"player_guild", members[0]},
                 {"guild_member_list", members},
                 {"chat_url", "http://127.0.0.1:8080"},
                 {"add_info_refresh_time", 30},
                 {"request_count", 3},
                 {"research_list", researches},
                 {"guild_welfare_list", buffs}};
    return Json{{"guild_info_response", body}}.dump();
}

void BM_GuildInfoReplyStoredAndHandedToTheStats(benchmark::State& state) {
    bench_screens::quietLog();
    if (!GuildDataSet::initModel(guildInfoBenchTables())) {
        state.SkipWithError("guild tables not loaded");
        return;
    }
    const std::string text = guildInfoBenchReply();
    for (auto _ : state) {
        platform::json::Document doc(text);
        game::GuildLogic::afterGuildInfo(doc.root().find("guild_info_response"), nullptr);
    }
    state.counters["members"] = static_cast<double>(GuildDataSet::getMemberList().size());
    state.counters["researches"] = static_cast<double>(GuildDataSet::researchDict.size());
    state.counters["buffs"] = static_cast<double>(GuildDataSet::getGuildWelfareList().size());
}
BENCHMARK(BM_GuildInfoReplyStoredAndHandedToTheStats)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

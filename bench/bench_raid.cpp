// The guild raid over the large sample login (300 owned guardians): a page reply with a 30-entry battle
// list stored, sorted and ranked, and the fighting guardians of a floor that bans one group.
#include <benchmark/benchmark.h>

#include <string>

#include "ScreenBench.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Json.h"
#include "raid/GuildRaidLogic.h"
#include "raid/GuildbossDataSet.h"

namespace {

using game::GuildbossDataSet;
using nlohmann::json;

bool raidSample() {
    if (!bench_screens::loadLargeSample()) return false;
    int n = 0;
    for (const auto& g : game::GuardianDataSet::getGuardianList()) {
        g->guildboss_party = n % 60 == 0;  // five members spread over the list
        g->guildboss_party_2 = n % 50 == 1;
        ++n;
    }
    return GuildbossDataSet::initModel(json{
        {"guildboss_model_set",
         {{"guildboss_const_model", {{"battle_sec", 60}, {"battle_expire_sec", 90}}},
          {"guildboss_floor_model_list",
           {{{"floor", 1}, {"ban_group", "2"}, {"max_hp", 100000}, {"boss_passive", "1,2"}, {"reward_box", "1"}}}}}}});
}

std::string pageReply() {
    json battles = json::array();
    for (int i = 0; i < 30; ++i)
        battles.push_back({{"guild_id", 5},
                           {"floor", 12},
                           {"player_id", 2000 + i},
                           {"player_name", "member" + std::to_string(i)},
                           {"damage", (i * 7919) % 5000 * 10},  // with ties
                           {"damage_change_at", 1'700'000'000 + (i * 31) % 97}});
    const json player = {{"season_id", 7}, {"player_id", 1}, {"ticket", 3}, {"count", 4}, {"current_party", 1}};
    return json{{"guildboss_season", {{"id", 7}, {"state_str", "running"}, {"start_at", 1}, {"close_at", 2}}},
                {"guildboss_main", {{"guild_id", 5}, {"floor", 12}, {"max_hp", 240000}, {"cur_hp", 144000}}},
                {"player_guildboss", player},
                {"prev_player_guildboss", player},
                {"guildboss_battle_list", battles},
                {"is_rewarded", false},
                {"daily_reward", {{{"reward_type", "gold"}, {"count", 5000}, {"piece_id", 0}}}}}
        .dump();
}

void BM_PageReplyWith30Battles(benchmark::State& state) {
    bench_screens::Screens screens("bench-raid-page");
    if (!raidSample()) {
        state.SkipWithError("large sample not loaded");
        return;
    }
    const std::string text = pageReply();
    const platform::json::Document doc(text);
    for (auto _ : state) {
        game::GuildRaidLogic::afterPage(doc.root());
        benchmark::DoNotOptimize(GuildbossDataSet::guildbossBattleList);
    }
    state.counters["battles"] = static_cast<double>(GuildbossDataSet::guildbossBattleList->size());
    state.counters["party"] = static_cast<double>(GuildbossDataSet::partyTypeList.size());
}
BENCHMARK(BM_PageReplyWith30Battles)->Unit(benchmark::kMicrosecond);

void BM_FightingGuardiansOver300(benchmark::State& state) {
    bench_screens::Screens screens("bench-raid-fighters");
    if (!raidSample()) {
        state.SkipWithError("large sample not loaded");
        return;
    }
    GuildbossDataSet::playerGuildBoss = std::make_shared<game::PlayerGuildboss>();
    GuildbossDataSet::playerGuildBoss->current_party = 1;
    size_t fighters = 0;
    for (auto _ : state) {
        auto list = GuildbossDataSet::getCurRaidGuardianList(1);
        fighters = list.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["fighters"] = static_cast<double>(fighters);
}
BENCHMARK(BM_FightingGuardiansOver300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

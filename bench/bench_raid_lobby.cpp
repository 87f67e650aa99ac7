// The raid lobby with 30 members' battles on its floor, and the raid deck popup over 300 owned guardians.
#include <benchmark/benchmark.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "ScreenBench.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Json.h"
#include "raid/GuildRaidLogic.h"
#include "raid/GuildbossDataSet.h"
#include "raid/RaidEditDeckPopup.h"
#include "raid/RaidMainUI.h"
#include "support/Screens.h"
#include "GamePaths.h"

namespace {

using game::GuildbossDataSet;
using nlohmann::json;

// The large sample's 300 guardians, the local server's raid tables, and a page of 30 battles on floor 12.
bool lobbySample() {
    if (!bench_screens::loadLargeSample()) return false;
    int n = 0;
    for (const auto& g : game::GuardianDataSet::getGuardianList()) {
        g->guildboss_party = n % 60 == 0;  // five members spread over the list
        ++n;
    }
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/model/tables/guildboss.json");
    if (!GuildbossDataSet::initModel(json::parse(in, nullptr, false))) return false;
    json battles = json::array();
    for (int i = 0; i < 30; ++i)
        battles.push_back({{"guild_id", 5},
                           {"floor", 12},
                           {"player_id", 2000 + i},
                           {"player_name", "member <" + std::to_string(i) + ">"},
                           {"damage", (i * 7919) % 5000 * 10},
                           {"damage_change_at", 1'700'000'000 + (i * 31) % 97}});
    const json player = {{"season_id", 7}, {"player_id", 1}, {"ticket", 3}, {"daily_count", 1}, {"current_party", 1}};
    const std::string text =
        json{{"guildboss_season", {{"id", 7}, {"state_str", "running"}, {"start_at", 1}, {"close_at", 2}}},
             {"guildboss_main", {{"guild_id", 5}, {"floor", 12}, {"max_hp", 240000}, {"cur_hp", 144000}}},
             {"player_guildboss", player},
             {"guildboss_battle_list", battles}}
            .dump();
    const platform::json::Document doc(text);
    game::GuildRaidLogic::afterPage(doc.root());
    return GuildbossDataSet::guildbossBattleList && GuildbossDataSet::guildbossBattleList->size() == 30;
}

// The whole lobby filled again: floor, boss, marks, daily block and the 30 member rows (made once).
void BM_RaidMainScreen30Members(benchmark::State& state) {
    bench_screens::Screens screens("bench-raid-lobby");
    if (!lobbySample()) {
        state.SkipWithError("sample not loaded");
        return;
    }
    game::UIManager::load(game::UI::Type::guild_raid_main);
    auto* ui = testing_support::screenAs<game::RaidMainUI>(game::UI::Type::guild_raid_main);
    if (!ui) {
        state.SkipWithError("raid lobby not shown");
        return;
    }
    for (auto _ : state) ui->BuildMain();
    state.counters["rows"] = static_cast<double>(ui->slotDict.size());
}
BENCHMARK(BM_RaidMainScreen30Members)->Unit(benchmark::kMicrosecond);

// The deck popup's standby tab over the 295 waiting guardians: both lists sorted under the floor's ban and
// the list built from the top.
void BM_RaidDeckPopup300Guardians(benchmark::State& state) {
    bench_screens::Screens screens("bench-raid-deck");
    if (!lobbySample()) {
        state.SkipWithError("sample not loaded");
        return;
    }
    game::UIManager::load(game::UI::Type::guild_raid_deck, game::RaidEditDeckPopup::makeParam(12));
    auto* deck = testing_support::screenAs<game::RaidEditDeckPopup>(game::UI::Type::guild_raid_deck);
    if (!deck || !deck->scroll) {
        state.SkipWithError("raid deck not shown");
        return;
    }
    deck->isParty = false;
    deck->setInfo(false);
    for (auto _ : state) deck->setInfo(false);
    state.counters["standby"] = static_cast<double>(deck->standbyList.size());
    state.counters["rows"] = static_cast<double>(deck->scroll->totalCount());
}
BENCHMARK(BM_RaidDeckPopup300Guardians)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

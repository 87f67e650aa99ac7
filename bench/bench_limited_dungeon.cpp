// The limited dungeon: a 50-floor list opened, and the deck popup over 300 owned guardians with two entry
// rules.
#include <benchmark/benchmark.h>

#include <string>

#include "ScreenBench.h"

#include "core/time/TimeControl.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/LimitedDungeonDataSet.h"
#include "dungeons/LimitedDungeonDeckPopup.h"
#include "dungeons/LimitedDungeonFloorUI.h"
#include "shell/ui/UIManager.h"
#include "support/Screens.h"

namespace {

using bench_screens::Screens;
using game::LimitedDungeonDataSet;
using game::UIManager;
using platform::Json;
using Type = game::UI::Type;

// The dungeon constants, and one event entry of `floors` floors with the rules Patch and melee, 20 cleared.
void limitedEvent(int floors) {
    // Only the constants carry values. The three lists of the ordinary dungeon go in empty.
    game::DungeonDataSet::initModel(Json{{"dungeon_model_set",
                                          {{"dungeon_const_model",
                                            {{"max_ticket_count", 10}, {"max_limited_ticket_count", 5},
                                             {"max_limited_cash_start_count", 3}}},
                                           {"dungeon_level_model_list", Json::array()},
                                           {"dungeon_setting_model_list", Json::array()},
                                           {"dungeon_stage_model_list", Json::array()}}}});
    // Read once, so that all dates relate to one moment: the event began a day ago, its dungeon
    // closes in a day and the event itself ends a day after that. The dungeon is therefore open
    // during the run.
    const int64_t now = game::TimeControl::getServerConvertedTime2();
    Json record = {{"ticket_count", 3}, {"cash_start_count", 2}, {"point", 12345}, {"floor1", 20},
                   {"refresh_at", now + 3600}};
    Json event = {{"id", 1}, {"start_date", now - 86400}, {"dungeon_end_date", now + 86400},
                  {"end_date", now + 2 * 86400}, {"target_guardian_bonus", 50}, {"first_clear_bonus", 100}};
    // The set index 1 ties this entry to the floor rows and is the number both benchmarks ask for.
    // The two entry rules share one comma-separated text.
    Json infos = Json::array({{{"set_idx", 1}, {"target_guardian", "Sasquatch"}, {"enter_group", "patch,melee"},
                               {"english", "Bench Vault"}}});
    Json rows = Json::array();
    // Only floor and point vary, so floor 1 carries 10 points and floor 50 carries 500.
    for (int f = 1; f <= floors; ++f)
        rows.push_back({{"set_idx", 1}, {"floor", f}, {"point", 10 * f}, {"monster_pool_id", "none"},
                        {"init_monster_appear_count", "5"},
                        {"monster_attack", {{"significand", 1.0}, {"exponent", 0.0}}},
                        {"monster_health", {{"significand", 1.0}, {"exponent", 0.0}}}});
    // Hands over all four parts in one call. It must come before either benchmark looks up the
    // dungeon's info for its popup parameter.
    LimitedDungeonDataSet::afterPage(record, event, infos, rows, false);
}

void BM_LimitedDungeonFloorList50Opened(benchmark::State& state) {
    Screens screens("bench-limited-floors");
    bench_screens::signIn();
    limitedEvent(50);
    // Built once outside the loop, so every opening receives the same parameter.
    const auto param = game::LimitedDungeonFloorUI::makeParam(LimitedDungeonDataSet::getLimitedDungeonInfo(1));
    // No unload between rounds: from the second on, the screen is loaded while already loaded.
    for (auto _ : state) UIManager::load(Type::limited_dungeon_floor, param);
    // One item is one floor, so this 50 must follow the count given to limitedEvent.
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_LimitedDungeonFloorList50Opened)->Unit(benchmark::kMicrosecond);

void BM_LimitedDungeonDeckOver300GuardiansWithTwoRules(benchmark::State& state) {
    Screens screens("bench-limited-deck");
    // Takes the place of the plain sign-in, since the deck needs the owned guardians. It runs
    // before the event is stored, as signIn does above.
    if (!bench_screens::loadLargeSample()) {
        state.SkipWithError("large sample not loaded");
        return;
    }
    // Ten floors are enough here, because the deck over the guardians is what is measured and not
    // the floor list.
    limitedEvent(10);
    const auto param = game::LimitedDungeonDeckPopup::makeParam(LimitedDungeonDataSet::getLimitedDungeonInfo(1));
    for (auto _ : state) UIManager::load(Type::limited_dungeon_deck, param);
    // Taken from the static list as the last opening left it, so a change in how many guardians
    // the deck lists shows up beside the time.
    state.counters["standby"] = static_cast<double>(LimitedDungeonDataSet::standbyGTypeList.size());
}
BENCHMARK(BM_LimitedDungeonDeckOver300GuardiansWithTwoRules)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();

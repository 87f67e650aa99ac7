// The dmon dungeon screen on a difficulty of 100 floors: opening it, a floor choice with the rebuild of its
// details and tower, and a search over every floor.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "ScreenBench.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonDungeonUI.h"
#include "platform/Reset.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using nlohmann::json;

// Sets the number of dmons and floors made below. The unlocked stage of 50 and the 34 tower rows
// checked after opening are separate numbers that do not follow it.
constexpr int kDungeonBenchFloors = 100;

// 100 dmons and 100 easy floors, one dmon each; the player open to floor 50 with stars on the floors below.
void setUpDungeon() {
    json models = json::array();
    json floors = json::array();
    for (int i = 0; i < kDungeonBenchFloors; ++i) {
        // The type name is what joins a floor to its dmon. Dmons count from 0 and stages from 1,
        // so floor 1 has Dmon0 and floor 100 has Dmon99.
        const std::string type = "Dmon" + std::to_string(i);
        models.push_back({{"dmon_type", type}, {"idx", i}, {"matching_guardian", "Sasquatch"}, {"basic_option_1", 1},
                          {"basic_option_2", 1}, {"basic_option_3", 1}, {"special_option", 1}});
        floors.push_back({{"difficulty", 1}, {"stage", i + 1}, {"monster_pool_id", "1"}, {"init_monster_appear_count", "5"},
                          {"monster_attack", "10"}, {"monster_health", "100"}, {"dmon_type", type},
                          {"reward", {{"reward_type", "dmon_fragment"}, {"count", 5}}}, {"entry_limit", ""},
                          {"mission", "1,2,3"}});
        // The names a search can find. They all begin with Sea Beast, which is why the search
        // benchmark's Kraken texts match nothing.
        Locale::codeDict["DMON_NAME_" + std::to_string(i)] = "Sea Beast " + std::to_string(i);
    }
    DmonDataSet::initModel(json{{"dmon_model_set",
                             {{"dmon_model_list", models},
                              {"dmon_dungeon_model_list", floors},
                              {"dmon_dungeon_const_model",
                               {{"max_ticket", 5}, {"max_cash", 3}, {"id", 1}, {"next_difficulty_open_stage", 10}}}}}});
    // The stage records further down run to the same stage 50, so the two have to be changed
    // together.
    const json record = {{"stage_unlocked_easy", 50}, {"ticket_count", 2}, {"cash_count", 3},
                         {"refresh_at", 4102444800LL}};
    DmonDataSet::setPlayerDmonDungeon(record);
    // Mission 1 is done on every recorded stage, mission 2 on even ones and mission 3 on every
    // third: stage 6 has all three, stage 1 only the first.
    json stages = json::array();
    for (int s = 1; s <= 50; ++s)
        stages.push_back({{"difficulty", 1}, {"stage", s}, {"entries_left", 3}, {"mission1", true},
                          {"mission2", s % 2 == 0}, {"mission3", s % 3 == 0}});
    DmonDataSet::setPlayerDmonStageList(stages);
}

// Returns null if the screen is missing or of another type, so callers test the result before
// using it.
DmonDungeonUI* openDungeon() {
    UIManager::load(UI::Type::dmon_dungeon, DmonDungeonUI::makeParam(false, nullptr));
    return dynamic_cast<DmonDungeonUI*>(UIManager::getUI(UI::Type::dmon_dungeon));
}

void BM_OpenTheDmonDungeonOn100Floors(benchmark::State& state) {
    bench_screens::Screens screens("bench_dmon_dungeon_open");
    bench_screens::signIn();
    setUpDungeon();
    // Nothing unloads the screen between passes, so from the second pass on the load meets a
    // screen that is already loaded.
    for (auto _ : state) benchmark::DoNotOptimize(openDungeon());
    // Opened once more after the timed loop to check the result, so the check costs no measured
    // time. A wrong row count marks the whole run as failed.
    auto* ui = openDungeon();
    if (!ui || ui->slotList.size() != 34) state.SkipWithError("no tower of 34 rows");
    platform::resetAll();
}
BENCHMARK(BM_OpenTheDmonDungeonOn100Floors)->Unit(benchmark::kMicrosecond);

void BM_FloorChoiceWithItsRebuild(benchmark::State& state) {
    bench_screens::Screens screens("bench_dmon_dungeon_floor");
    bench_screens::signIn();
    setUpDungeon();
    auto* ui = openDungeon();
    if (!ui) {
        state.SkipWithError("no screen");
        return;
    }
    // The screen is opened before the loop, so only the choice of a floor and the work it sets off
    // are timed.
    int stage = 1;
    for (auto _ : state) {
        ui->chooseFloor(stage);
        stage = stage % kDungeonBenchFloors + 7;
    }
    platform::resetAll();
}
BENCHMARK(BM_FloorChoiceWithItsRebuild)->Unit(benchmark::kMicrosecond);

// A text matching no floor: every floor is tested on every rule, and no floor is chosen.
void BM_SearchOver100Floors(benchmark::State& state) {
    bench_screens::Screens screens("bench_dmon_dungeon_search");
    bench_screens::signIn();
    setUpDungeon();
    auto* ui = openDungeon();
    if (!ui) {
        state.SkipWithError("no screen");
        return;
    }
    // Two texts take turns, so no search repeats the text of the one before it.
    const std::string texts[] = {"Kraken 1", "Kraken 2"};
    int i = 0;
    for (auto _ : state) {
        ui->search(texts[i]);
        // Flips the index between 0 and 1.
        i ^= 1;
    }
    platform::resetAll();
}
BENCHMARK(BM_SearchOver100Floors)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace game

BENCHMARK_MAIN();

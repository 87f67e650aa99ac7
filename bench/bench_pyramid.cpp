// The tower: its screen built over the 60 floors of the sample table (the current floor, the tickets with
// their countdown, the season, the floor list and the ad button, as each load builds it), and 60 s of a
// tower floor battle on the story lane at the 1/60 s step (at least 1,000 times faster than real time).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ScreenBench.h"
#include "arena/PyramidUI.h"
#include "arena/TowerDataSet.h"
#include "battle/BattlePartyManager.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "stats/StatManager.h"
#include "support/BattleLane.h"
#include "support/Screens.h"
#include "GamePaths.h"

namespace {

using game::TowerDataSet;
using nlohmann::json;

// Stores a running season and the player's progress, with times relative to now so that the result
// does not depend on the day of the run. The season began 100 s ago, closes in five days (432,000
// s) and ends an hour after that. The next ticket is due in 420 s, which keeps the countdown on
// the screen going.
void towerRecord(int floor, int best) {
    const int64_t now = game::TimeControl::getServerConvertedTime2();
    TowerDataSet::setTowerSeason(json{{"id", 1}, {"start_at", now - 100}, {"close_at", now + 86400 * 5},
                                      {"end_at", now + 86400 * 5 + 3600}, {"state", "running"}});
    TowerDataSet::setPlayerTower(json{{"floor", floor}, {"best_floor", best}, {"current_party", 1}, {"try_count", 4},
                                      {"ticket_count", 3}, {"ticket_update_at", now + 420}, {"cash_start_count", 3},
                                      {"score", 4200}, {"adv_remain_count", 2},
                                      {"tower_bonus", {{"significand", 1.12}, {"exponent", 0}}}});
}

void BM_PyramidScreenBuild60Floors(benchmark::State& state) {
    bench_screens::Screens screens("bench-pyramid-screen");
    bench_screens::signIn();
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/model/tables/tower.json");
    // With exceptions turned off, a missing or malformed file gives a discarded JSON value instead
    // of a throw. The floor count is tested too, because the benchmark's name promises 60.
    if (!TowerDataSet::initModel(json::parse(in, nullptr, false)) || TowerDataSet::getTowerList().size() != 60) {
        state.SkipWithError("the tower table did not load");
        return;
    }
    // Floor 30 of 60 puts the player in the middle of the list, with floors on both sides, and a
    // best floor a little above it.
    towerRecord(30, 34);
    // Loaded once before the loop; the passes below repeat the build on the open screen, so
    // loading it is not part of the time.
    game::UIManager::load(game::UI::Type::pyramid);
    auto* ui = testing_support::screenAs<game::PyramidUI>(game::UI::Type::pyramid);
    if (!ui || !ui->scrollRect) {
        state.SkipWithError("tower screen not shown");
        return;
    }
    for (auto _ : state) ui->build(nullptr);
    state.counters["floors"] = static_cast<double>(TowerDataSet::getTowerList().size());
    state.counters["rows_shown"] = static_cast<double>(ui->scrollRect->getISlotList().size());
}
BENCHMARK(BM_PyramidScreenBuild60Floors)->Unit(benchmark::kMicrosecond);

// One floor on the lane's monster pool, whose monsters are the tower's enemy rows; the lane's five
// guardians as the tower party.
bool towerLane() {
    // Attack and health are both 1.0 with exponent 0, which is a plain 1.
    json floor = {{"stage", 1}, {"disabled_group", ""}, {"monster_pool_id", "bench_pool"},
                  {"init_monster_appear_count", 10}, {"monster_attack", {{"significand", 1.0}, {"exponent", 0}}},
                  {"monster_health", {{"significand", 1.0}, {"exponent", 0}}}, {"normal_immune_type", ""},
                  {"normal_immune_value", 0}, {"boss_immune_type", "P"}, {"boss_immune_value", 10},
                  {"reward", "HON_10"}, {"honor_coin", 5}, {"count", 11}};
    // The table has this one floor and an empty enemy list; the enemy rows are put in by hand
    // next.
    TowerDataSet::initModel(json{{"tower_model_set",
                                  {{"tower_const_model", {{"max_ticket", 5}, {"ticket_tick", 600}, {"ticket_use", 1},
                                                          {"cash_start_count", 3}, {"daily_adv_count", 3}}},
                                   {"tower_model_list", json::array({floor})},
                                   {"tower_enemy_stat_data_model_list", json::array()},
                                   {"tower_season_reward_model_list", json::array()}}}});
    // The story rows of the lane's monsters are entered under the same keys in the tower's own
    // dictionary, after initModel has run with no enemies of its own.
    for (const auto& [type, row] : game::StoryDataSet::story_enemy_stat_data_model_dict)
        if (type.starts_with("bench_m")) TowerDataSet::tower_enemy_stat_data_model_dict[type] = row;
    // tower_one is assigned on every held guardian, true for the lane's and false for others. It
    // goes with the current_party of 1 that towerRecord stores.
    for (const auto& [type, g] : game::GuardianDataSet::guardian_dict)
        if (g) g->tower_one = type.rfind("bench_g", 0) == 0;
    // The table holds floor 1 alone, so the player stands on it, with 0 as the best floor.
    towerRecord(1, 0);
    // Needs the flags and the record above, since partyList is read here to hand the party to the
    // battle.
    game::BattlePartyManager::setPartyDataEntryLimit(TowerDataSet::partyList(), game::ZUtil::EntryLimit{});
    // Checks each link a start depends on: five guardians in the tower party, the same number
    // taken over by the battle party manager, and at least one monster stat entry for floor 1.
    return TowerDataSet::partyList().size() == 5 && game::BattlePartyManager::totalGuardianList.size() == 5 &&
           !game::StatManager::getTowerMonsterStatInfoList(1).empty();
}

void BM_TowerFloorBattleFor60sAtTheFrameStep(benchmark::State& state) {
    bench_lane::Scene scene;
    if (*scene.error()) {
        state.SkipWithError(scene.error());
        return;
    }
    // The scene has to stand first, because towerLane picks its guardians and monsters out of the
    // data sets by the lane's name prefixes.
    if (!towerLane()) {
        state.SkipWithError("the tower floor or party did not form");
        return;
    }
    // 3,600 steps of 1/60 s make the 60 s reported below.
    constexpr int kFrames = 60 * 60;
    size_t allies = 0, enemies = 0;
    for (auto _ : state) {
        // Each pass starts floor 1 anew, and the start is part of the measured time.
        if (!game::GameMain::instance->startPyramid(1)) {
            state.SkipWithError("the tower battle did not start");
            break;
        }
        for (int f = 0; f < kFrames; ++f) platform::FrameLoop::step(bench_lane::kStep);
        // Reading the unit lists is not timed; the values left after the loop are those of the
        // last pass.
        state.PauseTiming();
        auto& units = bench_lane::units();
        allies = units.allyParty.unitList.size();
        enemies = units.enemyParty.unitList.size();
        state.ResumeTiming();
    }
    state.counters["battle_seconds"] = 60;
    state.counters["ally_units"] = static_cast<double>(allies);
    state.counters["enemy_units"] = static_cast<double>(enemies);
    // Battle seconds over measured seconds: a pass that takes 50 ms gives 60 / 0.05 = 1,200.
    state.counters["speed_over_real_time"] =
        benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TowerFloorBattleFor60sAtTheFrameStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

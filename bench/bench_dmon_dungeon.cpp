// One running dmon dungeon battle frame with 5 guardians, 10 monsters and projectiles in flight, against the
// idle game-scene frame of the same run (target: under 20 µs above it).
#include <benchmark/benchmark.h>

#include "support/BattleLane.h"
#include "arena/TowerDataSet.h"
#include "battle/BattlePartyManager.h"
#include "dmons/DmonDataSet.h"

namespace {

constexpr int kDmonBenchDifficulty = 1;
constexpr int kDmonBenchStage = 1;

// The lane's ten monsters as a dmon dungeon floor without bans, and the lane's five guardians as its party.
void dmonDungeonFloor() {
    for (const auto& [type, row] : game::StoryDataSet::story_enemy_stat_data_model_dict)
        game::TowerDataSet::tower_enemy_stat_data_model_dict[type] = row;
    auto floor = std::make_shared<game::DmonDungeonModel>();
    floor->difficulty = kDmonBenchDifficulty;
    floor->stage = kDmonBenchStage;
    floor->monster_pool_id = "bench_pool";
    floor->init_monster_appear_count = "10";
    floor->dmon_type = "None";
    game::DmonDataSet::dmon_dungeon_model_dict[kDmonBenchDifficulty][kDmonBenchStage] = floor;
    game::BattlePartyManager::GuardianList party;
    for (int i = 1; i <= 5; ++i)
        party.push_back(game::GuardianDataSet::guardian_dict["bench_g" + std::to_string(i)]);
    game::BattlePartyManager::setPartyDataEntryLimit(party, floor->entry_limit);
}

bool startDmonDungeon() {
    if (!game::GameMain::instance->startDmonDungeon(kDmonBenchDifficulty, kDmonBenchStage)) return false;
    return platform::FrameLoop::runUntil(
        [] {
            auto& units = bench_lane::units();
            return units.allyParty.liveUnitCount() >= 5 && units.enemyParty.unitList.size() >= 10;
        },
        2000);
}

void BM_DmonDungeonFrame(benchmark::State& state, bool battle) {
    bench_lane::Scene scene;
    if (*scene.error()) {
        state.SkipWithError(scene.error());
        return;
    }
    dmonDungeonFloor();
    if (battle && !startDmonDungeon()) {
        state.SkipWithError("the dmon dungeon battle did not fill");
        return;
    }
    int frames = 0;
    double shots = 0;
    for (auto _ : state) {
        platform::FrameLoop::step(bench_lane::kStep);
        if (!battle) continue;
        shots += static_cast<double>(bench_lane::shotsInFlight());
        // The same line-up all along: a fresh battle well before the monsters thin out.
        if (++frames % 1200 == 0) {
            state.PauseTiming();
            startDmonDungeon();
            state.ResumeTiming();
        }
    }
    if (battle) {
        auto& units = bench_lane::units();
        state.counters["ally_units"] = static_cast<double>(units.allyParty.liveUnitCount());
        state.counters["enemy_units"] = static_cast<double>(units.enemyParty.liveUnitCount());
        state.counters["shots_in_flight"] = frames ? shots / frames : 0;
        state.counters["dmon_mode"] =
            game::GameMain::instance->game_mode == game::GameMain::GAME_MODE::DMON_DUNGEON ? 1 : 0;
    }
}

void BM_IdleGameSceneFrameBeforeDmonDungeon(benchmark::State& state) {
    BM_DmonDungeonFrame(state, false);
}
void BM_DmonDungeonFrame5Guardians10Monsters(benchmark::State& state) {
    BM_DmonDungeonFrame(state, true);
}
BENCHMARK(BM_IdleGameSceneFrameBeforeDmonDungeon);
BENCHMARK(BM_DmonDungeonFrame5Guardians10Monsters);

}  // namespace

BENCHMARK_MAIN();

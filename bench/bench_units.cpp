// One running story battle frame with 5 guardians, the hero, the portal, 10 monsters and projectiles in
// flight, against the idle game-scene frame of the same run (target: under 20 µs above it).
#include <benchmark/benchmark.h>

#include "support/BattleLane.h"

namespace {

void BM_Frame(benchmark::State& state, bool battle) {
    bench_lane::Scene scene;
    if (*scene.error()) {
        state.SkipWithError(scene.error());
        return;
    }
    if (battle && !bench_lane::startStage(true)) {
        state.SkipWithError("the lane did not fill");
        return;
    }
    int frames = 0;
    double shots = 0;
    for (auto _ : state) {
        platform::FrameLoop::step(bench_lane::kStep);
        if (!battle) continue;
        shots += static_cast<double>(bench_lane::shotsInFlight());  // a few nanoseconds
        // Keep the same line-up on the lane: a fresh battle well before the monsters thin out.
        if (++frames % 1200 == 0) {
            state.PauseTiming();
            bench_lane::startStage(true);
            state.ResumeTiming();
        }
    }
    if (battle) {
        auto& units = bench_lane::units();
        state.counters["ally_units"] = static_cast<double>(units.allyParty.liveUnitCount());
        state.counters["enemy_units"] = static_cast<double>(units.enemyParty.liveUnitCount());
        state.counters["shots_in_flight"] = frames ? shots / frames : 0;
    }
}

void BM_IdleGameSceneFrame(benchmark::State& state) {
    BM_Frame(state, false);
}
void BM_BattleFrame5Guardians10Monsters(benchmark::State& state) {
    BM_Frame(state, true);
}
BENCHMARK(BM_IdleGameSceneFrame);
BENCHMARK(BM_BattleFrame5Guardians10Monsters);

}  // namespace

BENCHMARK_MAIN();

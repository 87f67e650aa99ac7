// A 30 s story battle at the 1/60 s step, from its start: units entering, fighting, projectiles, falls
// (target: at least 1,500 times faster than real time on one core, under 20 ms a battle).
#include <benchmark/benchmark.h>

#include "support/BattleLane.h"

namespace {

constexpr int kFrames = 30 * 60;

void BM_StoryBattle30s(benchmark::State& state) {
    bench_lane::Scene scene;
    if (*scene.error()) {
        state.SkipWithError(scene.error());
        return;
    }
    int ended = 0;
    for (auto _ : state) {
        if (!bench_lane::startStage(false)) {
            state.SkipWithError("the stage did not start");
            return;
        }
        const int won = game::UnitManager::stagesCleared, lost = game::UnitManager::stagesLost;
        for (int i = 0; i < kFrames; ++i) platform::FrameLoop::step(bench_lane::kStep);
        if (game::UnitManager::stagesCleared != won || game::UnitManager::stagesLost != lost) ++ended;
    }
    // Each iteration is 30 s of game time: the factor is how much faster than real time it runs.
    state.counters["x_real_time"] =
        benchmark::Counter(30.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["ended_early"] = ended;
    state.counters["enemy_standing"] = bench_lane::units().enemyParty.liveUnitCount();
}
BENCHMARK(BM_StoryBattle30s)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

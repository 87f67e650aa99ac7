// One idle frame of the game scene (no battle running): the whole frame-loop step with the scene
// root's per-frame work, its managers, the one-second tick, the stage state's timer and the play-time
// save every ten seconds. Counts the heap allocations of the measured frames (allocs_per_frame); with
// BENCH_TRACE_ALLOCS set, prints a stack trace of each one to stderr.
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "support/DataFolder.h"
#include "platform/DataDir.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "shell/game/GameMain.h"
#include "support/CountingNew.h"
#include "support/GameSceneDriver.h"

namespace fs = std::filesystem;

namespace {

void traceAllocation(std::size_t) {
    static thread_local bool inside = false;
    if (inside) return;
    inside = true;
    void* frames[32];
    const int n = backtrace(frames, 32);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    (void)!write(STDERR_FILENO, "--\n", 3);
    inside = false;
}

void BM_GameSceneIdleFrame(benchmark::State& state) {
    platform::setLogEcho(false);
    const fs::path dir = fs::temp_directory_path() / ("bench-gamemain-" + std::to_string(getpid()));
    fs::remove_all(dir);
    platform::DataDir::set(dir);
    {
        auto scene = std::make_unique<testing_support::GameSceneDriver>(5);
        if (!scene->boot()) {
            state.SkipWithError("the game scene did not boot");
            return;
        }
        // The battlefield between battles: nothing runs on it.
        game::GameMain::isRun = false;
        // Warm: the first play-time save and a few seconds of ticks.
        for (int i = 0; i < 60 * 11; ++i) platform::FrameLoop::step(1.0 / 60.0);
        if (std::getenv("BENCH_TRACE_ALLOCS")) testing_support::allocationWatch() = traceAllocation;
        const std::size_t before = testing_support::allocationCount();
        for (auto _ : state) platform::FrameLoop::step(1.0 / 60.0);
        const std::size_t made = testing_support::allocationCount() - before;
        testing_support::allocationWatch() = nullptr;
        state.counters["game_time_s"] = game::GameMain::game_time;
        state.counters["allocs"] = static_cast<double>(made);
        state.counters["allocs_per_frame"] =
            static_cast<double>(made) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    }
    testing_support::removeDataFolder(dir);
}
BENCHMARK(BM_GameSceneIdleFrame);

// The frame count the target names, as one measured run.
BENCHMARK(BM_GameSceneIdleFrame)->Name("BM_GameSceneIdleFrame/10000_frames")->Iterations(10000);

}  // namespace

BENCHMARK_MAIN();

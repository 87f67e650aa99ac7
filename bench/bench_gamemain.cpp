// One idle frame of the game scene (no battle running): the whole frame-loop step with the scene
// root's per-frame work, its managers, the one-second tick and the stage state's timer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/DataDir.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "shell/game/GameMain.h"
#include "support/GameSceneDriver.h"

namespace fs = std::filesystem;

namespace {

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
        for (auto _ : state) platform::FrameLoop::step(1.0 / 60.0);
        state.counters["game_time_s"] = game::GameMain::game_time;
    }
    platform::resetAll();
    fs::remove_all(dir);
}
BENCHMARK(BM_GameSceneIdleFrame);

}  // namespace

BENCHMARK_MAIN();

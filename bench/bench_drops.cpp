// The drop icons' share of a frame with 100 icons in flight, in the booted game scene.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/DropItemManager.h"
#include "battle/stage/DropItemObject.h"
#include "support/DataFolder.h"
#include "platform/DataDir.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "shell/game/GameMain.h"
#include "support/GameSceneDriver.h"

namespace fs = std::filesystem;

namespace {

constexpr int kIcons = 100;
constexpr double kFrame = 1.0 / 60.0;

// Tops the icons in flight up to kIcons. They start far out, so most of a run is spent flying home.
void launch() {
    const int missing = kIcons - static_cast<int>(game::DropItemManager::dropObjPool.usingList.size());
    if (missing > 0)
        game::DropItemManager::setDropItem(game::Reward::Type::flask, {400.0, 0.5, 0}, missing, nullptr,
                                           false, 1);
}

void BM_DropFrame100Icons(benchmark::State& state) {
    platform::setLogEcho(false);
    const fs::path dir = fs::temp_directory_path() / ("bench-drops-" + std::to_string(getpid()));
    fs::remove_all(dir);
    platform::DataDir::set(dir);
    {
        auto scene = std::make_unique<testing_support::GameSceneDriver>(3);
        if (!scene->boot()) {
            state.SkipWithError("the game scene did not boot");
            return;
        }
        game::GameMain::isRun = false;
        platform::FrameLoop::step(kFrame);  // the frame time every update below steps by
        launch();
        int frames = 0;
        for (auto _ : state) {
            game::GameMain::game_time += kFrame;
            game::DropItemManager::update();
            if (++frames % 1000 == 0) {
                state.PauseTiming();
                launch();
                state.ResumeTiming();
            }
        }
        state.counters["in_flight"] =
            static_cast<double>(game::DropItemManager::dropObjPool.usingList.size());
    }
    testing_support::removeDataFolder(dir);
}
BENCHMARK(BM_DropFrame100Icons);

}  // namespace

BENCHMARK_MAIN();

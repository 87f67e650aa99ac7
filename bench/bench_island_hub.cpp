// The research island hub: one frame of the shown hub with ten clouds drifting (the spawner stopped).
#include <benchmark/benchmark.h>

#include <cmath>

#include "ScreenBench.h"

#include "inventions/InventionUI.h"
#include "platform/Engine.h"
#include "shell/ui/UIManager.h"

namespace {

using game::UI;
using game::UIManager;

void BM_IslandHubFrameWithTenClouds(benchmark::State& state) {
    bench_screens::Screens screens("bench-island-hub", bench_screens::Canvas::Made::every);
    bench_screens::signIn();
    platform::Random::seed(3);
    UIManager::load(UI::Type::invention);
    auto* hub = dynamic_cast<game::InventionUI*>(UIManager::getUI(UI::Type::invention));
    if (!hub) {
        state.SkipWithError("no island hub");
        return;
    }
    // Clouds kept drifting until ten are on screen.
    for (int frame = 0; frame < 60 * 120 && hub->cloudList.size() < 10; ++frame) {
        for (auto* cloud : hub->cloudList) cloud->moveTime = 1e6f;
        platform::FrameLoop::step(1.0 / 60);
    }
    if (hub->cloudList.size() < 10) {
        state.SkipWithError("fewer than ten clouds");
        return;
    }
    for (auto* cloud : hub->cloudList) cloud->moveTime = 1e6f;
    // The spawner stops here so that the ten stay ten; the clouds drift on their own routines.
    hub->stopAllRoutines();
    game::CloudUI* first = hub->cloudList.front();
    const float x0 = first->localPosition().x;
    for (auto _ : state) platform::FrameLoop::step(1.0 / 60);
    state.counters["clouds"] = static_cast<double>(hub->cloudList.size());
    // Units the first cloud drifted per frame (50 / 60 while it moves).
    state.counters["drift"] = std::abs(first->localPosition().x - x0) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IslandHubFrameWithTenClouds)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

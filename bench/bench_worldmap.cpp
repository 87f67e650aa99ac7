// The hub screens: the hero placed for every stage index, one frame of the shown world map with its
// clouds, and reopening the attendance popup on a month of 31 days.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ScreenBench.h"

#include "hub/DailyBonusPopup.h"
#include "hub/EtcDataSet.h"
#include "hub/WorldMapUI.h"
#include "platform/Engine.h"
#include "shell/ui/UIManager.h"

namespace {

using game::UI;
using game::UIManager;

// Every screen made and the player signed in.
struct WorldMapCanvas : bench_screens::Screens {
    // The base class is constructed before this body runs, so the screens exist by the time the
    // player signs in.
    WorldMapCanvas() : Screens("bench-worldmap", bench_screens::Canvas::Made::every) { bench_screens::signIn(); }
};

// One frame runs between the load and the look-up. The cast gives null when the UI registered for
// this type is absent or of another class, so a caller has to check the result before using it.
game::WorldMapUI* openMap() {
    UIManager::load(UI::Type::worldmap, game::WorldMapUI::makeParam(true, true, true, true, true, true));
    platform::FrameLoop::runFrames(1);
    return dynamic_cast<game::WorldMapUI*>(UIManager::getUI(UI::Type::worldmap));
}

void BM_PlaceHeroForEveryStage(benchmark::State& state) {
    WorldMapCanvas canvas;
    auto* map = openMap();
    if (!map) {
        state.SkipWithError("no world map");
        return;
    }
    for (auto _ : state) {
        // One iteration is the whole sweep of indices 0 to 2499, so the reported time is for 2500
        // placements, not for one.
        for (int s = 0; s < 2500; ++s) map->placeFor(s);
        benchmark::DoNotOptimize(map->currentMoveObj);
    }
}
BENCHMARK(BM_PlaceHeroForEveryStage)->Unit(benchmark::kMillisecond);

void BM_WorldMapFrameWithClouds(benchmark::State& state) {
    WorldMapCanvas canvas;
    // Seeded before the map opens, so that random draws made while opening and warming up start
    // from the same state on each run.
    platform::Random::seed(3);
    auto* map = openMap();
    if (!map) {
        state.SkipWithError("no world map");
        return;
    }
    // These 480 frames run before the timed loop and so are not part of the result.
    platform::FrameLoop::runFrames(60 * 8);  // the spawner has made clouds
    for (auto _ : state) platform::FrameLoop::step(1.0 / 60);
    // Read once after the loop: the number of clouds at the end of the run, not an average over
    // the frames.
    state.counters["clouds"] = static_cast<double>(map->cloudList.size());
}
BENCHMARK(BM_WorldMapFrameWithClouds)->Unit(benchmark::kMicrosecond);

void BM_ReopenAttendanceOf31Days(benchmark::State& state) {
    WorldMapCanvas canvas;
    nlohmann::json days = nlohmann::json::array();
    for (int d = 1; d <= 31; ++d)
        days.push_back({{"day", d},
                        {"received", d <= 12},
                        {"show", false},
                        {"reward", {{"reward_type", "crystal"}, {"count", 10}, {"piece_id", 0}}},
                        {"reward_count", 10 * d}});
    // The page is set once, outside the timing, and days lives until the function returns, so its
    // address stays valid for the whole loop.
    game::EtcDataSet::setAttendPage(0, &days, nullptr, false);
    for (auto _ : state) {
        // Opening and closing are timed together, with no frame run in between.
        UIManager::load(UI::Type::daily_bonus, game::DailyBonusPopup::makeParam(false));
        UIManager::unload(UI::Type::daily_bonus);
    }
}
BENCHMARK(BM_ReopenAttendanceOf31Days)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

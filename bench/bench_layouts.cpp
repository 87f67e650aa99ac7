// Layouts: every screen and slot layout of the catalog read and checked as a start reads them (templates
// read once per start), and further instances of the dungeon screen (the largest file) built from its
// read layout.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/AssetCatalog.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "platform/ui/Layout.h"
#include "GamePaths.h"

namespace {

namespace fs = std::filesystem;
using platform::ui::Layout;

// The keys of every layout file under assets/ui.
std::vector<std::string> uiLayoutKeys() {
    const fs::path root = GAME_ASSETS_DIR;
    std::vector<std::string> keys;
    for (const auto& entry : fs::recursive_directory_iterator(root / "ui"))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            keys.push_back(fs::relative(entry.path(), root).replace_extension().generic_string());
    return keys;
}

void freshCatalog() {
    platform::resetAll();
    platform::setLogEcho(false);
    platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
}

void BM_ReadEveryUiLayout(benchmark::State& state) {
    const auto keys = uiLayoutKeys();
    for (auto _ : state) {
        state.PauseTiming();
        freshCatalog();
        std::vector<std::shared_ptr<const Layout>> read;
        read.reserve(keys.size());
        state.ResumeTiming();
        for (const auto& key : keys) read.push_back(Layout::load(key));
        benchmark::DoNotOptimize(read.data());
        state.PauseTiming();
        read.clear();
        state.ResumeTiming();
    }
    state.counters["layouts"] = static_cast<double>(keys.size());
    platform::resetAll();
}
BENCHMARK(BM_ReadEveryUiLayout)->Unit(benchmark::kMillisecond);

void BM_BuildDungeonScreen(benchmark::State& state) {
    freshCatalog();
    auto layout = Layout::load("ui/Dungeon/UI-DungeonMain");
    if (!layout) {
        state.SkipWithError("the dungeon screen's layout was not read");
        return;
    }
    layout->instantiate();  // the checking build
    for (auto _ : state) {
        auto tree = layout->instantiate();
        benchmark::DoNotOptimize(tree.get());
        state.PauseTiming();
        tree->destroy();
        tree.reset();
        state.ResumeTiming();
    }
    layout.reset();
    platform::resetAll();
}
BENCHMARK(BM_BuildDungeonScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

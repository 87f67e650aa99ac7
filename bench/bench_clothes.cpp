// Clothes: a table load of 1,000 clothes and 200 collections, the looks of a guardian with 30
// clothes, the wardrobe opened on 30 looks, and the clothes stat rebuild of 300 owned clothes.
#include <benchmark/benchmark.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "ClothesSet.h"
#include "ScreenBench.h"
#include "platform/Reset.h"
#include "recruit/ClothesInfo.h"
#include "recruit/GuardianClothesDataSet.h"
#include "recruit/GuardianClothesPopup.h"
#include "stats/StatManager.h"

namespace {

using nlohmann::json;
using DS = game::GuardianClothesDataSet;

// A table set of `clothes` rows over four sample guardians (Mars has the first `marsClothes` alone).
json clothesSet(int clothes, int collections, int marsClothes) {
    const char* types[] = {"Sasquatch", "Fatality", "Nova"};
    return bench_support::clothesTables(clothes, collections, [&](int i, json& row) {
        row["guardian_type"] = i < marsClothes ? "Mars" : types[i % 3];
        row["is_event"] = i % 50 == 0;
    });
}

using bench_support::loadSampleGuardians;
using bench_support::ownClothes;

// The player, the sample guardians and 120 clothes in 10 collections, Mars with the first marsClothes,
// two copies of each owned; false, the run skipped, when they did not load.
bool marsLooksSample(benchmark::State& state, int marsClothes) {
    bench_screens::signIn();
    if (!loadSampleGuardians() || !DS::initModel(clothesSet(120, 10, marsClothes))) {
        state.SkipWithError("sample not loaded");
        return false;
    }
    ownClothes(2, 1000);
    return true;
}

void BM_ClothesTableLoad1000Clothes200Collections(benchmark::State& state) {
    platform::resetAll();
    bench_screens::quietLog();
    const json set = clothesSet(1000, 200, 0);
    for (auto _ : state) benchmark::DoNotOptimize(DS::initModel(set));
    state.SetLabel(std::to_string(DS::_clothesModelDic.size()) + " clothes, " +
                   std::to_string(DS::getCollectionKeys().size()) + " collections");
}
BENCHMARK(BM_ClothesTableLoad1000Clothes200Collections)->Unit(benchmark::kMillisecond);

void BM_ClothesInfoList30Clothes(benchmark::State& state) {
    platform::resetAll();
    bench_screens::quietLog();
    if (!marsLooksSample(state, 30)) return;
    for (auto _ : state) benchmark::DoNotOptimize(game::ClothesInfo::getClothesInfoList("Mars"));
    state.SetLabel(std::to_string(game::ClothesInfo::getClothesInfoList("Mars").size()) + " looks");
}
BENCHMARK(BM_ClothesInfoList30Clothes)->Unit(benchmark::kMicrosecond);

void BM_WardrobeOpenWith30Looks(benchmark::State& state) {
    platform::resetAll();
    bench_screens::Screens screens("bench-clothes", bench_screens::Canvas::Made::every);
    if (!marsLooksSample(state, 27)) return;
    const auto param = game::GuardianClothesPopup::makeParam("Mars", 0);
    for (auto _ : state) {
        game::UIManager::load(game::UI::Type::clothes, param);
        platform::FrameLoop::runFrames(1);
        game::UIManager::unload(game::UI::Type::clothes);
    }
    auto* popup = dynamic_cast<game::GuardianClothesPopup*>(game::UIManager::getUI(game::UI::Type::clothes));
    state.SetLabel(popup ? std::to_string(popup->_clothesInfoList.size()) + " looks" : "not opened");
}
BENCHMARK(BM_WardrobeOpenWith30Looks)->Unit(benchmark::kMillisecond);

void BM_ClothesStatRebuild300Owned(benchmark::State& state) {
    platform::resetAll();
    bench_screens::quietLog();
    bench_screens::signIn();
    if (!DS::initModel(clothesSet(1000, 200, 0))) {
        state.SkipWithError("table not loaded");
        return;
    }
    ownClothes(3, 300);
    game::StatManager::procAll();
    for (auto _ : state) game::StatManager::updateGuardianClothes(nullptr);
    state.SetLabel(std::to_string(DS::getHaveClothesCount()) + " owned");
}
BENCHMARK(BM_ClothesStatRebuild300Owned)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

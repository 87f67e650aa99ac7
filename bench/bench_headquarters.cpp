// Benchmarks of the mine economy and of a frame of the shown mine room.
#include <benchmark/benchmark.h>

#include <cctype>
#include <memory>
#include <string>

#include "core/time/TickTimeControl.h"
#include "headquarters/CommandCenterDataSet.h"
#include "headquarters/scene/CommandCenterManager.h"
#include "headquarters/scene/MineManager.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "platform/Skeleton.h"
#include "shell/assets/ResourceManager.h"
#include "player/PlayerDataSet.h"

namespace {

using namespace game;

// n miners of which the first hired ones are at level 10.
void setUpMine(int n, int hired) {
    // The reset comes before anything is stored, so each benchmark starts from its own player and
    // miners and not from those of the one run before it.
    platform::resetAll();
    // A fixed clock keeps the wall time of the run from influencing the results.
    platform::Clock::setFixed(1'700'000'000);
    PlayerDataSet::player = std::make_shared<Player>();
    PlayerDataSet::player->id = 9;
    for (int i = 0; i < n; ++i) {
        // The first type is "Coin" and the others are "M1", "M2" and so on, so a type such as
        // "M17" exists only when n is at least 18.
        const std::string type = i == 0 ? "Coin" : "M" + std::to_string(i);
        auto row = std::make_shared<MineModel>();
        row->worker_type = type;
        row->init_hire_cost = BigDouble(5.0);
        row->init_collect_amount = BigDouble(2.0);
        CommandCenterDataSet::mine_model_dict[type] = row;
        auto m = std::make_shared<MineWorker>();
        m->worker_type = type;
        m->index = i;
        CommandCenterDataSet::setMineWorker(m);
        // Workers at index hired and above stay at level 0: setUpMine(6, 0) leaves all six there,
        // setUpMine(6, 6) puts all six at 10.
        m->set_level(i < hired ? 10 : 0);
    }
}

void BM_MinerLevelupCost(benchmark::State& state) {
    setUpMine(6, 6);
    const auto m = CommandCenterDataSet::getMineWorkerByIdx(2);
    int n = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CommandCenterDataSet::getMinerLevelupCost(*m, n, 10));
        // Runs n through 1 to 90 and back to 1, so successive calls ask for different numbers of
        // levels.
        n = n % 90 + 1;
    }
}
BENCHMARK(BM_MinerLevelupCost);

void BM_MinerMaxLevelupMultRich(benchmark::State& state) {
    // No miner has a level yet, so the search for the largest affordable number of levels starts
    // from level 0.
    setUpMine(6, 0);
    const auto m = CommandCenterDataSet::getMineWorkerByIdx(3);
    const BigDouble gold(1.0, 60);
    for (auto _ : state) benchmark::DoNotOptimize(CommandCenterDataSet::getMinerMaxLevelupMult(*m, gold));
}
BENCHMARK(BM_MinerMaxLevelupMultRich);

void BM_WorkforceCached(benchmark::State& state) {
    setUpMine(30, 30);
    // Called once ahead of the loop to keep the cost of a first calculation out of the timing.
    CommandCenterDataSet::getWorkforce();
    for (auto _ : state) benchmark::DoNotOptimize(CommandCenterDataSet::getWorkforce());
}
BENCHMARK(BM_WorkforceCached);

void BM_RefreshWorkforceMiner(benchmark::State& state) {
    setUpMine(30, 30);
    CommandCenterDataSet::getWorkforce();
    // Needs the 30 miners set up above, whose types run up to "M29". The string is built once, so
    // its construction is not measured.
    const std::string type = "M17";
    for (auto _ : state) {
        CommandCenterDataSet::refreshWorkforceMiner(type);
        // The refresh is called for its effect on this shared total, so the total is what gets
        // read.
        benchmark::DoNotOptimize(CommandCenterDataSet::curWorkforce);
    }
}
BENCHMARK(BM_RefreshWorkforceMiner);

// A frame of the headquarters scene with 14 miners at work; shown (1) or hidden (0).
void BM_MineRoomFrame(benchmark::State& state) {
    // Echoing log lines would add output time to the frames.
    platform::setLogEcho(false);
    setUpMine(14, 14);
    // Every miner wears a small skeleton with the three animations it plays.
    const auto skeleton = platform::SkeletonData::fromJson(
        R"({"name": "m_SkeletonData", "skins": ["normal"], "animations": [{"name": "idle", "duration": 1.0, "loop": true},
            {"name": "move", "duration": 0.8, "loop": true}, {"name": "attack", "duration": 0.6, "loop": true}],
            "bones": [{"name": "root", "x": 0, "y": 0}]})",
        "m_SkeletonData");
    for (const auto& [type, m] : CommandCenterDataSet::mine_worker_dict) {
        std::string key = type + "_SkeletonData";
        // The whole key is lowered, suffix included: "M3" becomes "m3_skeletondata". The cast to
        // unsigned char is needed because std::tolower is undefined for negative values.
        for (auto& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        ResourceManager::loadedUnitSpine.put(key, skeleton);
    }
    // The scene must be registered before it is loaded by name, and the manager's instance is
    // fetched only after the load has run this builder.
    platform::Scenes::registerScene("HqBench", [](platform::GameObject& r) {
        r.addChild("Tick")->addComponent<TickTimeControl>();
        CommandCenterManager::create(r);
    });
    platform::Scenes::loadSingle("HqBench");
    auto* cc = CommandCenterManager::instance;
    // Both variants build the same scene and differ only in this call, so the gap between their
    // times is the cost of showing the mine.
    if (state.range(0)) cc->loadMine();
    // 600 steps of 1/60 second are ten seconds of game time, run before measuring.
    for (int i = 0; i < 600; ++i) platform::FrameLoop::step(1.0 / 60);  // everyone in, digging under way
    for (auto _ : state) platform::FrameLoop::step(1.0 / 60);
    state.counters["figures"] = static_cast<double>(cc->mineManager->minerObjDic.size());
}
BENCHMARK(BM_MineRoomFrame)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();

// Building the two sides of a 10-against-10 treasure-island replay in the booted game scene, after a
// warm-up build, from the pooled replay units: two line-ups alternate so that every unit changes its
// skeleton, as between two fights.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "ReplayUnits.h"
#include "battle/BattlePartyManager.h"
#include "battle/replay/ContentBattleManager.h"
#include "battle/replay/ContentBattleObjManager.h"
#include "battle/units/UnitObject.h"
#include "battle/UnitManager.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianModel.h"
#include "support/DataFolder.h"
#include "platform/DataDir.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/Skeleton.h"
#include "shell/assets/ResourceManager.h"
#include "shell/game/GameMain.h"
#include "support/GameSceneDriver.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string>& kReplayUnitTypes = bench_support::kReplayTypes;

using bench_support::addGuardianRow;
using bench_support::addSkeleton;

// Takes ten types in a row from the shared list, going round to its start when the end is reached.
// Starting points 0 and 10 give line-ups without a common type as long as the list holds at least
// 20 different types. Clothes alternate between 0 and 1000001, five units each.
std::vector<game::BattleGuardianInfo> lineUp(size_t from) {
    std::vector<game::BattleGuardianInfo> out;
    for (size_t i = 0; i < 10; ++i) {
        game::BattleGuardianInfo info;
        info.guardianType = kReplayUnitTypes[(from + i) % kReplayUnitTypes.size()];
        info.clothesId = static_cast<int>(i % 2) * 1000001;
        out.push_back(info);
    }
    return out;
}

// Adds up both queues of both pools, so a unit that only moves from one queue to the other leaves
// the sum unchanged. A rise means that a unit was added.
size_t pooled() {
    auto& p = game::ContentBattleObjManager::playerUnitPool;
    auto& e = game::ContentBattleObjManager::enemyUnitPool;
    return p.entryQueue.size() + p.usingQueue.size() + e.entryQueue.size() + e.usingQueue.size();
}

void BM_BuildReplay10v10(benchmark::State& state) {
    platform::setLogEcho(false);
    // The process number in the name gives benchmarks running at the same time a folder each.
    // Removing it first clears what an earlier process with the same number may have left.
    const fs::path dir = fs::temp_directory_path() / ("bench-replay-" + std::to_string(getpid()));
    fs::remove_all(dir);
    platform::DataDir::set(dir);
    {
        // The scene lives in a block of its own, so it is destroyed before its data folder is
        // removed at the end.
        auto scene = std::make_unique<testing_support::GameSceneDriver>(5);
        game::UnitManager::factory = game::UnitManager::engineFactory;
        if (!scene->boot()) {
            state.SkipWithError("the game scene did not boot");
            return;
        }
        game::GameMain::isRun = false;
        // Each type gets its guardian row and its skeleton before the first build, since the
        // line-ups refer to units by type alone.
        for (size_t i = 0; i < kReplayUnitTypes.size(); ++i) {
            addGuardianRow(kReplayUnitTypes[i], i % 3 == 0);
            addSkeleton(kReplayUnitTypes[i]);
        }
        auto holder = platform::Scenes::root("Game")->addChild("bench_replay");
        auto* manager = holder->addComponent<game::ContentBattleManager>();
        manager->init();
        const auto a = lineUp(0), b = lineUp(10);
        // Warm-up: both line-ups once, so the pools hold their units.
        manager->buildPlayerUnits(a, 2.36f);
        manager->buildEnemyUnits(b, 2.36f);
        // The sides swap line-ups, so each side has built both of them before timing starts. The
        // warm-up ends with b for the player and a for the enemy.
        manager->buildPlayerUnits(b, 2.36f);
        manager->buildEnemyUnits(a, 2.36f);
        // Counted after the warm-up, so the units made there do not appear in the new_units
        // counter, which is 0 when the timed builds add none to the pools.
        const size_t made = pooled();
        bool flip = false;
        for (auto _ : state) {
            // The first timed pass gives a to the player and b to the enemy, the reverse of how
            // the warm-up ended, so even that pass changes every unit's type.
            manager->buildPlayerUnits(flip ? b : a, 2.36f);
            manager->buildEnemyUnits(flip ? a : b, 2.36f);
            flip = !flip;
        }
        state.counters["new_units"] = static_cast<double>(pooled() - made);
        state.counters["player_units"] = static_cast<double>(manager->playerParty.unitList.size());
        state.counters["enemy_units"] = static_cast<double>(manager->enemyParty.unitList.size());
        // Counts the player units that really carry skeleton data. Without it, a build that left
        // the figures empty would only look fast.
        size_t withSkeleton = 0;
        for (auto* u : manager->playerParty.unitList)
            if (u->sa && u->sa->skeletonDataAsset) ++withSkeleton;
        state.counters["player_skeletons"] = static_cast<double>(withSkeleton);
    }
    testing_support::removeDataFolder(dir);
}
BENCHMARK(BM_BuildReplay10v10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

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

// Guardian types whose skeletons are in the asset catalog.
const std::vector<std::string> kTypes = {"BlackKnight", "Ambitus",  "ArchDemon", "ArcaneGolem", "Consecro",
                                         "DogLeader",   "Fatality", "Gogondo",   "Huntsman",    "Jigsaw",
                                         "Jupiter",     "Mars",     "Oculy",     "RedDrake",    "Sasquatch",
                                         "Shark",       "Strength", "Venus",     "Eq",          "Bartender"};

void addGuardianRow(const std::string& type, bool ranged) {
    auto m = std::make_shared<game::GuardianModel>();
    m->guardian_type = type;
    m->group = "Patch";
    m->attack_attribute = "P";
    m->move_type = "G";
    m->attack_type = "G/S";
    m->attack_speed = 1;
    m->attack_range = ranged ? 2.0f : 0.5f;
    m->move_speed = 0.3f;
    m->attack = 10;
    m->health = 100;
    m->shot_obj = "0";
    m->setData();
    game::GuardianDataSet::guardian_model_dict[type] = m;
}

// The type's skeleton from the asset folder, as the loading steps register it.
void addSkeleton(const std::string& type) {
    std::string key;
    for (char c : type) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    key += "_SkeletonData";
    std::ifstream in(std::string(GAME_ASSETS_DIR "/sd/").append(key).append(".json"));
    std::stringstream text;
    text << in.rdbuf();
    if (auto data = platform::SkeletonData::fromJson(text.str(), key))
        game::ResourceManager::loadedUnitSpine.put(key, data);
}

std::vector<game::BattleGuardianInfo> lineUp(size_t from) {
    std::vector<game::BattleGuardianInfo> out;
    for (size_t i = 0; i < 10; ++i) {
        game::BattleGuardianInfo info;
        info.guardianType = kTypes[(from + i) % kTypes.size()];
        info.clothesId = static_cast<int>(i % 2) * 1000001;
        out.push_back(info);
    }
    return out;
}

size_t pooled() {
    auto& p = game::ContentBattleObjManager::playerUnitPool;
    auto& e = game::ContentBattleObjManager::enemyUnitPool;
    return p.entryQueue.size() + p.usingQueue.size() + e.entryQueue.size() + e.usingQueue.size();
}

void BM_BuildReplay10v10(benchmark::State& state) {
    platform::setLogEcho(false);
    const fs::path dir = fs::temp_directory_path() / ("bench-replay-" + std::to_string(getpid()));
    fs::remove_all(dir);
    platform::DataDir::set(dir);
    {
        auto scene = std::make_unique<testing_support::GameSceneDriver>(5);
        game::UnitManager::factory = game::UnitManager::engineFactory;
        if (!scene->boot()) {
            state.SkipWithError("the game scene did not boot");
            return;
        }
        game::GameMain::isRun = false;
        for (size_t i = 0; i < kTypes.size(); ++i) {
            addGuardianRow(kTypes[i], i % 3 == 0);
            addSkeleton(kTypes[i]);
        }
        auto holder = platform::Scenes::root("Game")->addChild("bench_replay");
        auto* manager = holder->addComponent<game::ContentBattleManager>();
        manager->init();
        const auto a = lineUp(0), b = lineUp(10);
        // Warm-up: both line-ups once, so the pools hold their units.
        manager->buildPlayerUnits(a, 2.36f);
        manager->buildEnemyUnits(b, 2.36f);
        manager->buildPlayerUnits(b, 2.36f);
        manager->buildEnemyUnits(a, 2.36f);
        const size_t made = pooled();
        bool flip = false;
        for (auto _ : state) {
            manager->buildPlayerUnits(flip ? b : a, 2.36f);
            manager->buildEnemyUnits(flip ? a : b, 2.36f);
            flip = !flip;
        }
        state.counters["new_units"] = static_cast<double>(pooled() - made);
        state.counters["player_units"] = static_cast<double>(manager->playerParty.unitList.size());
        state.counters["enemy_units"] = static_cast<double>(manager->enemyParty.unitList.size());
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

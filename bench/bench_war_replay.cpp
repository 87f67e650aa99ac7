// The guild war's battle replay in the booted game scene: a log reply read into its records up to the
// first replay frame of a 10-against-10 fight from warm pools, and a replay frame with 20 walking units
// against the same frame with the 20 standing idle.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ReplayUnits.h"
#include "battle/UnitManager.h"
#include "battle/replay/ContentBattleMain.h"
#include "battle/replay/ContentBattleUnitObject.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianModel.h"
#include "guildwar/ForcefightBattleManager.h"
#include "guildwar/WarRecords.h"
#include "platform/AssetCatalog.h"
#include "platform/DataDir.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/LogSink.h"
#include "platform/Skeleton.h"
#include "platform/ui/Layout.h"
#include "shell/assets/ResourceManager.h"
#include "shell/game/GameMain.h"
#include "support/DataFolder.h"
#include "support/GameSceneDriver.h"
#include "GamePaths.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string>& kWarTypes = bench_support::kReplayTypes;

// The "battle_log" object of a log reply: ten guardians a side, three rounds.
std::string warLogReply(size_t from) {
    // Lists ten types from the given start, wrapping round at the end of kWarTypes. Positions 1,
    // 3, 5, 7 and 9 get the _1000001 suffix, so a side mixes plain and suffixed names.
    auto side = [&](size_t start) {
        std::string out = "[";
        for (size_t i = 0; i < 10; ++i) {
            if (i) out += ",";
            out += "\"" + kWarTypes[(start + i) % kWarTypes.size()] + (i % 2 ? "_1000001\"" : "\"");
        }
        return out + "]";
    };
    // Only the two line-ups depend on the argument: the left side starts at from and the right
    // side at from + 10. Attack, health and the names defeated in each round are fixed, so two
    // replies differ only in the units they call for.
    return R"({"guild1_id": 11, "guild2_id": 22, "guild1_legion": "Meca", "guild2_legion": "Magi",
        "battle_guardians1": )" + side(from) + R"(, "battle_guardians2": )" + side(from + 10) + R"(,
        "guild1_atk": 5200, "guild1_last_atk": 4800, "guild1_hp": 91000, "guild1_result_hp": 12000,
        "guild2_atk": 5100, "guild2_last_atk": 4700, "guild2_hp": 88000, "guild2_result_hp": 0,
        "is_critical": false, "atk_first_pos": 2, "round": 3, "win_pos": 1,
        "round1_defeat_guardians1": [], "round1_defeat_guardians2": ["Ambitus"],
        "round2_defeat_guardians1": ["Shark"], "round2_defeat_guardians2": [],
        "round3_defeat_guardians1": [], "round3_defeat_guardians2": ["Venus", "Eq"]})";
}

// The booted scene with the replay layout and the guardians, the replay manager in the war's mode.
struct WarReplayScene {
    // The process id in the name keeps benchmarks running at the same time from sharing a folder,
    // which matters because boot and the destructor both delete it.
    fs::path dir = fs::temp_directory_path() / ("bench-war-replay-" + std::to_string(getpid()));
    std::unique_ptr<testing_support::GameSceneDriver> scene;
    game::ForcefightBattleManager* ff = nullptr;

    // Works in a fixed order. The data folder is emptied and set before the driver is made, and
    // the unit factory is in place before the scene boots. Guardian rows and skeletons are added
    // before a replay asks for units. Returns false as soon as a step fails, and callers must then
    // not touch ff.
    bool boot() {
        platform::setLogEcho(false);
        fs::remove_all(dir);
        platform::DataDir::set(dir);
        scene = std::make_unique<testing_support::GameSceneDriver>(5);
        game::UnitManager::factory = game::UnitManager::engineFactory;
        if (!scene->boot()) return false;
        game::GameMain::isRun = false;
        for (const auto& type : kWarTypes) {
            bench_support::addGuardianRow(type);
            bench_support::addSkeleton(type);
        }
        platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
        auto layout = platform::ui::Layout::load("stage/ForceBattle");
        if (!layout) return false;
        // The layout is put under SCENE_KEY before root->load runs below, so the stage is already
        // in the cache when the replay is loaded.
        game::ResourceManager::loadedStagePrefab.put(game::ForcefightBattleManager::SCENE_KEY, layout);
        auto* root = platform::Scenes::root("Game")->addChild("ContentBattleMain")->addComponent<game::ContentBattleMain>();
        root->init();
        game::GameMain::instance->game_mode = game::GameMain::GAME_MODE::FORCE_FIGHT;
        root->load(game::ContentBattleMain::ContentBattleType::FORCE_FIGHT);
        ff = root->forcefight;
        // A manager without both teams counts as a failed boot, so a benchmark does not time an
        // incomplete replay.
        return ff && ff->playerTeam && ff->enemyTeam;
    }
    ~WarReplayScene() {
        // Reset by hand, because members are destroyed only after this body ends: otherwise the
        // folder would be removed while the scene was still alive. After a boot that failed early
        // the pointer may be empty, and reset then does nothing.
        scene.reset();
        testing_support::removeDataFolder(dir);
    }
};

void BM_WarLogReplyToFirstReplayFrame(benchmark::State& state) {
    platform::FrameLoop::setFixedStep(1.0 / 60);
    WarReplayScene s;
    if (!s.boot()) {
        state.SkipWithError("the game scene or the replay did not come up");
        return;
    }
    // The line-ups start five types apart, so swapping between the replies changes which type
    // stands at a given position instead of rebuilding the same fight.
    const std::string replies[2] = {warLogReply(0), warLogReply(5)};
    // Warm-up: both replies once, so the pools hold their units.
    for (const auto& text : replies) {
        game::WarBattleLog log;
        log.setdata(platform::json::Document(text).root());
        s.ff->clearUnits();
        s.ff->setBattleSetting(log);
        s.ff->forcefightStart(1);
        platform::FrameLoop::runFrames(1);
    }
    size_t flip = 0;
    for (auto _ : state) {
        // Clears the units of the previous pass first. This is done at the start and not at the
        // end, so the last fight is still standing when the unit counters are read after the loop.
        s.ff->clearUnits();
        platform::json::Document doc(replies[flip]);
        game::WarBattleLog log;
        log.setdata(doc.root());
        s.ff->setBattleSetting(log);
        s.ff->forcefightStart(1);
        platform::FrameLoop::runFrames(1);
        // Alternates the two replies; both were played once in the warm-up, so neither meets the
        // pools for the first time here.
        flip ^= 1;
    }
    state.counters["left_units"] = static_cast<double>(s.ff->playerParty.unitList.size());
    state.counters["right_units"] = static_cast<double>(s.ff->enemyParty.unitList.size());
}
BENCHMARK(BM_WarLogReplyToFirstReplayFrame)->Unit(benchmark::kMicrosecond);

// One frame of the scene with the 20 units walking (arg 1, their stops put out of reach) or idle (0).
void BM_WarReplayFrame(benchmark::State& state) {
    platform::FrameLoop::setFixedStep(1.0 / 60);
    WarReplayScene s;
    if (!s.boot()) {
        state.SkipWithError("the game scene or the replay did not come up");
        return;
    }
    const bool walking = state.range(0) == 1;
    game::WarBattleLog log;
    log.setdata(platform::json::Document(warLogReply(0)).root());
    s.ff->setBattleSetting(log);
    s.ff->forcefightStart(1);
    // The battle is started so that the units exist, then stopped, so that the loop below can put
    // them in the wanted state by hand.
    s.ff->stopBattle();
    int moving = 0;
    for (game::UnitParty* p : {&s.ff->playerParty, &s.ff->enemyParty}) {
        for (game::UnitObject* u : p->unitList) {
            auto* unit = dynamic_cast<game::ContentBattleUnitObject*>(u);
            if (!unit) continue;
            // The stop lies far to the right for the player's side and far to the left for the
            // other, so walking units do not arrive during the run. It is set in the idle case
            // too, which leaves movement as the only difference between the two cases.
            unit->setMaxMovePos(unit->isPlayer ? 1e9f : -1e9f);
            if (walking)
                unit->forcefightMoveStart();
            else
                unit->forcefightIdel();
            unit->isMove = walking;
            moving += unit->isMove ? 1 : 0;
        }
    }
    // Two untimed frames let the change of state take effect before measuring.
    platform::FrameLoop::runFrames(2);
    for (auto _ : state) platform::FrameLoop::runFrames(1);
    state.counters["walking_units"] = moving;
}
// Runs the benchmark twice, idle and then walking. The walking_units counter shows 0 for the first
// and 20 for the second when both sides are complete, and the difference in time is the cost of
// walking.
BENCHMARK(BM_WarReplayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

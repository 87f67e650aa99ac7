// One running story battle frame with 5 guardians, the hero, the portal and 10 monsters on the lane,
// against the idle game-scene frame of the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/EnemyStatDataModel.h"
#include "battle/MonsterPoolModel.h"
#include "battle/StageInfoModel.h"
#include "battle/units/BattleUnitManager.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/DataDir.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "shell/game/GameMain.h"
#include "stats/StatManager.h"
#include "support/GameSceneDriver.h"

namespace fs = std::filesystem;

namespace {

constexpr int kStage = 7;

void addGuardianRow(const std::string& type) {
    auto m = std::make_shared<game::GuardianModel>();
    m->guardian_type = type;
    m->group = "Patch";
    m->attack_attribute = "P";
    m->move_type = "G";
    m->attack_type = "G/S";
    m->attack_speed = 1;
    m->attack_range = 0.5f;
    m->move_speed = 0.3f;
    m->attack = 10;
    m->health = 100;
    m->shot_obj = "0";
    m->setData();
    game::GuardianDataSet::guardian_model_dict[type] = m;
}

// Five story guardians and a stage of ten monsters entering without a wave pause.
void stageData() {
    for (int i = 1; i <= 5; ++i) {
        const std::string t = "bench_g" + std::to_string(i);
        addGuardianRow(t);
        auto g = std::make_shared<game::Guardian>();
        g->guardian_type = t;
        g->is_has_ally = true;
        g->party_one = true;
        g->grade = 1;
        g->rank = 1;
        g->player_id = game::PlayerDataSet::player->id;
        game::GuardianDataSet::guardian_dict[t] = g;
        game::StatManager::updateGuardian(g);
    }
    game::PlayerDataSet::player->current_guardian_deck = 1;
    game::StatManager::procAll();
    auto pool = std::make_shared<game::MonsterPoolModel>();
    pool->id = "bench_pool";
    for (int i = 1; i <= 10; ++i) {
        const std::string t = "bench_m" + std::to_string(i);
        addGuardianRow(t);
        auto row = std::make_shared<game::EnemyStatDataModel>();
        row->guardian_type = t;
        row->move_type = "G";
        row->attack_type = "G/S";
        row->attack_speed = 1;
        row->attack_range = 0.5f;
        row->move_speed = 0.3f;
        row->shot_obj = "0";
        row->attack = 5;
        row->health = 100;
        row->setData();
        game::StoryDataSet::story_enemy_stat_data_model_dict[t] = row;
        pool->pool_monster_info_list.push_back(std::make_shared<game::PoolMonsterInfo>(t, false, 0));
    }
    game::StoryDataSet::monster_pool_model_dict["bench_pool"] = pool;
    auto stage = std::make_shared<game::StageInfoModel>();
    stage->start_stage = stage->end_stage = kStage;
    stage->monster_pool_id = "bench_pool";
    stage->total_monster_count = 10;
    stage->init_monster_appear_count = 10;
    stage->battle_bg = std::to_string(kStage);
    stage->init();
    for (auto& row : game::StoryDataSet::stage_info_model_list)
        if (row->start_stage == kStage) row = stage;
}

// Starts the stage and runs frames until every unit has entered.
bool fillLane() {
    auto* gm = game::GameMain::instance;
    if (!gm->startStage(kStage)) return false;
    auto& units = *gm->unitManager;
    return platform::FrameLoop::runUntil(
        [&] { return units.allyParty.unitList.size() == 6 && units.enemyParty.unitList.size() == 11; }, 2000);
}

void BM_Frame(benchmark::State& state, bool battle) {
    platform::setLogEcho(false);
    const fs::path dir = fs::temp_directory_path() / ("bench-units-" + std::to_string(getpid()));
    fs::remove_all(dir);
    platform::DataDir::set(dir);
    {
        auto scene = std::make_unique<testing_support::GameSceneDriver>(kStage);
        game::UnitManager::factory = game::UnitManager::engineFactory;
        stageData();
        if (!scene->boot()) {
            state.SkipWithError("the game scene did not boot");
            return;
        }
        game::GameMain::isRun = false;
        if (battle && !fillLane()) {
            state.SkipWithError("the lane did not fill");
            return;
        }
        int frames = 0;
        for (auto _ : state) {
            platform::FrameLoop::step(1.0 / 60.0);
            // Keep the same line-up on the lane: a fresh battle well before the stage timer runs out.
            if (battle && ++frames % 1800 == 0) {
                state.PauseTiming();
                fillLane();
                state.ResumeTiming();
            }
        }
        if (battle) {
            auto& units = *game::GameMain::instance->unitManager;
            state.counters["ally_units"] = static_cast<double>(units.allyParty.liveUnitCount());
            state.counters["enemy_units"] = static_cast<double>(units.enemyParty.liveUnitCount());
        }
    }
    platform::resetAll();
    fs::remove_all(dir);
}

void BM_IdleGameSceneFrame(benchmark::State& state) {
    BM_Frame(state, false);
}
void BM_BattleFrame5Guardians10Monsters(benchmark::State& state) {
    BM_Frame(state, true);
}
BENCHMARK(BM_IdleGameSceneFrame);
BENCHMARK(BM_BattleFrame5Guardians10Monsters);

}  // namespace

BENCHMARK_MAIN();

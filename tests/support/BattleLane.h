// The story lane the battle benchmarks and the frame allocation tests run on: the game scene on the fixed step, five guardians, the hero,
// the portal and ten monsters, two guardians and four monsters of them shooting projectiles.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/ActiveSkillDataSet.h"
#include "battle/DropItemManager.h"
#include "battle/ObjectManager.h"
#include "battle/units/BattleUnitManager.h"
#include "battle/units/UnitObject.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/AssetCatalog.h"
#include "platform/DataDir.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "player/EnemyStatDataModel.h"
#include "player/MonsterPoolModel.h"
#include "player/PlayerDataSet.h"
#include "player/StageInfoModel.h"
#include "player/StoryDataSet.h"
#include "shell/assets/ResourceManager.h"
#include "shell/game/GameMain.h"
#include "stats/StatManager.h"
#include "support/DataFolder.h"
#include "support/GameSceneDriver.h"
#include "GamePaths.h"

namespace bench_lane {

namespace fs = std::filesystem;

constexpr int kStage = 7;
constexpr int kShotRow = 102;  // a flying bolt of the sample skill table
constexpr double kStep = 1.0 / 60.0;

struct Unit {
    int attack, health;
    float range;
    bool shoots;
};

// Guardians outlast the 30 s of a measured battle; monsters fall one by one through it.
constexpr Unit kGuardian{12, 4000, 0.5f, false};
constexpr Unit kGuardianShooter{12, 3000, 4.0f, true};
constexpr Unit kMonster{4, 450, 0.5f, false};
constexpr Unit kMonsterShooter{3, 350, 4.0f, true};

inline void addGuardianRow(const std::string& type, const Unit& u) {
    auto m = std::make_shared<game::GuardianModel>();
    m->guardian_type = type;
    m->group = "Patch";
    m->attack_attribute = "P";
    m->move_type = "G";
    m->attack_type = "G/S";
    m->attack_speed = 1;
    m->attack_range = u.range;
    m->move_speed = 0.3f;
    m->attack = u.attack;
    m->health = u.health;
    m->shot_obj = u.shoots ? std::to_string(kShotRow) : "0";
    m->setData();
    game::GuardianDataSet::guardian_model_dict[type] = m;
}

// The sample skill table of the local server: the projectile and effect rows the shooters use.
inline bool loadSkillTable() {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/model/tables/active_skill_data.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    return !doc.is_discarded() && game::ActiveSkillDataSet::initModel(doc);
}

// Five story guardians and a stage of ten monsters entering without a wave pause.
inline void stageData() {
    for (int i = 1; i <= 5; ++i) {
        const std::string t = "bench_g" + std::to_string(i);
        addGuardianRow(t, i <= 2 ? kGuardianShooter : kGuardian);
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
        const Unit& u = i <= 4 ? kMonsterShooter : kMonster;
        addGuardianRow(t, u);
        auto row = std::make_shared<game::EnemyStatDataModel>();
        row->guardian_type = t;
        row->move_type = "G";
        row->attack_type = "G/S";
        row->attack_speed = 1;
        row->attack_range = u.range;
        row->move_speed = 0.3f;
        row->shot_obj = u.shoots ? std::to_string(kShotRow) : "0";
        row->attack = u.attack;
        row->health = u.health;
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

inline game::UnitManager& units() { return *game::GameMain::instance->unitManager; }

// Starts the stage; with fill, also runs frames until every unit has entered.
inline bool startStage(bool fill) {
    auto* gm = game::GameMain::instance;
    if (!gm->startStage(kStage)) return false;
    if (!fill) return true;
    return platform::FrameLoop::runUntil(
        [] { return units().allyParty.unitList.size() == 6 && units().enemyParty.unitList.size() == 11; }, 2000);
}

// Projectiles in flight now.
inline size_t shotsInFlight() {
    size_t n = 0;
    for (const auto& [key, pool] : game::ObjectManager::shotEffPoolDict) n += pool.usingList.size();
    return n;
}

// What a frame started: attacks and skills (a unit's next attack time moved on), their blows and shots
// (its attack count moved on), deaths, and effects, projectiles, floating texts, drop icons and entering
// units (an object in use that was not before; counted by object, so one that starts while another ends
// counts too).
struct Starts {
    std::vector<double> nextAttack;
    std::vector<const void*> pooled;

    static std::vector<const void*> inUse() {
        using game::ObjectManager;
        std::vector<const void*> out;
        auto add = [&out](const auto& list) {
            for (const auto& obj : list) out.push_back(&*obj);
        };
        add(ObjectManager::unitPool.usingQueue);
        add(ObjectManager::scoImgTxtQueue.usingQueue);
        for (const auto& [k, p] : ObjectManager::scoInstantEffPoolDict) add(p.usingQueue);
        for (const auto& [k, p] : ObjectManager::scoSpineFxPoolDict) add(p.usingQueue);
        for (const auto& [k, p] : ObjectManager::shotEffPoolDict) add(p.usingList);
        add(game::DropItemManager::dropObjPool.usingList);
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<double> attacks() {
        std::vector<double> out;
        auto& units = bench_lane::units();
        for (const game::UnitParty* party : {&units.allyParty, &units.enemyParty})
            for (const game::UnitObject* u : party->unitList) {
                out.push_back(u->next_atk_time);
                out.push_back(u->atk_count);
                out.push_back(u->is_dead);
            }
        return out;
    }
    void take() {
        nextAttack = attacks();
        pooled = inUse();
    }
    // True when something started since take().
    bool started() const {
        const auto now = inUse();
        return !std::includes(pooled.begin(), pooled.end(), now.begin(), now.end()) || attacks() != nextAttack;
    }
};

// The game scene with the lane's data, in a data folder of its own; everything is reset at the end.
class Scene {
  public:
    Scene() : dir_(fs::temp_directory_path() / ("bench-lane-" + std::to_string(getpid()))) {
        platform::setLogEcho(std::getenv("BENCH_LOG") != nullptr);  // BENCH_LOG=1 shows the log
        fs::remove_all(dir_);
        platform::DataDir::set(dir_);
        driver_ = std::make_unique<testing_support::GameSceneDriver>(kStage);
        preload();
        game::UnitManager::factory = game::UnitManager::engineFactory;
        skills_ = loadSkillTable();
        stageData();
        booted_ = skills_ && driver_->boot();
        game::GameMain::isRun = false;
    }
    ~Scene() {
        driver_.reset();
        testing_support::removeDataFolder(dir_);  // after the writers have stopped
    }
    // "" when the scene runs, else what failed.
    const char* error() const {
        if (!skills_) return "the sample skill table did not load";
        return booted_ ? "" : "the game scene did not boot";
    }

  private:
    // The catalog's skeletons, stage layouts and effects, as the title loads them.
    static void preload() {
        platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
        platform::RoutineHost host;
        host.startRoutine(game::ResourceManager::preload(nullptr, nullptr));
        for (int i = 0; i < 100 && host.runningRoutines() > 0; ++i) platform::FrameLoop::step(0);
    }

    fs::path dir_;
    std::unique_ptr<testing_support::GameSceneDriver> driver_;
    bool skills_ = false, booted_ = false;
};

}  // namespace bench_lane

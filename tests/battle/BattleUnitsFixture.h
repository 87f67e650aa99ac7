// The game scene booted with the battle engine's unit manager, and small guardian and monster records
// for its parties.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/StageUtil.h"
#include "battle/UnitParty.h"
#include "battle/UnitStatInfo.h"
#include "battle/units/BattleUnitManager.h"
#include "battle/units/UnitObject.h"
#include "core/net/Comm.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Engine.h"
#include "player/EnemyStatDataModel.h"
#include "player/MonsterPoolModel.h"
#include "player/PlayerDataSet.h"
#include "shell/game/GameMain.h"
#include "stats/StatManager.h"
#include "support/GameSceneDriver.h"

namespace game::testing_units {

constexpr double kStep = 0.0625;  // exact in binary

// A guardian type with its static row ("G" ground or "S" sky) and the player's record.
inline std::shared_ptr<Guardian> guardian(const std::string& type, const std::string& move = "G") {
    auto model = std::make_shared<GuardianModel>();
    model->guardian_type = type;
    model->group = "Patch";
    model->attack_attribute = "P";
    model->move_type = move;
    model->attack_type = "G/S";
    model->attack_speed = 1;
    model->attack_range = 0.5f;
    model->move_speed = 0.5f;
    model->shot_obj = "0";
    model->attack = 10;
    model->health = 100;
    model->setData();
    GuardianDataSet::guardian_model_dict[type] = model;
    auto g = std::make_shared<Guardian>();
    g->guardian_type = type;
    g->is_has_ally = true;
    g->rank = 1;
    g->grade = 1;
    if (PlayerDataSet::player) g->player_id = PlayerDataSet::player->id;
    GuardianDataSet::guardian_dict[type] = g;
    StatManager::updateGuardian(g);
    return g;
}

inline StatDict unitStats(double health, double attack) {
    StatDict d;
    d[Stat::health] = BigDouble(health);
    d[Stat::attack] = BigDouble(attack);
    d[Stat::attack_speed] = BigDouble(1.0);
    d[Stat::attack_range] = BigDouble(0.5);
    d[Stat::move_speed] = BigDouble(0.5);
    return d;
}

inline std::shared_ptr<GuardianStatInfo> guardianStat(const std::string& type, double health,
                                                      double attack = 10, const std::string& move = "G") {
    return std::make_shared<GuardianStatInfo>(guardian(type, move), unitStats(health, attack));
}

inline std::shared_ptr<EnemyStatDataModel> enemyRow(const std::string& type, int health,
                                                    const std::string& move = "G") {
    guardian(type, move);  // the monster's look and kind come from the guardian row
    auto row = std::make_shared<EnemyStatDataModel>();
    row->guardian_type = type;
    row->move_type = move;
    row->attack_type = "G/S";
    row->attack_speed = 1;
    row->attack_range = 0.5f;
    row->move_speed = 0.5f;
    row->shot_obj = "0";
    row->attack = 5;
    row->health = health;
    row->setData();
    return row;
}

inline std::shared_ptr<MonsterStatInfo> monsterStat(const std::string& type, int health,
                                                    const std::string& move = "G") {
    return std::make_shared<MonsterStatInfo>(enemyRow(type, health, move), PoolMonsterInfo(type, false, 0));
}

class BattleUnitsTest : public testing::Test {
  protected:
    void SetUp() override {
        StageUtil::setSeed(seed);
        platform::FrameLoop::setFixedStep(kStep);
        scene = std::make_unique<testing_support::GameSceneDriver>(startStage);
        UnitManager::factory = UnitManager::engineFactory;
        Comm::init(&scene->host);
        ASSERT_TRUE(scene->boot());
        // The hero's walking and striking come from the guardian row "Hero".
        auto hero = std::make_shared<GuardianModel>();
        hero->guardian_type = "Hero";
        hero->attack_speed = 1;
        hero->attack_range = 0.3f;
        hero->move_speed = 0.5f;
        GuardianDataSet::guardian_model_dict["Hero"] = hero;
        // The booted story stage is left alone: each test sets up its own battle.
        GameMain::isRun = false;
    }
    void TearDown() override { StageUtil::setSeed(std::nullopt); }

    BattleUnitManager& units() { return static_cast<BattleUnitManager&>(*GameMain::instance->unitManager); }
    GameMain& main() { return *GameMain::instance; }

    // Fresh parties as the set-ups make them, not yet filled.
    void freshParties() {
        units().reset();
        units().allyParty = UnitParty(1, UnitParty::PartySide::LEFT);
        units().allyParty.start_pos = -2.5f;
        units().enemyParty = UnitParty(2, UnitParty::PartySide::RIGHT);
        units().enemyParty.start_pos = 2.5f;
        units().allyParty.oppoParty = &units().enemyParty;
        units().enemyParty.oppoParty = &units().allyParty;
    }

    // The unit types of a party's list, in list order.
    static std::vector<std::string> types(const UnitParty& p) {
        std::vector<std::string> out;
        for (const UnitObject* u : p.unitList) out.push_back(u ? u->unit_type() : "<null>");
        return out;
    }

    int startStage = 5;
    uint64_t seed = 11;
    std::unique_ptr<testing_support::GameSceneDriver> scene;
};

}  // namespace game::testing_units

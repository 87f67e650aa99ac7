// An invention dungeon battle on the battle engine against the local server: started by its request (the
// story stage remembered at the reply), fought under the floor's penalties, ended by the engine, the
// results stored.
#include <memory>
#include <string>
#include <vector>

#include "battle/BattlePartyManager.h"
#include "battle/BattleUnitsFixture.h"
#include "battle/LaneFixture.h"
#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionDungeonDataSet.h"
#include "inventions/InventionDungeonLogic.h"
#include "platform/Http.h"
#include "player/MonsterPoolModel.h"
#include "player/StoryDataSet.h"
#include "support/Settle.h"
#include "support/TestServer.h"

namespace game::testing_units {
namespace {

using nlohmann::json;

// Plays one dungeon battle from the page request to the stored results, with a local server
// answering and the frame loop driving the engine. SetUp fills the static data sets with a party,
// a monster pool, three penalties and a floor that refers to them by id and key, then asks for the
// page. The test starts the floor, opens the battle from inside the reply callback and then only
// turns frames until the engine sends the end request itself. Both sides meet in waitFor, which
// ends once the server has received a request and no call is in flight.
class InventionDungeonBattleTest : public BattleUnitsTest {
  protected:
    void SetUp() override {
        for (const char* t : {"g1", "g2", "e1", "e2"}) lane::addSpine(t);
        lane::addSpine("hero", R"("Normal")");
        // Set ahead of the base SetUp so that it is in place when that runs; the test later
        // expects the same 6 in backupStage.
        startStage = 6;
        BattleUnitsTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the rest would go on with a half-built scene.
        if (HasFatalFailure()) return;
        Comm::setSite(Comm::Type::main, server.baseUrl());
        CommUi::toast = [this](const std::string& text) { toasts.push_back(text); };
        for (const char* t : {"g1", "g2"}) {
            auto g = guardian(t);
            g->invention_party1 = true;
        }
        StatManager::procAll();
        auto pool = std::make_shared<MonsterPoolModel>();
        pool->id = "cave";
        for (const char* t : {"e1", "e2"}) {
            // The same key goes into the stat dictionary and the pool, so each pool entry has its
            // stat row. The 30 is what the second penalty's value of 10 turns into the 300 checked
            // in the test.
            InventionDungeonDataSet::invention_dungeon_enemy_stat_dict[t] = enemyRow(t, 30);
            pool->pool_monster_info_list.push_back(std::make_shared<PoolMonsterInfo>(t, false, 0));
        }
        StoryDataSet::monster_pool_model_dict["cave"] = pool;
        // Floor 1 under three penalties: the allies' damage raised, the enemies' health raised, a poison.
        const json penalties[] = {
            {{"id", 1}, {"condition_target", "None"}, {"condition_type", "Have"}, {"effect_target", "Ally"},
             {"effect_type", "Inc Stat"}, {"stat_target", "None"}, {"stat", "Inc Damage"}, {"value", 50}},
            {{"id", 2}, {"condition_target", "Patch"}, {"condition_type", "Only"}, {"effect_target", "Enemy"},
             {"effect_type", "Inc Stat"}, {"stat_target", "None"}, {"stat", "Inc Health"}, {"value", 10}},
            {{"id", 3}, {"condition_target", "None"}, {"condition_type", "Have"}, {"effect_target", "Enemy"},
             {"effect_type", "Poison"}, {"stat_target", "None"}, {"stat", "None"}, {"value", 1}},
        };
        for (const json& p : penalties) {
            auto row = std::make_shared<InventionDungeonPenaltyModel>();
            row->setdata(p);
            InventionDungeonDataSet::penalty_model_dict[row->id] = row;
        }
        auto floor = std::make_shared<InventionDungeonModel>();
        // The penalties and the pool are named by id and key only, and all of them are stored by
        // now. The appear count of 2 is the number of enemies the test finds on the field.
        floor->setdata(json{{"id", 1}, {"penalty1", 1}, {"penalty2", 2}, {"penalty3", 3}, {"monster_pool_id", "cave"},
                        {"init_monster_appear_count", "2"}, {"entry_limit", ""}});
        InventionDungeonDataSet::dungeon_model_dict[1] = floor;
        // The owner and "idWin" together are the key that TearDown uses to take this callback out
        // again.
        Updater::addCallbackNoParam(Updater::CallbackKey::battle_win, this, "idWin", [this] { ++wins; });
        InventionDungeonLogic::startPage(nullptr);
        ASSERT_TRUE(waitFor("invention/InventionDungeonPage", 1));
    }
    void TearDown() override {
        // The callback holds this fixture, while the Updater's registry is static and outlives it,
        // so it has to go before the fixture does.
        Updater::removeCallbackNoParam(Updater::CallbackKey::battle_win, this, "idWin");
        BattleUnitsTest::TearDown();
    }
    // The count is the total of such requests since the server started, not of new ones. Waiting
    // for nothing in flight as well means the reply has been taken, not just the request sent.
    bool waitFor(const std::string& action, size_t count, double seconds = 30) {
        const bool done = testing_support::runUntil(
            [&] { return server.receivedFor(action).size() >= count && platform::Http::inFlight() == 0; }, seconds);
        // Run after a timeout too; the result was fixed before these frames, so a request arriving
        // in them does not turn a failure into a success.
        platform::FrameLoop::runFrames(3);
        return done;
    }

    testing_support::TestServer server;
    std::vector<std::string> toasts;
    int wins = 0;
};

TEST_F(InventionDungeonBattleTest, AStartedFloorIsFoughtUnderItsPenaltiesAndEndedByTheEngine) {
    ASSERT_EQ(InventionDungeonDataSet::partyGuardianTypeList, (std::vector<std::string>{"g1", "g2"}));
    GameMain::isRun = true;
    GameMain::backupStage = 0;
    // Neither 0 nor 6, so a callback that never ran can be told from one that ran too early.
    int backupAtReply = -1;
    // The call returns before the reply, and the callback writes to a local of this test, so the
    // test has to wait for the request before it leaves.
    ASSERT_TRUE(InventionDungeonLogic::start(1, false, [&] {
        backupAtReply = GameMain::backupStage;
        EXPECT_TRUE(main().startInventionDungeon(InventionDungeonDataSet::battle_stage));
    }));
    EXPECT_EQ(GameMain::backupStage, 0) << "nothing remembered before the reply";
    ASSERT_TRUE(waitFor("invention/InventionDungeonStart", 1));
    EXPECT_EQ(backupAtReply, 6) << "the story stage, remembered before the battle takes the scene";
    EXPECT_EQ(main().game_mode, GameMain::GAME_MODE::INVENTION_DUNGEON);
    ASSERT_EQ(units().enemyParty.unitList.size(), 2u);
    ASSERT_GE(units().allyParty.unitList.size(), 2u);
    // The enemy penalty's tenfold health, folded into the health once a monster is on the field.
    for (UnitObject* u : units().enemyParty.unitList)
        EXPECT_EQ(u->statInfo->getStat(Stat::health) * u->statInfo->getStat(Stat::inc_health), BigDouble(300.0));

    // The test sends no end request of its own; the longer limit of 120 seconds leaves room for
    // the whole fight.
    ASSERT_TRUE(waitFor("invention/InventionDungeonEnd", 1, 120)) << "the engine reported the end";
    const auto end = server.lastFields("invention/InventionDungeonEnd");
    ASSERT_EQ(end.size(), 2u);
    EXPECT_EQ(end[0], (std::pair<std::string, std::string>{"battle_id", "701"}));
    EXPECT_EQ(end[1], (std::pair<std::string, std::string>{"is_win", "True"}));
    EXPECT_TRUE(InventionDungeonDataSet::is_win);
    EXPECT_EQ(InventionDungeonDataSet::reward_material, 100);
    EXPECT_EQ(InventionDungeonDataSet::reward_invention_fragment, 10);
    EXPECT_EQ(InventionDungeonDataSet::pInventionDungeon->current_stage, 1);
    // One win callback for one battle; a second notice of the same end would make this 2.
    EXPECT_EQ(wins, 1);
}

}  // namespace
}  // namespace game::testing_units

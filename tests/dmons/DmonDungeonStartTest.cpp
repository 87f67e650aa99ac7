// The dmon dungeon start on the running game scene: the story stage is remembered at the reply, just
// before the battle, and a failed start remembers none and gives the running flag back as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "dmons/DmonDataSet.h"
#include "dmons/DmonDungeonLogic.h"
#include "platform/Engine.h"
#include "shell/game/GameMain.h"
#include "support/SceneServerTest.h"
#include "support/ServerFaults.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;

// json::parse throws on an empty or malformed stream, so a file that cannot be opened ends the
// test with an exception instead of leaving an empty table.
json dmonStartReadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// Fixture for starts made on the running game scene. The floor table is read first, then the page
// request runs to its end, because the starts below need the floor records that its reply brings.
class DmonDungeonStartTest : public testing_support::SceneServerTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SceneServerTest::SetUp());
        ASSERT_TRUE(DmonDataSet::initModel(dmonStartReadJson(std::string(GAME_SERVER_DATA_DIR) + "/model/tables/dmon.json")));
        DmonDungeonLogic::dmonDungeonPage(nullptr);
        ASSERT_TRUE(settleAction("dmon/DmonDungeonPage", 1));
    }
};

TEST_F(DmonDungeonStartTest, TheStoryStageIsRememberedAtTheReplyAndAFailedStartRemembersNone) {
    GameMain::isRun = true;
    GameMain::backupStage = 0;
    // The delay holds the reply back, so the two checks after the start see the state between
    // sending and answering.
    server.setDelay("dmon/DmonDungeonStart", 200);
    int ran = 0;
    ASSERT_TRUE(DmonDungeonLogic::dmonDungeonStart(1, 9, false, [&] { ++ran; }));  // floor 9 is locked
    EXPECT_FALSE(GameMain::isRun);
    EXPECT_EQ(GameMain::backupStage, 0) << "nothing remembered before the reply";
    // The number goes up by one with each start this test sends to the path: 1 here, 2 for the
    // second start.
    ASSERT_TRUE(settleAction("dmon/DmonDungeonStart", 1));
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(GameMain::isRun);
    EXPECT_EQ(GameMain::backupStage, 0) << "a failed start remembers none";
    EXPECT_TRUE(shown.empty()) << "no central text";

    // -1 differs from the expected 7, so a continuation that never runs fails the check below.
    int stageAtContinuation = -1;
    ASSERT_TRUE(DmonDungeonLogic::dmonDungeonStart(1, 3, false, [&] { stageAtContinuation = GameMain::backupStage; }));
    EXPECT_EQ(GameMain::backupStage, 0);
    ASSERT_TRUE(settleAction("dmon/DmonDungeonStart", 2));
    EXPECT_EQ(stageAtContinuation, 7) << "remembered before the continuation starts the battle";
    EXPECT_EQ(DmonDataSet::battle_id, 501);
}

TEST_F(DmonDungeonStartTest, AFailedStartGivesTheRunningFlagBackAsItWas) {
    const struct {
        const char* from;
        GameMain::GAME_MODE mode;
        bool running;
    } origins[] = {
        {"the story loop", GameMain::GAME_MODE::STAGE, true},
        {"a finished battle's result", GameMain::GAME_MODE::DMON_DUNGEON, false},
    };
    // Counted across both loops, since the server and its list of requests live through the whole
    // test.
    size_t count = 0;
    for (const auto& fault : testing_support::serverFaults()) {
        for (const auto& o : origins) {
            SCOPED_TRACE(std::string(fault.name) + " from " + o.from);
            fault.set(server, "dmon/DmonDungeonStart");
            scene->main().game_mode = o.mode;
            // The second origin starts with the flag already down and must still be accepted. A
            // failure path that simply wrote true would pass the first origin and fail this one.
            GameMain::isRun = o.running;
            shown.clear();
            int ran = 0;
            ASSERT_TRUE(DmonDungeonLogic::dmonDungeonStart(1, 3, false, [&ran] { ++ran; }));
            EXPECT_FALSE(GameMain::isRun) << "halted while the start is on its way";
            ASSERT_TRUE(settleAction("dmon/DmonDungeonStart", ++count));
            EXPECT_EQ(GameMain::isRun, o.running);
            EXPECT_EQ(ran, 0);
            EXPECT_TRUE(shown.empty()) << "no alert";
            // Takes the fault away again, so that the next round begins from the server's normal
            // reply.
            server.clearReply("dmon/DmonDungeonStart");
        }
    }
}

}  // namespace
}  // namespace game

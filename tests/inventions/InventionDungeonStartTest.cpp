// The invention dungeon start on the running game scene: a failed start gives the running flag back as it
// was, so the story battle goes on and a finished battle behind its result stays halted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "inventions/InventionDungeonLogic.h"
#include "platform/Engine.h"
#include "shell/game/GameMain.h"
#include "support/SceneServerTest.h"
#include "support/ServerFaults.h"

namespace game {
namespace {

using Mode = GameMain::GAME_MODE;

class InventionDungeonStartTest : public testing_support::SceneServerTest {
  protected:
    void TearDown() override { GameMain::isRun = false; }
    bool settle(size_t count) { return settleAction("invention/InventionDungeonStart", count); }
};

TEST_F(InventionDungeonStartTest, AFailedStartGivesTheRunningFlagBackAsItWas) {
    const struct {
        const char* from;
        Mode mode;
        bool running;
    } origins[] = {
        {"the story loop", Mode::STAGE, true},
        {"a finished battle's result", Mode::INVENTION_DUNGEON, false},
    };
    size_t count = 0;
    for (const auto& fault : testing_support::serverFaults()) {
        for (const auto& o : origins) {
            SCOPED_TRACE(std::string(fault.name) + " from " + o.from);
            fault.set(server, "invention/InventionDungeonStart");
            scene->main().game_mode = o.mode;
            GameMain::isRun = o.running;
            shown.clear();
            int ran = 0;
            ASSERT_TRUE(InventionDungeonLogic::start(1, false, [&ran] { ++ran; }));
            EXPECT_FALSE(GameMain::isRun) << "halted while the start is on its way";
            ASSERT_TRUE(settle(++count));
            EXPECT_EQ(GameMain::isRun, o.running);
            EXPECT_EQ(ran, 0);
            EXPECT_TRUE(shown.empty()) << "no alert";
            server.clearReply("invention/InventionDungeonStart");
        }
    }
}

}  // namespace
}  // namespace game

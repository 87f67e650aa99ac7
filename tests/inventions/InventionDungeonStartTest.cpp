// The invention dungeon start on the running game scene: a failed start gives the running flag back as it
// was, so the story battle goes on and a finished battle behind its result stays halted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "inventions/InventionDungeonLogic.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "shell/game/GameMain.h"
#include "support/GameSceneDriver.h"
#include "support/ServerFaults.h"
#include "support/Settle.h"
#include "support/TestServer.h"

namespace game {
namespace {

using Mode = GameMain::GAME_MODE;

class InventionDungeonStartTest : public testing::Test {
  protected:
    void SetUp() override {
        platform::FrameLoop::setFixedStep(0.25);
        scene = std::make_unique<testing_support::GameSceneDriver>(7);
        ASSERT_TRUE(scene->boot());
        Comm::init(&scene->host);
        Comm::setSite(Comm::Type::main, server.baseUrl());
        CommUi::toast = [this](const std::string& text) { shown.push_back(text); };
        CommUi::alert = [this](const std::string& text, bool) { shown.push_back(text); };
    }
    void TearDown() override { GameMain::isRun = false; }
    bool settle(size_t count) {
        const bool done = testing_support::runUntil(
            [this, count] {
                return server.receivedFor("invention/InventionDungeonStart").size() >= count &&
                       platform::Http::inFlight() == 0;
            },
            60.0);
        platform::FrameLoop::runFrames(3);
        return done;
    }

    testing_support::TestServer server;
    std::unique_ptr<testing_support::GameSceneDriver> scene;
    std::vector<std::string> shown;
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

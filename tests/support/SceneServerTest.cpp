// The game-scene fixture's start and its wait for a request.
#include "support/SceneServerTest.h"

#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "platform/Http.h"
#include "support/Settle.h"

namespace testing_support {

void SceneServerTest::SetUp() {
    // Set before boot, so the scene's loading frames already advance by a quarter second each.
    platform::FrameLoop::setFixedStep(0.25);
    scene = std::make_unique<GameSceneDriver>(7);
    ASSERT_TRUE(scene->boot());
    game::Comm::init(&scene->host);
    game::Comm::setSite(game::Comm::Type::main, server.baseUrl());
    // Toasts and alerts go into one list, which keeps their order relative to each other.
    game::CommUi::toast = [this](const std::string& text) { shown.push_back(text); };
    game::CommUi::alert = [this](const std::string& text, bool) { shown.push_back(text); };
}

bool SceneServerTest::settleAction(const std::string& action, size_t count) {
    // The count is of requests received, not of new ones, so waiting for a second request of an
    // action takes count 2.
    const bool done = runUntil(
        [this, &action, count] { return server.receivedFor(action).size() >= count && platform::Http::inFlight() == 0; },
        60.0);
    // These frames run even when the wait timed out.
    platform::FrameLoop::runFrames(3);
    return done;
}

}  // namespace testing_support

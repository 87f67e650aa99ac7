// The fixture of the tests that run a content's requests on the running game scene: the scene booted on
// story stage 7 at a quarter-second step, the request layer on the local game server, and the request
// layer's central texts (toasts and alerts) collected.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/GameSceneDriver.h"
#include "support/TestServer.h"

namespace testing_support {

class SceneServerTest : public testing::Test {
  protected:
    // A fixture's own SetUp calls it first and stops on a fatal failure.
    void SetUp() override;
    // Frames until the server has had count requests of the action and none is in flight, then three more
    // for the reply's handling.
    bool settleAction(const std::string& action, size_t count);

    TestServer server;
    std::unique_ptr<GameSceneDriver> scene;
    std::vector<std::string> shown;  // the central texts, in order
};

}  // namespace testing_support

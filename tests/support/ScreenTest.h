// The fixture of the tests that drive screens over HTTP: the local game server, the test canvas with every
// screen made and the request layer on that server, the request layer's alerts collected, and the toasts
// on screen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "support/Settle.h"
#include "support/TestServer.h"

namespace testing_support {

// The lines of every toast on screen, each line apart.
std::vector<std::string> toastLines();
// The toasts on screen, oldest first, each with its wrapped lines joined again.
std::vector<std::string> toastTexts();

class ScreenTest : public testing::Test {
protected:
    // Opens the canvas (see openScreens); a fixture's own SetUp calls it first, or openScreens after its
    // own preparation (a fixed clock, a frame step).
    void SetUp() override { openScreens(); }
    // The test canvas, or with client true the client's own canvas; the request layer's alerts are kept
    // in alerts instead of opening the alert popup.
    void openScreens(bool client = false);

    bool settle(double limitSeconds = 5.0) { return testing_support::settle(host, limitSeconds); }
    bool settleStill(double limitSeconds = 5.0) { return testing_support::settleStill(host, limitSeconds); }
    static std::vector<std::string> toasts() { return toastLines(); }

    TestServer server;
    platform::RoutineHost host;
    std::shared_ptr<platform::GameObject> canvas;
    std::vector<std::string> alerts;
};

}  // namespace testing_support

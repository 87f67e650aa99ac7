// The whole client against the local game server on the fixed step: the fixture of the tests that start
// it from the title into the stage loop and walk to a content from the main screen.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Engine.h"
#include "shell/ui/UIManager.h"
#include "support/TestServer.h"

namespace testing_support {

class ClientTest : public testing::Test {
  protected:
    TestServer server;

    // The wait of Settle.h's runUntil, with a wall-clock bound for a loaded machine.
    static bool runUntil(const std::function<bool()>& pred, double frameSeconds);
    static bool shown(game::UI::Type t);
    static platform::GameObject* view(game::UI::Type t);
    // Closes whatever popups and overlays the start left open (attendance, tutorials), which would take
    // the presses and the back key.
    static void closePopups();
    size_t sent(const std::string& action) const;
    // The named field of the action's last request; "<none>" when it was not sent.
    std::string lastField(const std::string& action, const std::string& name) const;
    // Touch to start, then the stage loop running under the main screen (call under
    // ASSERT_NO_FATAL_FAILURE).
    void startToStage();
    // startToStage, the start's popups closed, then the main screen's world map tab and the world map
    // shown (call under ASSERT_NO_FATAL_FAILURE).
    void startToWorldMap();
};

}  // namespace testing_support

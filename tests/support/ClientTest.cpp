// The whole-client fixture's waits and look-ups.
#include "support/ClientTest.h"

#include "core/foundation/Scene.h"
#include "shell/game/GameMain.h"
#include "support/LaterStart.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/UiDriver.h"

namespace testing_support {

using game::GameMain;
using game::UILayer;
using game::UIManager;

// The qualified name is needed: a plain runUntil would find this two-argument member first and
// hide the free function. 180 is the wall-clock limit, apart from the frame-time limit the caller
// gives.
bool ClientTest::runUntil(const std::function<bool()>& pred, double frameSeconds) {
    return testing_support::runUntil(pred, frameSeconds, 180);
}

bool ClientTest::shown(game::UI::Type t) { return screenShown(t); }

platform::GameObject* ClientTest::view(game::UI::Type t) { return screenView(t); }

// Each layer is unloaded until it reports nothing open, because closing one screen may leave
// another on the same layer.
void ClientTest::closePopups() {
    for (UILayer layer :
         {UILayer::direction_popup, UILayer::system_popup, UILayer::review_popup, UILayer::popup6,
          UILayer::popup5, UILayer::popup4, UILayer::popup3, UILayer::popup2, UILayer::popup})
        while (UIManager::openedOn(layer)) UIManager::unload(layer);
}

size_t ClientTest::sent(const std::string& action) const { return server.receivedFor(action).size(); }

std::string ClientTest::lastField(const std::string& action, const std::string& name) const {
    for (const auto& [k, v] : server.lastFields(action))
        if (k == name) return v;
    return "<none>";
}

void ClientTest::startToStage() {
    ASSERT_TRUE(pressTouchToStart(server, 60, 120));
    ASSERT_TRUE(runUntil(
        [] {
            // The instance is tested first, so the later conditions are not evaluated before the
            // scene has created it.
            return GameMain::instance && game::Scene::isExistGameScene() && GameMain::isRun &&
                   GameMain::currentState == GameMain::GAME_MODE::STAGE && shown(game::UI::Type::main);
        },
        60));
}

void ClientTest::startToWorldMap() {
    // A fatal assert only leaves the function it stands in, so without this wrapper a failed start
    // would go on to press a tab on a missing screen.
    ASSERT_NO_FATAL_FAILURE(startToStage());
    closePopups();
    ASSERT_TRUE(clickToggle(view(game::UI::Type::main), "Category/tab_worldmap"));
    ASSERT_TRUE(runUntil([] { return shown(game::UI::Type::worldmap); }, 10));
}

}  // namespace testing_support

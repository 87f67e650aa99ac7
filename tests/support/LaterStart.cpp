// A later start of the sample player on this device against the local server, up to touch to start.
#include "support/LaterStart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/LaunchSettings.h"
#include "core/foundation/Lock.h"
#include "platform/AssetCatalog.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "shell/start/StartMain.h"
#include "shell/title/TitleMain.h"
#include "support/Settle.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace testing_support {

// Each step that fails adds a test failure and returns false, so a caller can stop on the result
// alone.
bool pressTouchToStart(TestServer& server, double frameSeconds, double wallSeconds) {
    using namespace game;
    platform::Prefs::SetInt("view_agree", 10);
    platform::Prefs::SetInt("last_player_id", 1001);
    std::vector<std::string> errors;
    // Parse problems are collected in errors rather than returned; the first one is enough for the
    // failure message.
    LaunchSettings::parse({"--game-url", server.baseUrl(), "--gateway-url", server.serviceUrl()}, errors);
    if (!errors.empty()) {
        ADD_FAILURE() << errors.front();
        return false;
    }
    // The settings and the asset root are put in place before the start scene is loaded, so that
    // its first frames already run with them.
    platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
    StartMain::registerScenes();
    platform::Scenes::loadSingle("Start");
    const bool atTouch = runUntil(
        [] {
            // The title may not exist yet on early frames, hence the null check. The wait ends
            // only when onCheckClick is set and the "title_touch" lock is on together.
            auto* t = TitleMain::instance();
            return t && t->onCheckClick && Lock::onLock("title_touch");
        },
        frameSeconds, wallSeconds);
    if (!atTouch) {
        ADD_FAILURE() << "touch to start never came";
        return false;
    }
    // The instance is not null here, since the wait above succeeded only with one present.
    if (!press(TitleMain::instance()->gameObject(), "TitleScene/Panel/TouchArea")) {
        ADD_FAILURE() << "touch to start cannot be pressed";
        return false;
    }
    return true;
}

}  // namespace testing_support

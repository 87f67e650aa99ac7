// The screen canvas of the screen tests.
#include "support/ScreenCanvas.h"

#include <gtest/gtest.h>

#include "core/net/Comm.h"
#include "platform/AssetCatalog.h"
#include "platform/ui/Layout.h"
#include "shell/ui/UIManager.h"
#include "GamePaths.h"

namespace testing_support {

namespace {

// The manager gets only a raw pointer to the canvas, so the caller must keep the returned pointer
// for as long as the screens are used.
std::shared_ptr<platform::GameObject> openOn(platform::RoutineHost& host, const std::string& serverUrl,
                                             std::shared_ptr<platform::GameObject> canvas) {
    EXPECT_TRUE(canvas) << "no canvas";
    // EXPECT_TRUE records the failure but does not return, so the null case has to leave here.
    if (!canvas) return nullptr;
    game::UIManager::init(&host, canvas.get());
    // Comes after init, which gives the manager the canvas its screens are made on.
    game::UIManager::initAllUI(&host);
    game::Comm::init(&host);
    game::Comm::setSite(game::Comm::Type::main, serverUrl);
    return canvas;
}

// The test canvas layout of the fixtures; the catalog is back on the assets afterwards.
std::shared_ptr<platform::GameObject> testCanvas() {
    platform::AssetCatalog::setRoot(std::string(GAME_TEST_DATA_DIR) + "/fixtures");
    auto canvas = platform::ui::Layout::instantiate("ui/test/ui_canvas");
    // The root goes back even when no canvas was made. initAllUI runs later and needs it, because
    // the screens use the real layouts, not the fixtures.
    platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
    return canvas;
}

}  // namespace

std::shared_ptr<platform::GameObject> openManagerCanvas(platform::RoutineHost& host) {
    auto canvas = testCanvas();
    EXPECT_TRUE(canvas) << "no canvas";
    if (canvas) game::UIManager::init(&host, canvas.get());
    return canvas;
}

std::shared_ptr<platform::GameObject> openScreenCanvas(platform::RoutineHost& host, const std::string& serverUrl) {
    // The argument is evaluated before openOn starts, so the catalog already points at the assets
    // when the screens are made.
    return openOn(host, serverUrl, testCanvas());
}

std::shared_ptr<platform::GameObject> openClientCanvas(platform::RoutineHost& host, const std::string& serverUrl) {
    // Set here because this canvas is itself a layout of the assets, whatever root an earlier test
    // left.
    platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
    return openOn(host, serverUrl, platform::ui::Layout::instantiate("ui/UI/UICanvas"));
}

}  // namespace testing_support

// The UI scene's root: the screen manager started on the shipped UI canvas, the title's loading
// cover, and the bottom-menu rectangle fitted to the view metrics.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "core/foundation/Lock.h"
#include "core/foundation/Scene.h"
#include "platform/AssetCatalog.h"
#include "platform/Device.h"
#include "platform/ui/Find.h"
#include "shell/assets/PrefabManager.h"
#include "shell/start/GameView.h"
#include "shell/ui/LoadingManager.h"
#include "shell/ui/UIMain.h"
#include "shell/ui/UIManager.h"
#include "GamePaths.h"

namespace game {
namespace {

class UIMainTest : public testing::Test {
  protected:
    void SetUp() override {
        platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
        UIMain::registerScene();
        Scene::init(&host);
    }

    // Loads the scene "UI" as the title does and runs the frames of its start.
    void loadUiScene() {
        Lock::start("title_prefab");
        platform::Scenes::loadAdditive("UI");
        platform::FrameLoop::runFrames(1);
    }

    platform::RoutineHost host;
};

TEST_F(UIMainTest, StartsTheScreenManagerOnTheCanvasAndLowersTheTitleLayoutLockAFrameLater) {
    GameView::initViewZorv(true);
    loadUiScene();
    for (int i = 0; i < kUILayerCount; ++i) {
        auto layer = static_cast<UILayer>(i);
        EXPECT_NE(UIManager::layerObject(layer), nullptr) << uiLayerName(layer);
    }
    EXPECT_NE(UIManager::commLoading(), nullptr);
    EXPECT_NE(UIManager::belowFade(), nullptr);
    EXPECT_NE(UIManager::allFade(), nullptr);
    EXPECT_FLOAT_EQ(UIManager::canvasWidth(), GameView::fixedCanvasWidth);
    EXPECT_EQ(PrefabManager::grayscaleMatetial, "UI_Grayscale");
    ASSERT_TRUE(LoadingManager::loadingCanvasDict.count(LoadingManager::LOADING_TYPE::COMMON));
    EXPECT_TRUE(Lock::onLock("title_prefab"));
    platform::FrameLoop::runFrames(1);
    EXPECT_FALSE(Lock::onLock("title_prefab"));

    // initAllUI finds the toast area on the same canvas.
    UIManager::initAllUI(&host);
    EXPECT_NE(UIManager::toastMgr(), nullptr);
}

// 1080 x 2340: canvas 720 x 1560, lower band 936; a safe area from 60 with height 2220 leaves 40 units at
// the top and at the bottom.
struct BelowCase {
    const char* name;
    std::optional<platform::ScreenRect> safeArea;
    float y, height;
};
void PrintTo(const BelowCase& c, std::ostream* os) {
    *os << c.name;
}

class UIMainBelowTest : public UIMainTest, public testing::WithParamInterface<BelowCase> {};

TEST_P(UIMainBelowTest, TheBottomMenuTakesTheLowerBandAboveTheSafeArea) {
    const BelowCase& c = GetParam();
    platform::Device::info().screenWidth = 1080;
    platform::Device::info().screenHeight = 2340;
    platform::Device::info().safeArea = c.safeArea;
    GameView::initViewZorv(true);
    loadUiScene();
    auto* below = platform::ui::rectOf(UIManager::layerObject(UILayer::below));
    ASSERT_NE(below, nullptr);
    EXPECT_FLOAT_EQ(below->size().x, 720);
    EXPECT_FLOAT_EQ(below->size().y, c.height);
    EXPECT_FLOAT_EQ(below->anchoredPosition.y, c.y);
    EXPECT_FLOAT_EQ(UIManager::getBelowHeight(), c.height + c.y);
}

INSTANTIATE_TEST_SUITE_P(
    SafeAreas, UIMainBelowTest,
    testing::Values(BelowCase{"whole_screen", std::nullopt, 0, 936},
                    BelowCase{"notched", platform::ScreenRect{0, 60, 1080, 2220}, 40, 896}),
    [](const testing::TestParamInfo<BelowCase>& info) { return std::string(info.param.name); });

TEST_F(UIMainTest, OpenedWithoutTheStartUpSequenceItGoesBackToTheFirstScene) {
    Scene::reset();
    platform::Scenes::registerScene("Start", [](platform::GameObject&) {});
    platform::Scenes::loadAdditive("UI");
    platform::FrameLoop::runFrames(2);
    EXPECT_TRUE(platform::Scenes::isLoaded("Start"));
    EXPECT_FALSE(platform::Scenes::isLoaded("UI"));
    EXPECT_EQ(UIManager::layerObject(UILayer::popup), nullptr);
}

}  // namespace
}  // namespace game

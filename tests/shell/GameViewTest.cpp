// View metrics: render size, canvas size and match, safe-area insets and the lower band per screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/Device.h"
#include "platform/LogSink.h"
#include "shell/start/GameView.h"

using game::GameView;
using platform::Device;
using platform::ScreenRect;

namespace {

// One row holds the screen given to Device, then the values expected after initViewZorv. Safe-area
// y counts from the bottom edge, and a row without a safe area expects both insets to be 0.
struct ViewCase {
    const char* name;
    int width, height;
    std::optional<ScreenRect> safeArea;
    int renderWidth, renderHeight;
    float canvasWidth, canvasHeight;
    // With match 0 the canvas keeps the width 720 and its height follows the screen. With match 1
    // it keeps the height 1280 and the width follows: 1536x2048 gives 1280 * 1536 / 2048 = 960.
    int match;
    // Insets are in canvas units, not pixels. For 1440x3200 with a safe area from y 96 and 2976
    // high, the bottom is 96 * 1600 / 3200 = 48 and the top is (3200 - 96 - 2976) * 0.5 = 64.
    float safeBottom, safeTop;
    // Expected to be 0.6 of the canvas height in each row, for example 0.6 * 1560 = 936.
    float below;
};

// Tall rows render at a height of width * 16 / 9, wide rows at a width of height * 9 / 16, and the
// other side is scaled and cut to an integer. 1600x2000 gives 2000 * 9 / 16 = 1125 and 2000 * 1125
// / 1600 = 1406.25, so 1406.
const ViewCase kCases[] = {
    {"exactly16by9", 1080, 1920, std::nullopt, 1080, 1920, 720, 1280, 0, 0, 0, 768},
    {"tallWidthTruncates", 1080, 2400, std::nullopt, 863, 1920, 720, 1600, 0, 0, 0, 960},
    {"threeByFourIsWide", 1536, 2048, std::nullopt, 1152, 1536, 960, 1280, 1, 0, 0, 768},
    {"tallWithSafeArea", 1080, 2340, ScreenRect{0, 60, 1080, 2220}, 886, 1920, 720, 1560, 0, 40, 40, 936},
    {"tallUnevenInsets", 1440, 3200, ScreenRect{0, 96, 1440, 2976}, 1152, 2560, 720, 1600, 0, 48, 64, 960},
    {"wideWithSafeArea", 1600, 2000, ScreenRect{0, 50, 1600, 1850}, 1125, 1406, 1024, 1280, 1, 32, 64, 768},
    {"landscape", 2048, 1536, std::nullopt, 864, 648, 1706.6666f, 1280, 1, 0, 0, 768},
};

class GameViewTest : public testing::TestWithParam<ViewCase> {};

}  // namespace

TEST_P(GameViewTest, MetricsFollowTheScreenShape) {
    const ViewCase& c = GetParam();
    auto& info = Device::info();
    info.screenWidth = c.width;
    info.screenHeight = c.height;
    info.safeArea = c.safeArea;

    GameView::initViewZorv(true);

    EXPECT_FLOAT_EQ(GameView::screen_aspect, static_cast<float>(c.height) / static_cast<float>(c.width));
    EXPECT_EQ(Device::renderWidth(), c.renderWidth);
    EXPECT_EQ(Device::renderHeight(), c.renderHeight);
    EXPECT_TRUE(Device::fullScreen());
    EXPECT_FLOAT_EQ(GameView::lastWidth, static_cast<float>(c.renderWidth));
    EXPECT_FLOAT_EQ(GameView::lastHeight, static_cast<float>(c.renderHeight));
    EXPECT_FLOAT_EQ(GameView::fixedCanvasWidth, c.canvasWidth);
    EXPECT_FLOAT_EQ(GameView::curMaxHeight, c.canvasHeight);
    EXPECT_EQ(GameView::casvasScalerValue, c.match);
    EXPECT_FLOAT_EQ(GameView::lastSafeX, c.safeBottom);
    EXPECT_FLOAT_EQ(GameView::lastSafeY, c.safeTop);
    EXPECT_FLOAT_EQ(GameView::BELOW_HEIGHT, c.below);
    // The screen itself keeps its size; only the render resolution is lowered.
    EXPECT_EQ(info.screenWidth, c.width);
}

// The row name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, GameViewTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ViewCase>& i) { return std::string(i.param.name); });

TEST(GameViewLog, ReportsTheScreenThenTheResults) {
    auto& info = Device::info();
    info.screenWidth = 1080;
    info.screenHeight = 2340;
    info.safeArea = ScreenRect{0, 60, 1080, 2220};
    // The cutout is reported in the log only: the insets stay those of the tallWithSafeArea row,
    // which has the same screen and safe area.
    info.cutouts = {ScreenRect{480, 2280, 120, 60}};
    platform::LogCapture log;

    GameView::initViewZorv(false);

    EXPECT_FALSE(Device::fullScreen());
    EXPECT_TRUE(log.contains("SCREEN_WIDTH SCREEN_HEIGHT = 1080, 2340"));
    EXPECT_TRUE(log.contains("Screen.cutouts length = 1"));
    EXPECT_TRUE(log.contains("safeArea position = 0, 60"));
    EXPECT_TRUE(log.contains("safeArea size = 1080, 2220"));
    EXPECT_TRUE(log.contains("cutout position = 480, 2280 size = 120, 60"));
    EXPECT_TRUE(log.contains("curMaxHeight = 1560"));
    EXPECT_TRUE(log.contains("fixedCanvasWidth = 720"));
    EXPECT_TRUE(log.contains("lastSafeX = 40"));
    EXPECT_TRUE(log.contains("BELOW_HEIGHT = 936"));
}

TEST(GameViewLog, AScreenWithoutSizeLeavesTheMetricsUnset) {
    // Zero, negative and far too large sides are all refused, with either side enough to fail. The
    // first element spells out std::pair so that the braced ones after it take its type.
    for (auto [w, h] : {std::pair{0, 1920}, {1080, 0}, {-5, 100}, {100000, 1920}}) {
        auto& info = Device::info();
        info.screenWidth = w;
        info.screenHeight = h;
        platform::LogCapture log;
        GameView::initViewZorv(true);
        EXPECT_EQ(GameView::curMaxHeight, 0) << w << "x" << h;
        EXPECT_EQ(GameView::BELOW_HEIGHT, 0) << w << "x" << h;
        EXPECT_TRUE(log.contains("screen size out of range")) << w << "x" << h;
    }
}

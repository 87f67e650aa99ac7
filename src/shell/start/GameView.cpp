// View metrics from the device's screen size and safe area, in single-precision arithmetic.
#include "shell/start/GameView.h"

#include <string>

#include "core/foundation/Log.h"
#include "platform/Device.h"
#include "platform/Reset.h"

namespace game {
namespace {

// Turns one screen measurement into the static layout values that other code reads. initViewZorv
// checks the pixel size, compares the screen's aspect with 16:9 and takes one of two branches,
// which fix either the canvas width or its height and derive the rest from that scale. The values
// stay zero until it has run, and a reset hook registered here during static initialisation puts
// them back to zero.
const bool kGameViewReset = platform::onReset([] { GameView::reset(); });

// Screens outside this range of pixels per side are refused (they would divide by zero or overflow).
constexpr int kMaxScreenSide = 65535;

std::string pair(float a, float b) { return floatText(a) + ", " + floatText(b); }

}  // namespace

void GameView::initViewZorv(bool isFullscreen) {
    const platform::DeviceInfo& info = platform::Device::info();
    // A refused size returns before any assignment, so the metrics keep their previous values,
    // which are zeros on a first run, and the resolution is not set.
    if (info.screenWidth <= 0 || info.screenHeight <= 0 || info.screenWidth > kMaxScreenSide ||
        info.screenHeight > kMaxScreenSide) {
        Log::e("[GameView] screen size out of range", info.screenWidth, info.screenHeight);
        return;
    }
    const float W = static_cast<float>(info.screenWidth);
    const float H = static_cast<float>(info.screenHeight);
    const platform::ScreenRect safe = info.safeAreaRect();

    Log::e("safeArea position = " + pair(safe.x, safe.y));
    Log::e("safeArea size = " + pair(safe.width, safe.height));
    Log::e("SCREEN_WIDTH SCREEN_HEIGHT = " + std::to_string(info.screenWidth) + ", " +
           std::to_string(info.screenHeight));
    Log::e("Screen.cutouts length = " + std::to_string(info.cutouts.size()));
    for (const platform::ScreenRect& c : info.cutouts)
        Log::e("cutout position = " + pair(c.x, c.y) + " size = " + pair(c.width, c.height));

    // A 1080 x 1920 screen gives the same float as default_aspect, so exact 16:9 takes the first
    // branch.
    screen_aspect = H / W;
    const float y = safe.y;
    const float h = safe.height;
    if (screen_aspect >= default_aspect) {
        // Tall screen: the render height is capped at 16:9 of the width and the render width
        // shrinks to keep the screen's own aspect. For 1080 x 2340, that is 1920 high and 1920 /
        // 2.1667 = 886 wide, fractions cut off. Even a 65535 wide screen gives only 116506 here,
        // well inside int.
        const int renderHeight = static_cast<int>(W * default_aspect);
        const int renderWidth = static_cast<int>(static_cast<float>(renderHeight) / screen_aspect);
        platform::Device::setResolution(renderWidth, renderHeight, isFullscreen);
        lastWidth = static_cast<float>(renderWidth);
        lastHeight = static_cast<float>(renderHeight);

        const float scale = W / UI_DEFAULT_WIDTH;
        // With 1080 x 2340 the scale is 1.5, so the canvas is 720 x 1560 units and p comes out as
        // 1.5 again.
        curMaxHeight = H / scale;
        const float p = H / curMaxHeight;
        lastSafeX = y / p;
        fixedCanvasWidth = UI_DEFAULT_WIDTH;
        casvasScalerValue = 0;
        // Both insets are vertical, with y counted from the bottom edge. On that screen a safe
        // area with y = 60 and height 2190 leaves 60 / 1.5 = 40 units below and (2340 - 2250) /
        // 1.5 = 60 above.
        lastSafeY = (H - (y + h)) / p;
        Log::i("screen_aspect = " + floatText(screen_aspect), "render = " + std::to_string(renderWidth) + " x " +
               std::to_string(renderHeight), "fullscreen = " + std::string(isFullscreen ? "True" : "False"),
               "width scale = " + floatText(scale), "pixels per unit = " + floatText(p));
    } else {
        // Wide screen: the roles swap, and the render width comes from the height. A 1536 x 2048
        // screen has aspect 1.3333 and renders at 1152 x 1536.
        const int renderWidth = static_cast<int>(H / default_aspect);
        const int renderHeight = static_cast<int>(screen_aspect * static_cast<float>(renderWidth));
        platform::Device::setResolution(renderWidth, renderHeight, isFullscreen);
        lastWidth = static_cast<float>(renderWidth);
        lastHeight = static_cast<float>(renderHeight);

        const float r = H / screenHeight;
        curMaxHeight = H / r;
        const float p = H / curMaxHeight;
        lastSafeX = y / p;
        lastSafeY = (H - (y + h)) / p;
        // The height stays at 1280 units and the width grows: for 1536 x 2048, r is 1.6 and the
        // canvas is 960 wide.
        fixedCanvasWidth = W / r;
        casvasScalerValue = 1;
        Log::i("screen_aspect = " + floatText(screen_aspect), "render = " + std::to_string(renderWidth) + " x " +
               std::to_string(renderHeight), "fullscreen = " + std::string(isFullscreen ? "True" : "False"),
               "height scale = " + floatText(r), "pixels per unit = " + floatText(p));
    }
    // Needs curMaxHeight from either branch: 1560 gives 936, 1280 gives 768.
    BELOW_HEIGHT = curMaxHeight / below_factor;

    Log::i("curMaxHeight = " + floatText(curMaxHeight));
    Log::i("fixedCanvasWidth = " + floatText(fixedCanvasWidth));
    Log::i("lastSafeX = " + floatText(lastSafeX));
    Log::i("BELOW_HEIGHT = " + floatText(BELOW_HEIGHT));
}

void GameView::reset() {
    screen_aspect = 0;
    lastWidth = 0;
    lastHeight = 0;
    fixedCanvasWidth = 0;
    curMaxHeight = 0;
    casvasScalerValue = 0;
    lastSafeX = 0;
    lastSafeY = 0;
    BELOW_HEIGHT = 0;
}

}  // namespace game

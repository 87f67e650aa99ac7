// View metrics: the render resolution and how the 720 x 1280 reference canvas is stretched onto the
// device screen (canvas size, scaler match, safe-area insets, height of the lower band).
#pragma once

namespace game {

// Process-wide values, computed once at start-up by initViewZorv; all lengths but the render size are
// in reference units.
class GameView {
public:
    static constexpr float UI_DEFAULT_WIDTH = 720;
    static constexpr float screenHeight = 1280;
    static constexpr float default_aspect = 1.7777778f;  // height / width of 16:9
    static constexpr float below_factor = 1.6666666f;

    static inline float screen_aspect = 0;     // the screen's height / width
    static inline float lastWidth = 0;         // render resolution set, pixels
    static inline float lastHeight = 0;
    static inline float fixedCanvasWidth = 0;  // canvas width
    static inline float curMaxHeight = 0;      // canvas height
    static inline int casvasScalerValue = 0;   // scaler match: 0 keeps the width, 1 the height
    static inline float lastSafeX = 0;         // bottom inset of the safe area
    static inline float lastSafeY = 0;         // top inset of the safe area
    static inline float BELOW_HEIGHT = 0;      // height of the lower band: curMaxHeight / below_factor

    // Measures the device screen and its safe area, sets the render resolution (with isFullscreen) and
    // computes every value above. The start-up sequence calls it once with true.
    static void initViewZorv(bool isFullscreen);

    static void reset();
};

}  // namespace game

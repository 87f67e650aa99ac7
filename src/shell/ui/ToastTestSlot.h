// One toast slot: up to five lines of text on a background, broken at a fixed width, shown by the
// slot's animation; and that animation.
//
// layout elements (all required): background (rectangle; a canvas group fades it), background/Text0
// (text, hidden, measures a line), background/Text1 .. background/Text5 (texts) each with Image/Text
// (text)
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

// The slot's animator. Its one state, "ToastMessageAni2", fades the background in, holds it and fades
// it out, then hides it; the times are frame time.
class ToastSlotAnimator : public platform::Component {
public:
    static constexpr const char* kShowState = "ToastMessageAni2";
    static constexpr double FADE_IN_TIME = 0.15;
    static constexpr double HOLD_TIME = 1.5;
    static constexpr double FADE_OUT_TIME = 0.35;

    // The object the animation shows and hides, with its canvas group (added when it has none).
    void bindTarget(platform::GameObject* target);
    // Stops what plays and puts the target back to its start: shown, transparent.
    void rebind();
    // Plays a state from its start; an unknown state is logged and nothing plays.
    void play(const std::string& state);
    // The state playing, or empty once it has ended.
    const std::string& currentState() const { return state_; }

private:
    platform::Routine run();
    void setAlpha(float a);
    platform::GameObject* target_ = nullptr;
    platform::ui::CanvasGroup* group_ = nullptr;
    std::shared_ptr<platform::RoutineState> playing_;
    std::string state_;
};

class ToastTestSlot : public platform::Component {
public:
    static constexpr int LINE_COUNT = 5;

    ToastSlotAnimator* toastAnim = nullptr;
    std::array<platform::ui::Text*, LINE_COUNT> toastText{};
    std::array<platform::ui::Text*, LINE_COUNT> realText{};
    platform::ui::Text* textZ = nullptr;
    int maxWidth = 490;
    float targetPos = 0;
    platform::ui::RectTransform* trBack = nullptr;
    bool onInit = false;

    // Binds the parts, hides the measuring text and applies the fonts; once.
    void initUI();
    void initLocale();
    // Shows text broken into lines; an empty text shows nothing and plays nothing. The background is
    // sized to the lines shown. A text of more than five lines shows its first five.
    void build(const std::string& text);

    // The lines text breaks into at maxWidth: each line ends with the character that first took it past
    // the width.
    std::vector<std::string> breakLines(const std::string& text);

    // The slot's own rectangle, looked up on first use.
    platform::ui::RectTransform* thisRect();
    // The slot's local height and its placement at (0, y).
    float localY();
    void setLocalY(float y);
    // The background's height, the toast's height.
    float backHeight() const;

private:
    platform::ui::RectTransform* thisRect_ = nullptr;
    bool rectLooked_ = false;
    float oneLineHeight_ = 0;  // the background's height in the layout, for one line
    float lineHeight_ = 0;
};

}  // namespace game

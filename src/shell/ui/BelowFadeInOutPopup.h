// A screen cover: a black cover over the area above the bottom menu or over the whole screen, darkened
// and uncovered in frame time, with a callback at the darkest moment. The screen manager holds two and
// drives them (belowFadeOutIn, allFadeOutIn, allFadeIn); they are not in the screen table.
//
// layout elements: Black_Cover (canvas group; without it the cover keeps its timing and callbacks but
// shows nothing)
#pragma once

#include <functional>
#include <memory>

#include "platform/Routine.h"
#include "platform/ui/Canvas.h"
#include "shell/ui/LoadingManager.h"
#include "shell/ui/UI.h"

namespace game {

class BelowFadeInOutPopup : public UI {
public:
    using Callback = std::function<void()>;
    static constexpr float FADE_TIME = 0.3f;  // the duration every caller passes

    platform::ui::CanvasGroup* cg = nullptr;
    FadeType fadeType = FadeType::FADE_IN;
    float time = FADE_TIME;  // seconds of one fade
    bool isAll = false;      // also release the assets no longer referenced while opaque
    bool isWait = false;     // a fade-in waits for a running fade to end
    Callback callback;
    bool onInit = false;

    // Keys "type" (FadeType), "time" (float), "is_all", "is_wait" (bool), "callback".
    static UIParam makeFadeInParam(bool isWait, Callback cb, float time);
    static UIParam makeFadeOutInParam(Callback cb, float time);
    static UIParam makeFadeOutInParam(Callback cb, float time, bool isAll);

    // Reads the parameters and shows the cover above its siblings.
    void build(const UIParam& param) override;
    // FADE_IN uncovers; FADE_OUT darkens and stays dark; FADE_OUT_IN darkens, runs the callback and
    // uncovers.
    void afterActivate() override;
    void fadeOut();
    void fadeIn();
    // Whether a darkening or uncovering is running.
    bool isFading() const;
    // The cover's opacity, 0 to 1.
    float alpha() const { return alpha_; }

private:
    platform::Routine darken(int gen);
    platform::Routine uncover(int gen);
    platform::Routine uncoverAfterFade(int gen);
    void startRunning(bool darkening);
    void stopRunning();
    void setAlpha(float a);

    std::shared_ptr<platform::RoutineState> running_;
    int gen_ = 0;  // counts the routines started, so that a replaced one ends quietly
    float alpha_ = 0;
};

}  // namespace game

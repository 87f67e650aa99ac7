// The fade popup: darkens over 1.5 s, runs its callback at full black, and uncovers only when
// fade_in_event is raised, then closes itself. The back key closes it at once.
//
// layout elements: Black_Cover (canvas group, required)
#pragma once

#include <functional>
#include <memory>

#include "platform/Routine.h"
#include "platform/ui/Canvas.h"
#include "shell/ui/UI.h"

namespace game {

class FadeInOutPopup : public UI {
public:
    using Callback = std::function<void()>;

    platform::ui::CanvasGroup* cv = nullptr;
    Callback callback;
    float fadeOutTime = 1.5f;  // seconds of each fade
    bool onInit = false;

    // The single key "callback".
    static UIParam makeParam(Callback callback);

    // Takes the callback (none without parameters) and clears the cover.
    void build(const UIParam& param) override;
    // Darkens, then runs the callback, which stays stored.
    void afterActivate() override;
    void linkCallback() override;
    // Removes the listener and stops the fades.
    void unlinkCallback() override;
    // Closes the popup at once; handled.
    bool onBack() override;

    // fade_in_event: uncovers (after a darkening that still runs), then closes the popup.
    void onFadeInEvent();
    float alpha() const { return alpha_; }

private:
    platform::Routine darken();
    platform::Routine uncover();
    void setAlpha(float a);

    std::shared_ptr<platform::RoutineState> darkening_;
    bool linked_ = false;
    bool uncovering_ = false;
    float alpha_ = 0;
};

}  // namespace game

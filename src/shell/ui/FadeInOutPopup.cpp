// The fade popup.
#include "shell/ui/FadeInOutPopup.h"

#include <algorithm>

#include "core/foundation/Updater.h"
#include "platform/ui/Find.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Fades a black cover in two separate stages. afterActivate darkens it and runs the callback, and
// the cover then stays black until fade_in_event starts the uncovering, which ends by closing the
// popup. The handle of the darkening lets the second stage wait for the first, and a flag lets one
// uncovering run at a time. The event arrives only between linkCallback and unlinkCallback.
const bool kFadeInOutPopupRegistered = UIRegistry::add<FadeInOutPopup>("FadeInOutPopup");

}  // namespace

UIParam FadeInOutPopup::makeParam(Callback callback) {
    auto p = newParam();
    (*p)["callback"] = std::move(callback);
    return p;
}

void FadeInOutPopup::build(const UIParam& param) {
    if (!onInit) {
        cv = platform::ui::requireElement<platform::ui::CanvasGroup>(gameObject(), "Black_Cover");
        onInit = true;
    }
    callback = paramOr<Callback>(param, "callback", nullptr);
    // The darkening loops only while the opacity is below 1, so a cover left black by an earlier
    // use would skip its fade without this.
    setAlpha(0);
}

void FadeInOutPopup::afterActivate() {
    darkening_ = startRoutine(darken());
}

platform::Routine FadeInOutPopup::darken() {
    double progress = 0;
    while (alpha_ < 1) {
        // At 1.5 seconds, a frame of 0.03 seconds adds 0.02, so a fade takes about fifty steps.
        progress += platform::FrameLoop::deltaTime() / fadeOutTime;
        setAlpha(static_cast<float>(std::min(progress, 1.0)));
        co_await platform::nextFrame();
    }
    setAlpha(1);
    // Cleared before the callback, so that a callback which raises fade_in_event finds no
    // darkening to wait for, and one which reopens the popup does not have its new handle wiped
    // here.
    darkening_.reset();
    Callback cb = callback;  // may reopen this popup, which replaces the stored one
    if (cb) cb();
}

void FadeInOutPopup::linkCallback() {
    if (linked_) return;
    Updater::addCallbackNoParam(Updater::CallbackKey::fade_in_event, this, &FadeInOutPopup::onFadeInEvent);
    linked_ = true;
}

void FadeInOutPopup::unlinkCallback() {
    if (linked_) Updater::removeCallback(Updater::CallbackKey::fade_in_event, this, &FadeInOutPopup::onFadeInEvent);
    linked_ = false;
    // A stopped uncovering never reaches its own reset, and a flag left true would make the next
    // opening ignore fade_in_event.
    uncovering_ = false;
    darkening_.reset();
    stopAllRoutines();
}

bool FadeInOutPopup::onBack() {
    UIManager::unload(this, false);
    return true;
}

void FadeInOutPopup::onFadeInEvent() {
    // A further event during the uncovering, or during its wait for the darkening, is dropped; two
    // routines would otherwise write the opacity and both close the popup.
    if (uncovering_) return;
    uncovering_ = true;
    startRoutine(uncover());
}

platform::Routine FadeInOutPopup::uncover() {
    // The wait also ends when the darkening was stopped before it finished, so it cannot hang on a
    // dead routine.
    auto wait = platform::waitWhile([this] { return darkening_ && darkening_->alive && !darkening_->finished; });
    co_await wait;
    setAlpha(1);
    double progress = 0;
    while (alpha_ > 0) {
        progress += platform::FrameLoop::deltaTime() / fadeOutTime;
        setAlpha(static_cast<float>(1 - std::min(progress, 1.0)));
        co_await platform::nextFrame();
    }
    setAlpha(0);
    uncovering_ = false;
    // Ends this routine too: nothing may follow.
    UIManager::unload(this, false);
}

void FadeInOutPopup::setAlpha(float a) {
    alpha_ = a;
    if (cv) cv->alpha = a;
}

}  // namespace game

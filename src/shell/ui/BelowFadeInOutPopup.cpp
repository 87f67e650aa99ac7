// The screen covers.
#include "shell/ui/BelowFadeInOutPopup.h"

#include <algorithm>

#include "platform/ui/Find.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Fades a black cover with frame-driven routines that share the opacity, the handle of the running
// fade and a start counter. Building only stores the settings and brings the cover to the front;
// afterActivate starts the fade, so it has to come after build. A fade out and in chains the
// darkening into the uncovering, which runs the callback before it lowers the opacity. Each start
// takes a new number from gen_, and the routines compare theirs with it to learn whether a later
// fade has replaced them.
const bool kBelowFadeInOutPopupRegistered = UIRegistry::add<BelowFadeInOutPopup>("BelowFadeInOutPopup");

// Progress gained this frame by a fade of the given length; a length of 0 or less completes it.
double progressStep(float time) {
    // With a time of 0.3 seconds, a frame of 0.03 seconds gives 0.1, so the fade takes about ten
    // steps.
    return time > 0 ? platform::FrameLoop::deltaTime() / time : 1.0;
}

}  // namespace

UIParam BelowFadeInOutPopup::makeFadeInParam(bool isWait, Callback cb, float time) {
    auto p = newParam();
    (*p)["type"] = FadeType::FADE_IN;
    (*p)["time"] = time;
    (*p)["is_wait"] = isWait;
    (*p)["callback"] = std::move(cb);
    return p;
}

UIParam BelowFadeInOutPopup::makeFadeOutInParam(Callback cb, float time) {
    auto p = newParam();
    (*p)["type"] = FadeType::FADE_OUT_IN;
    (*p)["time"] = time;
    (*p)["callback"] = std::move(cb);
    return p;
}

UIParam BelowFadeInOutPopup::makeFadeOutInParam(Callback cb, float time, bool isAll) {
    auto base = makeFadeOutInParam(std::move(cb), time);
    auto p = std::make_shared<ParamDict>(*base);
    (*p)["is_all"] = isAll;
    return p;
}

void BelowFadeInOutPopup::build(const UIParam& param) {
    if (!onInit) {
        cg = platform::ui::requireElement<platform::ui::CanvasGroup>(gameObject(), "Black_Cover");
        onInit = true;
    }
    // A fade-in carries no "is_all" and the others no "is_wait", so the defaults are needed to
    // clear what the previous fade left in these fields.
    fadeType = paramOr<FadeType>(param, "type", FadeType::FADE_IN);
    time = paramOr<float>(param, "time", FADE_TIME);
    isAll = paramOr<bool>(param, "is_all", false);
    isWait = paramOr<bool>(param, "is_wait", false);
    callback = paramOr<Callback>(param, "callback", nullptr);

    auto* cover = gameObject();
    cover->setActive(true);
    // Attaching the cover again to the parent it already has moves it to the front of its
    // siblings.
    if (auto* parent = cover->parent()) parent->attach(cover->shared_from_this());
}

void BelowFadeInOutPopup::afterActivate() {
    if (fadeType == FadeType::FADE_IN)
        fadeIn();
    else
        fadeOut();
}

void BelowFadeInOutPopup::fadeOut() {
    stopRunning();
    startRunning(true);
}

void BelowFadeInOutPopup::fadeIn() {
    if (isWait) {
        // The current fade is left running and running_ still points to it, since the wait watches
        // that handle. Raising gen_ also keeps a darkening under way from chaining into its own
        // uncovering, so only the waiting routine uncovers.
        startRoutine(uncoverAfterFade(++gen_));
        return;
    }
    stopRunning();
    startRunning(false);
}

bool BelowFadeInOutPopup::isFading() const {
    return running_ && running_->alive && !running_->finished;
}

void BelowFadeInOutPopup::startRunning(bool darkening) {
    const int gen = ++gen_;
    // The uncovering's callback runs inside this call. If this start took number 5 and the
    // callback starts another fade, gen_ becomes 6 and running_ already holds the newer one; 5 no
    // longer matches, so the newer handle is not overwritten.
    auto state = startRoutine(darkening ? darken(gen) : uncover(gen));
    // A routine that ended in its first step, or started another one there, is not the running fade.
    if (gen == gen_ && !state->finished) running_ = state;
}

void BelowFadeInOutPopup::stopRunning() {
    if (running_) running_->stop();
    running_.reset();
}

platform::Routine BelowFadeInOutPopup::darken(int gen) {
    setAlpha(0);
    double progress = 0;
    // The step that reaches 1 still waits for a frame, so the cover is fully black for a frame
    // before the release and the callback.
    while (alpha_ < 1) {
        progress += progressStep(time);
        setAlpha(static_cast<float>(std::min(progress, 1.0)));
        co_await platform::nextFrame();
    }
    setAlpha(1);
    // The engine's release completes within the call.
    if (isAll) platform::Scenes::unloadUnusedAssets();
    // Cleared before the uncovering starts, because its callback may start another fade, and
    // stopRunning would then stop this routine, which is still on the call path. A plain FADE_OUT
    // ends here with the cover black and active.
    running_.reset();
    if (fadeType == FadeType::FADE_OUT_IN && gen == gen_) startRunning(false);
}

platform::Routine BelowFadeInOutPopup::uncover(int gen) {
    if (callback) {
        // Taken out of the field and emptied before the call, so it runs once and may build this
        // cover again with a new callback without replacing the function being executed.
        Callback cb = std::move(callback);
        callback = nullptr;
        cb();
        // The callback started another fade of this cover: that one goes on alone.
        if (gen != gen_) co_return;
    }
    setAlpha(1);
    double progress = 0;
    while (alpha_ > 0) {
        progress += progressStep(time);
        setAlpha(static_cast<float>(1 - std::min(progress, 1.0)));
        co_await platform::nextFrame();
    }
    setAlpha(0);
    running_.reset();
    // Hidden only after running_ is cleared, so isFading already answers false by then.
    gameObject()->setActive(false);
}

platform::Routine BelowFadeInOutPopup::uncoverAfterFade(int gen) {
    auto wait = platform::waitWhile([this] { return isFading(); });
    co_await wait;
    if (gen != gen_) co_return;  // a later fade took over meanwhile
    startRunning(false);
}

void BelowFadeInOutPopup::setAlpha(float a) {
    alpha_ = a;
    if (cg) cg->alpha = a;
}

}  // namespace game

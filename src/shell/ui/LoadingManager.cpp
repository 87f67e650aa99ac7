// The loading covers.
#include "shell/ui/LoadingManager.h"

#include <algorithm>

#include "core/foundation/Log.h"
#include "platform/Reset.h"
#include "shell/game/GameMain.h"
#include "shell/game/GameMainLinks.h"

namespace game {
namespace {

using platform::ui::CanvasGroup;
using Type = LoadingManager::LOADING_TYPE;

// Registered while the statics are initialised; the constant exists only so that the registration
// runs, and nothing reads it.
const bool kLoadingManagerReset = platform::onReset([] { LoadingManager::reset(); });

// The game scene's links have their own enumeration; whatever is not STAGE there counts as COMMON
// here.
Type fromLink(GameMainLinks::Loading::LOADING_TYPE t) {
    return t == GameMainLinks::Loading::LOADING_TYPE::STAGE ? Type::STAGE : Type::COMMON;
}

}  // namespace

const char* loadingTypeName(Type type) {
    switch (type) {
        case Type::COMMON:
            return "COMMON";
        case Type::STAGE:
            return "STAGE";
    }
    return "unknown";
}

LoadingManager& LoadingManager::getInstance() {
    if (!instance) {
        instance = std::make_unique<LoadingManager>();
        link();
    }
    return *instance;
}

void LoadingManager::link() {
    auto& hooks = GameMainLinks::loadingManager;
    hooks.addLoading = [](GameMainLinks::Loading::LOADING_TYPE t, platform::GameObject* obj) {
        addLoading(fromLink(t), obj);
    };
    hooks.loadingFadeIn = [](GameMainLinks::Loading::LOADING_TYPE t, float time) {
        loadingFadeIn(fromLink(t), time);
    };
    hooks.loadingFadeOut = [](GameMainLinks::Loading::LOADING_TYPE t, float time) {
        loadingFadeOut(fromLink(t), time);
    };
}

void LoadingManager::addLoading(Type type, platform::GameObject* obj) {
    // Called for its side effect: the first cover to arrive also creates the manager and fills the
    // game scene's hooks.
    getInstance();
    if (!obj) {
        Log::w("[LoadingManager] no cover object for", loadingTypeName(type));
        return;
    }
    auto* group = obj->getComponent<CanvasGroup>();
    if (!group) group = obj->addComponent<CanvasGroup>();
    group->alpha = 0;
    // A type seen for the first time gets an empty reference here, which tests false just like one
    // whose object is gone, so a single check covers both cases.
    auto& registered = loadingCanvasDict[type];
    if (!registered) registered = group;
}

CanvasGroup* LoadingManager::cover(Type type) {
    auto it = loadingCanvasDict.find(type);
    return it == loadingCanvasDict.end() ? nullptr : it->second.get();
}

bool LoadingManager::isFading(Type type) {
    auto it = routineDict_.find(type);
    return it != routineDict_.end() && it->second && !it->second->finished && it->second->alive;
}

// Stops the routine before dropping its entry, so that two fades never write the same cover's
// alpha in turn. Without an entry nothing happens.
void LoadingManager::stopFade(Type type) {
    auto it = routineDict_.find(type);
    if (it == routineDict_.end()) return;
    if (it->second) it->second->stop();
    routineDict_.erase(it);
}

// Called by a fade at its own end: it drops the entry without stopping the routine, unlike
// stopFade.
void LoadingManager::forget(Type type) {
    routineDict_.erase(type);
}

// The change of alpha for one frame. A COMMON fade with time 0.5 at 0.02 s per frame gets 0.04, so
// it takes 25 steps. The division needs a positive time, which both fades check before they come
// here.
double LoadingManager::step(Type type, float time) {
    if (type == Type::STAGE) return GameMain::tick();
    return platform::FrameLoop::deltaTime() / time;
}

void LoadingManager::loadingFadeIn(Type type, float time) {
    auto& self = getInstance();
    if (!cover(type)) {
        Log::e(std::string(loadingTypeName(type)) + " is INVALID LOADING KEY");
        return;
    }
    // The running fade, in or out, ends first; the new one then sets its own starting alpha, so a
    // fade interrupted halfway jumps to 0 or 1 rather than continuing from where it stood.
    stopFade(type);
    auto state = self.startRoutine(fadeIn(type, time));
    if (!state->finished) routineDict_[type] = state;  // its first step may have ended it
}

void LoadingManager::loadingFadeOut(Type type, float time) {
    auto& self = getInstance();
    CanvasGroup* group = cover(type);
    if (!group) {
        Log::w(std::string(loadingTypeName(type)) + " is INVALID LOADING KEY");
        return;
    }
    // An inactive cover is already away; fading it would start from alpha 1.
    if (!group->gameObject()->activeSelf()) return;
    stopFade(type);
    auto state = self.startRoutine(fadeOut(type, time));
    if (!state->finished) routineDict_[type] = state;
}

platform::Routine LoadingManager::fadeIn(Type type, float time) {
    CanvasGroup* group = cover(type);
    group->gameObject()->setActive(true);
    group->alpha = 0;
    if (time <= 0) {
        group->alpha = 1;
        forget(type);
        co_return;
    }
    // The cover is looked up again on each pass because its object may be destroyed while the
    // routine waits for the next frame. Alpha is capped at 1, and the pass after that ends the
    // loop, so the fade counts as running for one frame after the cover is opaque.
    for (;;) {
        group = cover(type);
        if (!group) break;  // the cover's object is gone
        if (group->alpha >= 1) {
            group->alpha = 1;
            break;
        }
        group->alpha = static_cast<float>(std::min(1.0, group->alpha + step(type, time)));
        co_await platform::nextFrame();
    }
    forget(type);
}

platform::Routine LoadingManager::fadeOut(Type type, float time) {
    CanvasGroup* group = cover(type);
    group->alpha = 1;
    if (time > 0) {
        for (;;) {
            group = cover(type);
            if (!group || group->alpha <= 0) break;
            group->alpha = static_cast<float>(std::max(0.0, group->alpha - step(type, time)));
            co_await platform::nextFrame();
        }
    }
    // Reached at once when time is 0 or less, otherwise after the loop; the lookup is repeated
    // because the loop also ends when the cover is gone.
    if ((group = cover(type))) {
        group->alpha = 0;
        group->gameObject()->setActive(false);
    }
    forget(type);
}

void LoadingManager::reset() {
    loadingCanvasDict.clear();
    routineDict_.clear();
    instance.reset();
}

}  // namespace game

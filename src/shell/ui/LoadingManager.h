// The black loading covers of the title and UI scenes (COMMON) and of the battlefield (STAGE): each
// registered once with its fading group and faded in and out around scene, stage and state changes.
// The fade kinds of the screen covers.
#pragma once

#include <map>
#include <memory>

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComponentRef.h"

namespace game {

enum class FadeType {
    FADE_IN = 0,      // the cover goes away
    FADE_OUT = 1,     // the cover becomes opaque
    FADE_OUT_IN = 2,  // opaque, then the callback, then away
};

// A fade's step: for COMMON the frame time divided by the given time, so the fade lasts that time; for
// STAGE the game scene's tick (frame time x game-speed ratio) whatever positive time is given, so a
// STAGE fade lasts one second of game time. A time of 0 or less fades at once.
class LoadingManager : public platform::RoutineHost {
public:
    enum class LOADING_TYPE { COMMON = 0, STAGE = 1 };

    // The one manager, on which the fades run; made on first use, which also links the game scene to
    // the covers.
    static LoadingManager& getInstance();
    static inline std::unique_ptr<LoadingManager> instance;
    static inline std::map<LOADING_TYPE, platform::ui::Ref<platform::ui::CanvasGroup>> loadingCanvasDict;

    // Takes the cover object's fading group (adding one when it has none) and makes it transparent. The
    // first cover of a type is registered, and replaces a registered one whose object is gone; otherwise
    // the registered one stays.
    static void addLoading(LOADING_TYPE type, platform::GameObject* cover);
    // The cover of the type becomes opaque; an unregistered type is logged and nothing happens.
    static void loadingFadeIn(LOADING_TYPE type, float time);
    // The cover goes away and its object is deactivated; nothing happens while its object is inactive.
    static void loadingFadeOut(LOADING_TYPE type, float time);
    // Whether a fade of the cover is running.
    static bool isFading(LOADING_TYPE type);

    // Installs the covers into the game scene's hooks (done by getInstance).
    static void link();
    static void reset();

private:
    static platform::ui::CanvasGroup* cover(LOADING_TYPE type);
    static void stopFade(LOADING_TYPE type);
    static double step(LOADING_TYPE type, float time);
    static platform::Routine fadeIn(LOADING_TYPE type, float time);
    static platform::Routine fadeOut(LOADING_TYPE type, float time);
    static void forget(LOADING_TYPE type);

    static inline std::map<LOADING_TYPE, std::shared_ptr<platform::RoutineState>> routineDict_;
};

const char* loadingTypeName(LoadingManager::LOADING_TYPE type);

}  // namespace game

// What the game scene root and its states call of contents that live elsewhere, as hooks that each
// content installs when it starts. An empty hook is a part the scene was started without (a test's
// scene): the caller logs its name once as absent and goes on without it, as each hook's comment says.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/foundation/BigDouble.h"
#include "platform/Engine.h"
#include "player/BattleBgModel.h"

namespace game {

struct GameMainLinks {
    // The loading covers (LoadingManager). Without them nothing covers the battlefield.
    struct Loading {
        enum class LOADING_TYPE { COMMON = 0, STAGE = 1 };
        std::function<void(LOADING_TYPE type, platform::GameObject* cover)> addLoading;
        // The cover becomes visible over time seconds.
        std::function<void(LOADING_TYPE type, float time)> loadingFadeIn;
        // The cover goes away over time seconds.
        std::function<void(LOADING_TYPE type, float time)> loadingFadeOut;
    };

    static inline Loading loadingManager;

    // True when fn is set; otherwise logs, once per name, that name is absent from the scene.
    template <class F>
    static bool has(const F& fn, const char* name) {
        if (fn) return true;
        absent(name);
        return false;
    }
    // Logs "<name> absent from the scene" the first time a name is seen after a reset.
    static void absent(const char* name);

    // The loading cover calls, each skipped (and noticed once) while the scene has no covers.
    static void loadingFadeIn(Loading::LOADING_TYPE type, float time);
    static void loadingFadeOut(Loading::LOADING_TYPE type, float time);

    static void reset();
};

}  // namespace game

// What the game scene root and its states call of contents that live elsewhere: hooks that a scene
// part installs when it starts (an empty hook is a part the scene was started without, a test's scene:
// the caller logs its name once as absent and goes on without it, as each hook's comment says), and
// slots that a content provides from a namespace-scope initialiser in its own folder.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/foundation/BigDouble.h"
#include "core/foundation/Provided.h"
#include "platform/Engine.h"

namespace game {

class MainUI;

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

    // What the scene root reads of contents that are code rather than parts of a scene: each content
    // provides its function from a namespace-scope initialiser in its own folder.
    // The main screen (hub) when it is loaded, else null.
    static inline constinit Provided<MainUI*()> mainScreen{"GameMainLinks.mainScreen"};
    // A stage alarm on the main screen: the text as both name and body.
    static inline constinit Provided<void(MainUI& main, const std::string& text)> stageAlarm{
        "GameMainLinks.stageAlarm"};
    // The stage timer on the main screen: shown with the remaining time, or hidden (none).
    static inline constinit Provided<void(MainUI& main, const std::optional<std::string>& remain)> stageTimer{
        "GameMainLinks.stageTimer"};
    // The testers' speed ratio while their panel is on, else none.
    static inline constinit Provided<std::optional<float>()> testerGameSpeed{"GameMainLinks.testerGameSpeed"};
    // The length in seconds of one guild raid battle; none until the raid's constants are loaded.
    static inline constinit Provided<std::optional<int32_t>()> raidBattleSeconds{"GameMainLinks.raidBattleSeconds"};
    // The pass screen's red dots checked again (the story stage or the play time reached a mark).
    static inline constinit Provided<void()> passReddots{"GameMainLinks.passReddots"};
    // The story battle's stats (the stats): each chance is the larger of its values with and without a
    // deck; speedUp is the time scale a won speed-up gives.
    enum class StoryStat { stageSkip, stageSkip2, speedUpChance, speedUp };
    static inline constinit Provided<float(StoryStat which)> storyStat{"GameMainLinks.storyStat"};
    // The scene parts that contents hang under the scene's root object (the headquarters' scene).
    static inline constinit Provided<void(platform::GameObject& root)> sceneParts{"GameMainLinks.sceneParts"};
    // What the stage loop takes of the hub: the entry's cutscene or tutorial (true when one took over),
    // whether a daily reward waits, the attendance page asked for (done runs on its reply), whether a
    // reply showed an attendance view, and the attendance popup of a new day opened.
    static inline constinit Provided<bool()> stageEntered{"GameMainLinks.stageEntered"};
    static inline constinit Provided<bool()> dailyRewardWaiting{"GameMainLinks.dailyRewardWaiting"};
    static inline constinit Provided<void(std::function<void()> done)> attendPage{"GameMainLinks.attendPage"};
    static inline constinit Provided<bool()> attendViewShown{"GameMainLinks.attendViewShown"};
    static inline constinit Provided<void()> openDailyBonus{"GameMainLinks.openDailyBonus"};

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

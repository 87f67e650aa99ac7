// The hooks' reset and the one-time notice of a scene part that is absent.
#include "shell/game/GameMainLinks.h"

#include <set>
#include <string>

#include "core/foundation/Log.h"
#include "platform/Reset.h"

namespace game {
namespace {

// Held inside the function, so the set exists on first use even when an initialiser in another
// source file asks for it first.
std::set<std::string, std::less<>>& absentNames() {
    static std::set<std::string, std::less<>> names;
    return names;
}

const bool kGameMainLinksReset = platform::onReset([] {
    GameMainLinks::reset();
    absentNames().clear();
});

}  // namespace

void GameMainLinks::absent(const char* name) {
    // A name already in the set gives false here, so a repeat leaves before the log line.
    if (!absentNames().emplace(name).second) return;
    Log::w("[GameMain]", name, "absent from the scene");
}

void GameMainLinks::loadingFadeIn(Loading::LOADING_TYPE type, float time) {
    if (has(loadingManager.loadingFadeIn, "LoadingManager.loadingFadeIn"))
        loadingManager.loadingFadeIn(type, time);
}

void GameMainLinks::loadingFadeOut(Loading::LOADING_TYPE type, float time) {
    if (has(loadingManager.loadingFadeOut, "LoadingManager.loadingFadeOut"))
        loadingManager.loadingFadeOut(type, time);
}

void GameMainLinks::reset() {
    // Assigning a fresh Loading empties all three hooks; the Provided slots keep what they hold.
    loadingManager = {};
}

}  // namespace game

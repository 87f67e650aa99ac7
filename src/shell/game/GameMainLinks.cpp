// The hooks' reset and the one-time notice of a hook that no content has installed.
#include "shell/game/GameMainLinks.h"

#include <set>

#include "core/foundation/Log.h"
#include "platform/Reset.h"

namespace game {
namespace {

std::set<std::string>& noticed() {
    static std::set<std::string> names;
    return names;
}

const bool kGameMainLinksReset = platform::onReset([] { GameMainLinks::reset(); });

}  // namespace

void GameMainLinks::missing(const char* name) {
    if (noticed().insert(name).second) Log::w("[GameMain]", name, "not built yet");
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
    loadingManager = {};
    guildbossDataSet = {};
    noticed().clear();
}

}  // namespace game

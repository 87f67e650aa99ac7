// The hooks' reset and the one-time notice of a hook that no content has installed.
#include "shell/game/GameMainLinks.h"

#include "core/foundation/NotBuilt.h"
#include "platform/Reset.h"

namespace game {
namespace {

const bool kGameMainLinksReset = platform::onReset([] { GameMainLinks::reset(); });

}  // namespace

void GameMainLinks::missing(const char* name) { logNotBuilt("[GameMain]", name); }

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
}

}  // namespace game

// The title's content hooks: each call runs its hook, or notices once that the content is not built.
#include "shell/title/TitleMainLinks.h"

#include "core/foundation/NotBuilt.h"
#include "platform/Reset.h"

namespace game {
namespace {

const bool kTitleMainLinksReset = platform::onReset([] { TitleMainLinks::reset(); });

template <class F, class... A>
void call(const F& fn, const char* name, A... args) {
    if (fn) {
        fn(args...);
        return;
    }
    logNotBuilt("[TitleMain]", name);
}

}  // namespace

void TitleMainLinks::dmonDungeonUIInit(UI* ui) {
    call(dmonDungeonInit, "DmonDungeonUI.init", ui);
}

void TitleMainLinks::dmonDungeonUIBuildScroll(UI* ui) {
    call(dmonDungeonBuildScroll, "DmonDungeonUI.buildScroll", ui);
}

void TitleMainLinks::reset() {
    dmonDungeonInit = nullptr;
    dmonDungeonBuildScroll = nullptr;
}

}  // namespace game

// The title's content hooks: each call runs its hook, or notices once that the content is not built.
#include "shell/title/TitleMainLinks.h"

#include <set>
#include <string>

#include "core/foundation/Log.h"
#include "platform/Reset.h"

namespace game {
namespace {

std::set<std::string>& titleNoticed() {
    static std::set<std::string> names;
    return names;
}

const bool kTitleMainLinksReset = platform::onReset([] { TitleMainLinks::reset(); });

template <class F, class... A>
void call(const F& fn, const char* name, A... args) {
    if (fn) {
        fn(args...);
        return;
    }
    if (titleNoticed().insert(name).second) Log::w("[TitleMain]", name, "not built yet");
}

}  // namespace

void TitleMainLinks::dmonDungeonUIInit(UI* ui) {
    call(dmonDungeonInit, "DmonDungeonUI.init", ui);
}

void TitleMainLinks::dmonDungeonUIBuildScroll(UI* ui) {
    call(dmonDungeonBuildScroll, "DmonDungeonUI.buildScroll", ui);
}

void TitleMainLinks::hueAgencyPopupInit(UI* ui) {
    call(hueAgencyInit, "HueAgencyPopup.init", ui);
}

void TitleMainLinks::reset() {
    dmonDungeonInit = nullptr;
    dmonDungeonBuildScroll = nullptr;
    hueAgencyInit = nullptr;
    titleNoticed().clear();
}

}  // namespace game

// The hatch animation popup.
#include "dmons/DmonHatchAniPopup.h"

#include <string>

#include "dmons/DmonHatchResultPopup.h"
#include "platform/ui/Find.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Plays the hatch animation of one egg and then replaces itself with the hatch result popup. build
// stores the egg id and the ad flag, and afterActivate picks the animation state by id and starts
// a timed wait. Both the end of that wait and the back key lead to openResult.
const bool kDmonHatchAniPopupRegistered = UIRegistry::add<DmonHatchAniPopup>("DmonHatchAniPopup");

}  // namespace

UIParam DmonHatchAniPopup::makeParam(int eggID, bool isAd) {
    auto p = newParam();
    (*p)["egg_id"] = eggID;
    (*p)["is_ad"] = isAd;
    return p;
}

// An id outside 1 to 4 gives an empty name; afterActivate then plays no state but still starts the
// wait, so the result opens anyway.
const char* DmonHatchAniPopup::stateOf(int id) {
    switch (id) {
        case 1: return "NormalAni";
        case 2: return "PatchAni";
        case 3: return "PubliAni";
        case 4: return "CheatAni";
        default: return "";
    }
}

void DmonHatchAniPopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    animator_ = platform::ui::requireElement<platform::Animator>(root, "Hatch");
    const char* names[] = {"Normal", "Patch", "Publi", "Cheat"};
    for (size_t i = 0; i < eggs_.size(); ++i)
        if (auto egg = root->find(std::string("Hatch/Background/BG/Egg/") + names[i])) eggs_[i] = egg.get();
    onInit = true;
}

void DmonHatchAniPopup::build(const UIParam& param) {
    init();
    eggId = paramOr<int>(param, "egg_id", 0);
    isAd = paramOr<bool>(param, "is_ad", false);
    for (auto* egg : eggs_)
        if (egg) egg->setActive(false);
}

void DmonHatchAniPopup::afterActivate() {
    if (!animator_) return;
    animator_->rebind();
    if (const std::string state = stateOf(eggId); !state.empty()) animator_->play(state, 0, 0);
    // The wait is the length of the second clip in the list, whichever state plays; with fewer
    // than two clips it is 0.
    const double wait = animator_->clips.size() > 1 ? animator_->clips[1].length : 0;
    if (wait_) wait_->stop();
    wait_ = startRoutine(waitHatch(wait));
}

platform::Routine DmonHatchAniPopup::waitHatch(double seconds) {
    auto pause = platform::waitSeconds(seconds);
    co_await pause;
    openResult();
}

void DmonHatchAniPopup::openResult() {
    // Copied first because isAd belongs to this popup, which the next line unloads.
    const bool stamped = isAd;
    UIManager::unload(UI::Type::dmon_hatch_ani, false);
    UIManager::load(UI::Type::dmon_hatch_result, DmonHatchResultPopup::makeParam(stamped));
}

bool DmonHatchAniPopup::onBack() {
    // Without this stop the pending wait could open the result a second time.
    if (wait_) wait_->stop();
    wait_.reset();
    openResult();
    return true;
}

}  // namespace game

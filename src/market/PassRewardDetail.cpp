// The detail popup of a pass reward.
#include "market/PassRewardDetail.h"

#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Registers the popup under its name and handles its closing: build binds the button, a click
// unloads the popup, onDestroy releases the binding.
const bool kPassRewardDetailRegistered = UIRegistry::add<PassRewardDetail>("PassRewardDetail");

}  // namespace

void PassRewardDetail::init() {
    // The flag is set after binding, so repeated builds skip a second bind.
    if (onInit_) return;
    close_.bind(gameObject(), "PopUp/btn_close", [this] { onClickClose(); });
    onInit_ = true;
}

void PassRewardDetail::build(const UIParam&) {
    init();
}

void PassRewardDetail::onClickClose() {
    UIManager::unload(UI::Type::pass_reward_detail, false);
}

void PassRewardDetail::onDestroy() {
    close_.release();
}

}  // namespace game

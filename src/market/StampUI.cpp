// The ad-stamp card popup.
#include "market/StampUI.h"

#include <string>

#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Registers the stamp popup; build binds its elements once, then refreshes the stamp count and the
// earning effect each time.
const bool kStampUIRegistered = UIRegistry::add<StampUI>("StampUI");

}  // namespace

UIParam StampUI::makeParam(bool isEarn) {
    auto p = newParam();
    (*p)["is_earn"] = isEarn;
    return p;
}

void StampUI::init() {
    if (onInit_) return;
    auto* root = gameObject();
    close_.bind(root, "PopUp/btn_close", [this] { onClickClose(); });
    stampText_ = platform::ui::requireElement<platform::ui::Text>(root, "PopUp/txt_stamp");
    // The effect node is optional, so the pointer may stay null and is tested before use.
    if (auto effect = platform::ui::findElement(root, "PopUp/earn_effect")) earnEffect_ = effect.get();
    onInit_ = true;
}

void StampUI::build(const UIParam& param) {
    init();
    isEarn = paramOr(param, "is_earn", false);
    // No stamp record counts as zero stamps.
    const int stamps = PlayerDataSet::playerStamp ? PlayerDataSet::playerStamp->stamp : 0;
    if (stampText_) stampText_->text = std::to_string(stamps);
    // Set both ways on each build: is_earn with 3 stamps shows the effect, while is_earn with 0
    // hides it.
    if (earnEffect_) earnEffect_->setActive(isEarn && stamps > 0);
}

void StampUI::onClickClose() {
    UIManager::unload(UI::Type::stamp, false);
}

void StampUI::onDestroy() {
    close_.release();
}

}  // namespace game

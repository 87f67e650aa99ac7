// The detail popup of a market package.
#include "market/PackageDetailUI.h"

#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Registers the popup under its name; build binds the close button, whose click unloads the popup,
// and onDestroy releases it.
const bool kPackageDetailUIRegistered = UIRegistry::add<PackageDetailUI>("PackageDetailUI");

}  // namespace

void PackageDetailUI::init() {
    // A further build of the same object returns here, so the button is bound once.
    if (onInit_) return;
    close_.bind(gameObject(), "PopUp/btn_close", [this] { onClickClose(); });
    onInit_ = true;
}

void PackageDetailUI::build(const UIParam&) {
    init();
}

void PackageDetailUI::onClickClose() {
    UIManager::unload(UI::Type::package_detail, false);
}

void PackageDetailUI::onDestroy() {
    close_.release();
}

}  // namespace game

// The newcomer package offer popup.
#include "market/NewbiePackagePopup.h"

#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Registers the popup by name, binds its close button on the first build, unloads the popup on a
// click and releases the button on destruction.
const bool kNewbiePackagePopupRegistered = UIRegistry::add<NewbiePackagePopup>("NewbiePackagePopup");

}  // namespace

void NewbiePackagePopup::init() {
    if (onInit_) return;
    // The handler captures this, so it is usable only while the popup object lives.
    close_.bind(gameObject(), "PopUp/btn_close", [this] { onClickClose(); });
    onInit_ = true;
}

void NewbiePackagePopup::build(const UIParam&) {
    init();
}

void NewbiePackagePopup::onClickClose() {
    UIManager::unload(UI::Type::newbie_package, false);
}

void NewbiePackagePopup::onDestroy() {
    close_.release();
}

}  // namespace game

// The pass screen.
#include "market/PassUI.h"

#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Registers the pass screen, passes the wanted growth pass from makeParam to build through one
// key, and unloads the screen on a close click.
const bool kPassUIRegistered = UIRegistry::add<PassUI>("PassUI");

}  // namespace

UIParam PassUI::makeParam(int passContentsId) {
    auto p = newParam();
    (*p)["pass_contents_id"] = passContentsId;
    return p;
}

void PassUI::init() {
    if (onInit_) return;
    close_.bind(gameObject(), "PopUp/btn_close", [this] { onClickClose(); });
    onInit_ = true;
}

void PassUI::build(const UIParam& param) {
    init();
    // Read on every build, unlike the button binding, so a rebuild takes the new id.
    passContentsId = paramOr(param, "pass_contents_id", 0);
}

void PassUI::onClickClose() {
    UIManager::unload(UI::Type::pass_page, false);
}

void PassUI::onDestroy() {
    close_.release();
}

}  // namespace game

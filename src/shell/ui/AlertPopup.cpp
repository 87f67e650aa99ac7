// The one-button alert.
#include "shell/ui/AlertPopup.h"

#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::Text;

// Packs an alert's text, callback, callback array and back-key flag into a keyed parameter object,
// and reads the same keys back when the popup is built. Building stores the callback and the flag
// in fields, which the later confirm click and back key use, so each build replaces the answer of
// the alert before it.
const bool kAlertPopupRegistered = UIRegistry::add<AlertPopup>("AlertPopup");

}  // namespace

UIParam AlertPopup::makeParam(const std::string& text, UICallback yesCallback, UICallbackParam yesParameter,
                              bool isBackBlock) {
    auto p = newParam();
    (*p)["text"] = text;
    (*p)["yes_cb"] = std::move(yesCallback);
    (*p)["yes_param"] = std::move(yesParameter);
    (*p)["isBackBlock"] = isBackBlock;
    return p;
}

void AlertPopup::bindParts(platform::GameObject* root) {
    txtMessage = platform::ui::requireElement<Text>(root, "PopUp/Text");
    txtYes = platform::ui::requireElement<Text>(root, "PopUp/btn/btn_yes/Text");
    bindYes(root, "PopUp/btn/btn_yes", [this] { onClickYes(); });
}

void AlertPopup::initLocale() {
    applyLocaleFont({txtMessage, txtYes});
    if (txtYes) txtYes->text = Locale::getDefault("ALERT_POPUP_BTN_NAME", "OK");
}

void AlertPopup::build(const UIParam& param) {
    init();
    // Each key has a fallback, so one left out gives no callback, an empty message or a back key
    // that closes, and not the value of an earlier build.
    retCb = paramOr<UICallback>(param, "yes_cb", nullptr);
    retParam = paramOr<UICallbackParam>(param, "yes_param", nullptr);
    isBackBlock = paramOr<bool>(param, "isBackBlock", false);
    if (txtMessage) txtMessage->text = paramOr<std::string>(param, "text", "");
    gameObject()->setActive(true);
}

bool AlertPopup::onBack() {
    // The callback does not run on this path, so a caller that depends on being answered passes
    // isBackBlock as true.
    if (!isBackBlock) UIManager::unload(this, false);
    return true;
}

void AlertPopup::onClickYes() { answer(retCb, retParam, SoundAt::beforeCallback, 2); }

}  // namespace game

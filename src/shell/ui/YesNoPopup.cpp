// The yes/no question.
#include "shell/ui/YesNoPopup.h"

#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::Text;

const bool kYesNoPopupRegistered = UIRegistry::add<YesNoPopup>("YesNoPopup");

}  // namespace

UIParam YesNoPopup::makeParam(const std::string& text, UICallback yesCallback, UICallbackParam yesParameter,
                              UICallback noCallback, UICallbackParam noParameter) {
    auto p = newParam();
    (*p)["text"] = text;
    (*p)["yes_cb"] = std::move(yesCallback);
    (*p)["yes_param"] = std::move(yesParameter);
    (*p)["no_cb"] = std::move(noCallback);
    (*p)["no_param"] = std::move(noParameter);
    return p;
}

void YesNoPopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    txtMessage = platform::ui::requireElement<Text>(root, "PopUp/Text");
    txtYes = platform::ui::requireElement<Text>(root, "PopUp/btn/btn_yes/Text");
    txtNo = platform::ui::requireElement<Text>(root, "PopUp/btn/btn_no/Text");
    yes_.bind(root, "PopUp/btn/btn_yes", [this] { onClickYes(); });
    no_.bind(root, "PopUp/btn/btn_no", [this] { onClickNo(); });
    onInit = true;
    initLocale();
}

void YesNoPopup::initLocale() {
    applyLocaleFont({txtMessage, txtYes, txtNo});
    if (txtYes) txtYes->text = Locale::get("DIALOGUE_OK");
    if (txtNo) txtNo->text = Locale::get("DIALOGUE_NO");
}

void YesNoPopup::build(const UIParam& param) {
    init();
    yesCb = paramOr<UICallback>(param, "yes_cb", nullptr);
    yesParam = paramOr<UICallbackParam>(param, "yes_param", nullptr);
    noCb = paramOr<UICallback>(param, "no_cb", nullptr);
    noParam = paramOr<UICallbackParam>(param, "no_param", nullptr);
    if (txtMessage) txtMessage->text = paramOr<std::string>(param, "text", "");
}

bool YesNoPopup::onBack() {
    onClickNo();
    return true;
}

void YesNoPopup::onClickYes() {
    SoundControl::playEffectBtn(1);
    runPopupCallback(yesCb, yesParam);
    UIManager::unload(this, false);
}

void YesNoPopup::onClickNo() {
    SoundControl::playEffectBtn(1);
    runPopupCallback(noCb, noParam);
    UIManager::unload(this, false);
}

void YesNoPopup::onDestroy() {
    yes_.release();
    no_.release();
}

}  // namespace game

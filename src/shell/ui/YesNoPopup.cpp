// The yes/no question.
#include "shell/ui/YesNoPopup.h"

#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::Text;

// The initialiser does the work: it registers the class under this name, and the constant itself
// is not read.
const bool kYesNoPopupRegistered = UIRegistry::add<YesNoPopup>("YesNoPopup");

}  // namespace

// Of these entries build reads only "text" itself; it hands the whole dictionary to keepCallbacks
// for the rest.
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

void YesNoPopup::bindParts(platform::GameObject* root) {
    txtMessage = platform::ui::requireElement<Text>(root, "PopUp/Text");
    txtYes = platform::ui::requireElement<Text>(root, "PopUp/btn/btn_yes/Text");
    txtNo = platform::ui::requireElement<Text>(root, "PopUp/btn/btn_no/Text");
    bindYes(root, "PopUp/btn/btn_yes", [this] { onClickYes(); });
    bindNo(root, "PopUp/btn/btn_no", [this] { onClickNo(); });
}

// The message is not translated here, since the opener passes it as finished text; only the labels
// follow the language.
void YesNoPopup::initLocale() {
    applyLocaleFont({txtMessage, txtYes, txtNo});
    if (txtYes) txtYes->text = Locale::get("DIALOGUE_OK");
    if (txtNo) txtNo->text = Locale::get("DIALOGUE_NO");
}

void YesNoPopup::build(const UIParam& param) {
    init();
    keepCallbacks(param);
    // A missing "text" clears the message, so a question shown earlier on this instance does not
    // remain visible.
    if (txtMessage) txtMessage->text = paramOr<std::string>(param, "text", "");
}

}  // namespace game

// The one-line text input.
#include "shell/ui/InputTextPopup.h"

#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::Text;

// Asks for one line of text and hands it to a callback. Building fills the popup from the
// parameters, empties the field and gives it the focus. Confirming passes the text on and then
// closes, while the cancel button and the back key close without the callback. The settings stay
// in fields between builds, and the layout's own character limit is kept aside for builds that set
// none.
const bool kInputTextPopupRegistered = UIRegistry::add<InputTextPopup>("InputTextPopup");

std::string yesLabel(int popupType) {
    switch (popupType) {
        // Types 1 and 2 have labels of their own; any other value, including the default 0, reads
        // as OK.
        case 1:
            return Locale::getDefault("SEARCH", "Search");
        case 2:
            return Locale::getDefault("SUBMIT", "Submit");
        default:
            return Locale::getDefault("GUILD_RAID_OK", "OK");
    }
}

}  // namespace

UIParam InputTextPopup::makeParam(int type, const std::string& guideMsg, int limitStr, Callback callback) {
    auto p = newParam();
    (*p)["type"] = type;
    (*p)["guide"] = guideMsg;
    (*p)["limit"] = limitStr;
    (*p)["callback"] = std::move(callback);
    return p;
}

void InputTextPopup::bindParts(platform::GameObject* root) {
    input = platform::ui::requireElement<platform::ui::InputField>(root, "PopUp/Panel/Input");
    txtGuide = platform::ui::requireElement<Text>(root, "PopUp/Panel/Input/InputField/Text_guide");
    txtContent = platform::ui::requireElement<Text>(root, "PopUp/Panel/Input/InputField/text");
    txtYes = platform::ui::requireElement<Text>(root, "PopUp/Panel/btn/btn_yes/Text");
    txtNo = platform::ui::requireElement<Text>(root, "PopUp/Panel/btn/btn_no/Text");
    // What the player types is shown as it stands, never read as markup.
    if (txtContent) txtContent->richText = false;
    // Read while binding, because build overwrites the field's limit; a later read would return
    // the limit of the previous caller.
    if (input) layoutLimit_ = input->characterLimit();
    bindYes(root, "PopUp/Panel/btn/btn_yes", [this] { onClickYes(); });
    bindNo(root, "PopUp/Panel/btn/btn_no", [this] { onClickNo(); });
}

void InputTextPopup::initLocale() {
    applyLocaleFont({txtGuide, txtContent, txtYes, txtNo});
    if (txtNo) txtNo->text = Locale::getDefault("DIALOG_CANCEL", "Cancel");
}

void InputTextPopup::build(const UIParam& param) {
    init();
    // Without parameters the popup opens with the type, guide, limit and callback of the last
    // build. With parameters, a key left out falls back to its default and not to the old value.
    if (param) {
        popupType = paramOr<int>(param, "type", 0);
        guideMsg = paramOr<std::string>(param, "guide", "");
        limitStr = paramOr<int>(param, "limit", 0);
        callback = paramOr<Callback>(param, "callback", nullptr);
    }
    if (txtGuide) txtGuide->text = guideMsg;
    if (txtYes) txtYes->text = yesLabel(popupType);
    if (input) {
        // A limit of 12 is applied as 12, while 0 or -1 brings back the layout's own, so a limit
        // from an earlier build does not linger.
        input->setCharacterLimit(limitStr > 0 ? limitStr : layoutLimit_);
        // Emptied on each build, even one without parameters, so the last input does not show up
        // again.
        input->setTextWithoutNotify("");
        input->activateInputField();
    }
}

bool InputTextPopup::onBack() {
    UIManager::unload(UI::Type::input_text, false);
    return true;
}

void InputTextPopup::onClickYes() {
    // Copied first: the callback may open this popup again.
    Callback cb = callback;
    // Read before the callback, since building this popup again would empty the field. An empty
    // input is passed on as an empty string, and so is a missing field, so the callback has to
    // handle that case.
    const std::string text = input ? input->text() : std::string();
    if (cb) cb(text);
    UIManager::unload(UI::Type::input_text, false);
}

// The callback is not told of a cancel; it stays stored for a later build without parameters.
void InputTextPopup::onClickNo() {
    UIManager::unload(UI::Type::input_text, false);
}

}  // namespace game

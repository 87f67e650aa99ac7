// The nickname popup of a new player.
#include "player/AccountMakePopupUI.h"

#include "core/foundation/Lock.h"
#include "core/foundation/Log.h"
#include "core/foundation/SimpleRoutine.h"
#include "core/platform/PluginControl.h"
#include "core/util/RichText.h"
#include "platform/Engine.h"
#include "player/PlayerLogic.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::InputField;
using platform::ui::requireElement;
using platform::ui::Text;

// Runs the nickname entry of a new player from opening to close. build calls init, which finds the
// elements and binds the buttons on the first opening, then resets the entry, the OK button and
// the animator. The check button asks about the typed name and answers with a toast, while the OK
// button sends it. An accepted name leads to onNameSet, which plays the done state and, after
// CLOSE_DELAY, unloads the popup and ends the "title" lock.
const bool kAccountMakePopupUIRegistered = UIRegistry::add<AccountMakePopupUI>("AccountMakePopupUI");

}  // namespace

void NicknameAnimator::play(const std::string& state) {
    if (state != kDefaultState && state != kDoneState) {
        Log::w("[NicknameAnimator] no state", state);
        return;
    }
    // Playing the state that is already current still moves startTime_ to now, so it starts over.
    state_ = state;
    startTime_ = platform::FrameLoop::time();
}

void AccountMakePopupUI::init() {
    // build comes through here on each opening, so the flag keeps the buttons from being bound a
    // second time.
    if (onInit) return;
    auto* root = gameObject();
    if (auto node = requireElement<platform::ui::RectTransform>(root, "Nickname")) {
        auto* obj = node->gameObject();
        animator = obj->getComponent<NicknameAnimator>();
        if (!animator) animator = obj->addComponent<NicknameAnimator>();
    }
    txtGuide = requireElement<Text>(root, "Nickname/Text");
    txtCheck = requireElement<Text>(root, "Nickname/Btn_Check/Text");
    txtOK = requireElement<Text>(root, "Nickname/Btn_OK/Text");
    input = requireElement<InputField>(root, "Nickname/InputField");
    txtPlaceholder = requireElement<Text>(root, "Nickname/InputField/Placeholder");
    txtInput = requireElement<Text>(root, "Nickname/InputField/Text");
    // The player's own text is shown as typed, never read as markup.
    if (txtInput) txtInput->richText = false;
    check_.bind(root, "Nickname/Btn_Check", [this] { onClickCheck(); });
    ok_.bind(root, "Nickname/Btn_OK", [this] { onClickOK(); });
    onInit = true;
    initLocale();
}

void AccountMakePopupUI::initLocale() {
    applyLocaleFont({txtGuide, txtCheck, txtOK, txtPlaceholder, txtInput});
    if (txtGuide) txtGuide->text = Locale::getDefault("SET_NICKNAME_DESCRIPTION", "Choose your nickname.");
    if (txtCheck) txtCheck->text = Locale::getDefault("NAME_DUPLICATE_CHECK", "Check");
    if (txtOK) txtOK->text = Locale::getDefault("ALERT_POPUP_BTN_NAME", "OK");
    if (txtPlaceholder) txtPlaceholder->text = Locale::getDefault("NAME", "Name");
}

void AccountMakePopupUI::build(const UIParam& /*param*/) {
    init();
    PluginControl::tracking("nickname_open");
    if (ok_.button) ok_.button->gameObject()->setActive(true);
    if (input) input->setTextWithoutNotify("");
    if (animator) animator->play(NicknameAnimator::kDefaultState);
}

std::string AccountMakePopupUI::entry() const {
    // A missing input field reads as an empty name, which makes both click handlers return before
    // they send anything.
    return input ? input->text() : std::string();
}

void AccountMakePopupUI::onClickCheck() {
    const std::string name = entry();
    if (name.empty()) return;
    SoundControl::playEffectBtn(1);
    // The reply captures the name by value and not the popup, so the toast shows the name that was
    // checked even if the entry was edited meanwhile.
    PlayerLogic::checkDuplicateName(name, [name] {
        UIManager::playToast(
            Locale::getValueDataDefault("AVAILABLE_NAME", "{0} is available.", {RichText::escape(name)}));
    });
}

void AccountMakePopupUI::onClickOK() {
    const std::string name = entry();
    if (name.empty()) return;
    SoundControl::playEffectBtn(1);
    // The popup holds the only strong reference to alive_, so the weak copy expires with it and a
    // late reply never touches a destroyed this.
    PlayerLogic::changeName(name, [this, alive = std::weak_ptr<char>(alive_)] {
        if (!alive.expired()) onNameSet();
    });
}

void AccountMakePopupUI::onNameSet() {
    PluginControl::tracking("nickname_done");
    // With the button hidden, the name can't be sent again during the wait before the close; build
    // shows it again.
    if (ok_.button) ok_.button->gameObject()->setActive(false);
    if (animator) animator->play(NicknameAnimator::kDoneState);
    SimpleRoutine::runDelayCall(CLOSE_DELAY, [] {
        UIManager::unload(UI::Type::account_make, false);
        Lock::end("title");
    });
}

void AccountMakePopupUI::onDestroy() {
    check_.release();
    ok_.release();
}

}  // namespace game

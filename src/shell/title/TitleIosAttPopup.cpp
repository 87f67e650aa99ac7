// The title's consent popup.
#include "shell/title/TitleIosAttPopup.h"

#include "core/config/SettingInfo.h"
#include "core/foundation/Lock.h"
#include "core/foundation/Updater.h"
#include "core/login/IOSLogic.h"
#include "core/platform/OpenUrlManager.h"
#include "platform/Prefs.h"
#include "platform/ui/Find.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"

namespace game {

using platform::ui::requireElement;
using platform::ui::Text;
using platform::ui::Toggle;
using Key = Updater::CallbackKey;

namespace {

// Asks for two separate consents before the title may go on. attach binds the layout and leaves
// the popup hidden, build shows it and reports its type, and the view buttons open the page that
// matches the interface language. The toggles hold their own state, which onClickNext reads at the
// moment of the press. Success is saved and lowers the "title" lock; otherwise the popup stays and
// a toast is requested.
bool koreanInterface() {
    return Locale::getCurLocaleLang() == Language::Korean;
}

}  // namespace

TitleIosAttPopup* TitleIosAttPopup::attach(platform::GameObject& node) {
    auto* p = node.addComponent<TitleIosAttPopup>();
    p->textTitle = requireElement<Text>(node, "Popup/Title");
    p->textDesc = requireElement<Text>(node, "Popup/Desc");
    p->textNext = requireElement<Text>(node, "Popup/btn_next/Text");
    p->useToggle = requireElement<Toggle>(node, "Popup/Use/Toggle");
    p->privacyToggle = requireElement<Toggle>(node, "Popup/Privacy/Toggle");
    p->textUse = requireElement<Text>(node, "Popup/Use/Toggle/Text");
    p->textPrivacy = requireElement<Text>(node, "Popup/Privacy/Toggle/Text");
    // These lambdas hold the bare component pointer, so the buttons are released in onDestroy
    // before it goes away.
    p->use_.bind(node, "Popup/Use/btn_view", [p] { p->onClickUse(); });
    p->privacy_.bind(node, "Popup/Privacy/btn_view", [p] { p->onClickPrivacy(); });
    p->next_.bind(node, "Popup/btn_next", [p] { p->onClickNext(); });
    node.setActive(false);
    p->initLocale();
    // initLocale itself is the callback here, so a language change refreshes the fonts and texts
    // even while the popup is hidden.
    Updater::addCallbackNoParam(Key::title_init_locale, p, &TitleIosAttPopup::initLocale);
    return p;
}

void TitleIosAttPopup::initLocale() {
    // The text pointers may be null when the layout lacks an element, hence the test before each
    // assignment.
    applyLocaleFont({textTitle, textDesc, textNext, textUse, textPrivacy});
    if (textTitle) textTitle->text = Locale::get("IOS_ATT_TITLE_TEXT");
    if (textUse) textUse->text = Locale::get("IOS_ATT_USE_POLICY");
    if (textPrivacy) textPrivacy->text = Locale::get("IOS_ATT_PRIVACY_POLICY");
    if (textDesc) textDesc->text = Locale::get("IOS_ATT_DESC");
    if (textNext) textNext->text = Locale::get("IOS_ATT_NEXT");
}

void TitleIosAttPopup::build() {
    // Activation comes first, then the texts are applied again in the language current at the time
    // of showing.
    gameObject()->setActive(true);
    initLocale();
    IOSLogic::popupType("popupType2");
}

void TitleIosAttPopup::onClickUse() {
    SoundControl::playEffectBtn(1);
    // The language is looked up on each press, so a change made while the popup exists is
    // followed. Languages other than Korean share the global page.
    OpenUrlManager::OpenURLInBrowser(koreanInterface() ? SettingInfo::termsOfServiceUrl_kor
                                                       : SettingInfo::termsOfServiceUrl_glo);
}

void TitleIosAttPopup::onClickPrivacy() {
    SoundControl::playEffectBtn(1);
    OpenUrlManager::OpenURLInBrowser(koreanInterface() ? SettingInfo::privacyPolicyUrl_kor
                                                       : SettingInfo::privacyPolicyUrl_glo);
}

void TitleIosAttPopup::onClickNext() {
    SoundControl::playEffectBtn(1);
    // A toggle that was not found counts as off, so an incomplete layout blocks the way on instead
    // of passing without consent.
    if (useToggle && useToggle->isOn() && privacyToggle && privacyToggle->isOn()) {
        // The same key and value as in the other agreement popup, so a reader of "view_agree" need
        // not know which of the two was shown. Saving precedes Lock::end, so a waiter sees the
        // stored value.
        platform::Prefs::SetInt("view_agree", 10);
        platform::Prefs::Save();
        gameObject()->setActive(false);
        Lock::end("title");
        return;
    }
    const ObjectArray toast{Locale::get("DIALOG_AGREEMENT_NO_CHK")};
    Updater::runParamCallback(Key::title_toast_play, toast);
}

void TitleIosAttPopup::onDestroy() {
    // Must match the registration in attach in key, object and method, or the updater would go on
    // calling a destroyed popup.
    Updater::removeCallback(Key::title_init_locale, this, &TitleIosAttPopup::initLocale);
    use_.release();
    privacy_.release();
    next_.release();
}

}  // namespace game

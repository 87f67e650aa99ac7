// The title's agreement popup.
#include "shell/title/PersonalDataPopupUI.h"

#include "core/config/SettingInfo.h"
#include "core/foundation/Lock.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/login/IOSLogic.h"
#include "core/platform/OpenUrlManager.h"
#include "platform/Device.h"
#include "platform/Prefs.h"
#include "platform/ui/Find.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"

namespace game {

using platform::ui::requireElement;
using platform::ui::Text;
using Key = Updater::CallbackKey;

// Lets the player past the title only after the agreement box has been ticked. attach wires the
// layout to a hidden popup, and isChecked then carries the state between the agree button, which
// flips it, and OK, which tests it. Acceptance is saved to the preferences and releases the
// "title" lock, on which other code can wait. The popup also listens for language changes, so
// attach and onDestroy must stay paired.
PersonalDataPopupUI* PersonalDataPopupUI::attach(platform::GameObject& node) {
    auto* p = node.addComponent<PersonalDataPopupUI>();
    p->textTitle = requireElement<Text>(node, "Popup/Title");
    p->textDesc = requireElement<Text>(node, "Popup/Desc");
    p->textOK = requireElement<Text>(node, "Popup/btn_ok/Text");
    p->textPartner = requireElement<Text>(node, "Popup/btn_partner/Text");
    p->textAgree = requireElement<Text>(node, "Popup/btn_agree/Text");
    // A raw pointer that does not own the element. A missing check mark is only logged, and the
    // uses of objCheck test for null, so ticking still works without a visible mark.
    p->objCheck = platform::ui::findElement(node, "Popup/btn_agree/Check").get();
    if (!p->objCheck) Log::w("[PersonalDataPopupUI] no element Popup/btn_agree/Check");
    // The button callbacks capture the bare component pointer, which is why onDestroy releases all
    // four buttons.
    p->ok_.bind(node, "Popup/btn_ok", [p] { p->onClickOK(); });
    p->partner_.bind(node, "Popup/btn_partner", [p] { p->onClickPartner(); });
    p->agree_.bind(node, "Popup/btn_agree", [p] { p->onClickAgree(); });
    p->close_.bind(node, "Popup/btn_close", [p] { p->onClickClose(); });

    node.setActive(false);
    p->isChecked = false;
    if (p->objCheck) p->objCheck->setActive(false);
    p->initLocale();
    // Registered under the object and method pointer; onDestroy has to pass the same key, object
    // and method to take it out again.
    Updater::addCallbackNoParam(Key::title_init_locale, p, &PersonalDataPopupUI::reloadLocale);
    return p;
}

void PersonalDataPopupUI::initLocale() {
    // Runs at attach, on a language change and on each Build, so it must stay repeatable: it
    // overwrites texts and adds nothing.
    applyLocaleFont({textTitle, textDesc, textOK, textPartner, textAgree});
    if (textTitle) textTitle->text = Locale::get("TITLE_AGREE_POPUP_TITLE");
    if (textDesc) textDesc->text = Locale::get("TITLE_AGREE_POPUP_DESC");
    if (textOK) textOK->text = Locale::get("ALERT_POPUP_BTN_NAME");
    if (textPartner) textPartner->text = Locale::get("TITLE_AGREE_POPUP_PARTNER");
    if (textAgree) textAgree->text = Locale::get("TITLE_AGREE_POPUP_CHECK");
}

void PersonalDataPopupUI::reloadLocale() {
    initLocale();
}

void PersonalDataPopupUI::Build() {
    initLocale();
    if (objCheck) objCheck->setActive(isChecked);
}

void PersonalDataPopupUI::iosAttPopupType() {
    IOSLogic::popupType("popupType1");
}

void PersonalDataPopupUI::onClickAgree() {
    SoundControl::playEffectBtn(1);
    isChecked = !isChecked;
    // Build brings the check mark in line with the new value; flipping isChecked alone would leave
    // the old mark on screen.
    Build();
}

void PersonalDataPopupUI::onClickOK() {
    SoundControl::playEffectBtn(1);
    if (!isChecked) {
        const ObjectArray toast{Locale::get("DIALOG_AGREEMENT_NO_CHK")};
        // The toast goes through the updater, so this popup needs no pointer to the title's own
        // interface. The popup stays open and the lock stays up.
        Updater::runParamCallback(Key::title_toast_play, toast);
        return;
    }
    // The agreement is written and saved before the lock is lowered, so whoever waits on "title"
    // finds it stored when it continues.
    platform::Prefs::SetInt("view_agree", 10);
    platform::Prefs::Save();
    gameObject()->setActive(false);
    Lock::end("title");
}

void PersonalDataPopupUI::onClickClose() {
    SoundControl::playEffectBtn(1);
    platform::Device::quit();
}

void PersonalDataPopupUI::onClickPartner() {
    SoundControl::playEffectBtn(1);
    OpenUrlManager::OpenURLInBrowser(SettingInfo::partnerPageUrl);
}

void PersonalDataPopupUI::onDestroy() {
    // Without this the updater would keep a pointer to a destroyed component and call it on the
    // next language change.
    Updater::removeCallback(Key::title_init_locale, this, &PersonalDataPopupUI::reloadLocale);
    ok_.release();
    partner_.release();
    agree_.release();
    close_.release();
}

}  // namespace game

// The settings popup of the game.
#include "settings/SettingPopup.h"

#include <cstdio>

#include "core/config/Setting.h"
#include "core/config/SettingInfo.h"
#include "core/platform/AdsPlugIn.h"
#include "core/platform/AnalyticsMessagingService.h"
#include "core/platform/NotiControl.h"
#include "platform/Prefs.h"
#include "platform/WebLinks.h"
#include "platform/ui/Find.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Registers the settings popup under its class name and carries out the work of its three buttons.
// build runs init, which binds the buttons and finds the two switch looks once, and then draws the
// switch from the current push setting. A contact click goes through contactMailLink and
// contactBody to one encoded link that the platform opens. A push click stores the flipped setting
// first and redraws from it, so buildPush alone decides the look.
const bool kSettingPopupRegistered = UIRegistry::add<SettingPopup>("SettingPopup");

// Everything but letters, digits and "-._~" as %XX; "@" kept where allowed.
std::string percentEncode(const std::string& text, bool keepAt) {
    std::string out;
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || (keepAt && c == '@');
        if (plain) {
            out += static_cast<char>(c);
        } else {
            // Room for "%", two hex digits and the closing zero. The loop reads unsigned bytes, so
            // a UTF-8 "é" becomes "%C3%A9".
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

void show(platform::GameObject* obj, bool on) {
    if (obj) obj->setActive(on);
}

}  // namespace

void SettingPopup::init() {
    // build calls this each time, but the buttons are bound only once.
    if (onInit) return;
    auto* root = gameObject();
    contact_.bind(root, "Popup/btn_contact", [this] { onClickContactBtn(); });
    push_.bind(root, "Popup/btn_push", [this] { onClickPushBtn(); });
    community_.bind(root, "Popup/btn_community", [this] { onClickCommunityBtn(); });
    pushOn = platform::ui::requireObject(root, "Popup/btn_push/on");
    pushOff = platform::ui::requireObject(root, "Popup/btn_push/off");
    onInit = true;
}

void SettingPopup::build(const UIParam& /*param*/) {
    init();
    buildPush();
}

void SettingPopup::buildPush() {
    const bool on = NotiControl::isPushEnabled();
    show(pushOn, on);
    show(pushOff, !on);
}

std::string SettingPopup::contactBody() {
    const Params p = Setting::getParamForGameLogin();
    // The positions follow the login parameter list; when that list is shorter, the value is left
    // blank instead of read past the end.
    const auto at = [&p](size_t i) { return i < p.size() ? p[i].str() : std::string(); };
    return "Version: " + at(3) + "\nLanguage: " + at(11) + "\nModel: " + at(13) + "\nOS: " + at(15) + "\n";
}

std::string SettingPopup::contactMailLink() {
    return "mailto:" + percentEncode(SettingInfo::contactMailAddress, true) +
           "?subject=" + percentEncode(Locale::get(CONTACT_SUBJECT_KEY), false) +
           "&body=" + percentEncode(contactBody(), false);
}

void SettingPopup::onClickContactBtn() {
    platform::WebLinks::openURL(contactMailLink());
}

void SettingPopup::onClickPushBtn() {
    SoundControl::playEffectBtn(1);
    // Written before buildPush, which reads the setting back to choose the look.
    platform::Prefs::SetString("PUSH", NotiControl::isPushEnabled() ? "False" : "True");
    platform::Prefs::Save();
    buildPush();
    AnalyticsMessagingService::UpdateFCMToken();
}

void SettingPopup::onClickCommunityBtn() {
    SoundControl::playEffectBtn(1);
    AdsPlugIn::openCommunityBannerComm();
}

void SettingPopup::onDestroy() {
    contact_.release();
    push_.release();
    community_.release();
}

}  // namespace game

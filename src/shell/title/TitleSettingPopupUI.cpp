// The title's settings popup.
#include "shell/title/TitleSettingPopupUI.h"

#include <cctype>

#include "core/config/Setting.h"
#include "core/foundation/Lock.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/login/AccountControl.h"
#include "core/login/ExternalLogin.h"
#include "platform/Prefs.h"
#include "platform/ui/Find.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/title/TitleParams.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"

namespace game {

using platform::GameObject;
using platform::Prefs;
using platform::ui::requireElement;
using platform::ui::Text;
using Key = Updater::CallbackKey;

namespace {

// Shows the stored settings as rows and writes changes straight back to the preferences. attach
// binds elements and buttons once; Build then picks the edition's panel, fills each row from its
// source and starts listening for sound changes. Toggle presses flip a stored flag and redraw
// their row from it, so the preferences stay the one source of truth. Language, account and
// sign-in finish later: their callbacks or a waiting routine refresh or close the popup, and the
// callbacks given to other screens check a lifetime token first.
GameObject* popupNode(GameObject& root, std::string_view path) {
    auto go = platform::ui::findElement(root, path);
    if (!go) Log::w("[TitleSettingPopupUI] no element", std::string(path));
    return go.get();
}

// The order matters: setLook takes index 0 as the on look and index 1 as the off look. Row "Sound"
// gives Popup/Sound/btn/On and Popup/Sound/btn/Off.
std::array<GameObject*, 2> looks(GameObject& root, const std::string& row) {
    return {popupNode(root, "Popup/" + row + "/btn/On"), popupNode(root, "Popup/" + row + "/btn/Off")};
}

// Switches both objects in opposite directions, so that one look shows at a time; a missing one is
// skipped.
void setLook(const std::array<GameObject*, 2>& look, bool on) {
    if (look[0]) look[0]->setActive(on);
    if (look[1]) look[1]->setActive(!on);
}

void show(GameObject* go, bool on) {
    if (go) go->setActive(on);
}

// A stored "True" or "False" (any case, blanks around); a missing or unreadable value is the default.
bool readFlag(const std::string& key, bool defaultValue) {
    const std::string text = Prefs::GetString(key, "");
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return defaultValue;
    // For " True " first is 1 and the last non-blank is at 4, so 4 - 1 + 1 = 4 characters are
    // kept.
    std::string word = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (auto& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == "true") return true;
    if (word == "false") return false;
    return defaultValue;
}

// The default must match the one the row's builder uses, or the first press on an unset key would
// store what is already shown. An unset "PUSH" reads as true, so its first press stores "False".
void flipFlag(const std::string& key, bool defaultValue) {
    Prefs::SetString(key, readFlag(key, defaultValue) ? "False" : "True");
    Prefs::Save();
}

}  // namespace

TitleSettingPopupUI* TitleSettingPopupUI::attach(GameObject& root) {
    auto* p = root.addComponent<TitleSettingPopupUI>();
    p->textTitle = requireElement<Text>(root, "Popup/Title");
    p->textSound = requireElement<Text>(root, "Popup/Sound/Label");
    p->textPush = requireElement<Text>(root, "Popup/Push/Label");
    p->textMode = requireElement<Text>(root, "Popup/Mode/Label");
    p->textProtect = requireElement<Text>(root, "Popup/Protect/Label");
    p->textAccount = requireElement<Text>(root, "Popup/Account/btn/Text");
    p->textSupport = requireElement<Text>(root, "Popup/ChinaHide/Support/Label");
    p->textLanguage = requireElement<Text>(root, "Popup/GlobalPanel/Language/Label");
    p->textIconLang = requireElement<Text>(root, "Popup/GlobalPanel/Language/btn/Name");
    p->textLogin = requireElement<Text>(root, "Popup/GlobalPanel/Login/btn_login/Text");
    p->textLogout = requireElement<Text>(root, "Popup/GlobalPanel/Login/btn_logout/Text");
    p->textLocaleConn = requireElement<Text>(root, "Popup/GlobalPanel/Login/Conn");
    p->textVersion = {requireElement<Text>(root, "Popup/GlobalPanel/Version"),
                      requireElement<Text>(root, "Popup/ChinaPanel/Version")};

    p->objBGM = looks(root, "Sound");
    p->objPush = looks(root, "Push");
    p->objMode = looks(root, "Mode");
    p->objProtect = looks(root, "Protect");
    p->objLogin = popupNode(root, "Popup/GlobalPanel/Login/btn_login");
    p->objLogout = popupNode(root, "Popup/GlobalPanel/Login/btn_logout");
    p->objGlobalPanel = popupNode(root, "Popup/GlobalPanel");
    p->objChinaPanel = popupNode(root, "Popup/ChinaPanel");
    // Keeps the children rather than the container, since Build hides them one by one.
    if (auto* hide = popupNode(root, "Popup/ChinaHide"))
        for (auto& child : hide->children()) p->objChinaHide.push_back(child.get());
    p->objGoogleIcon = {popupNode(root, "Popup/GlobalPanel/Login/btn_login/GoogleIcon"),
                        popupNode(root, "Popup/GlobalPanel/Login/btn_logout/GoogleIcon")};
    p->objIosIcon = {popupNode(root, "Popup/GlobalPanel/Login/btn_login/IosIcon"),
                     popupNode(root, "Popup/GlobalPanel/Login/btn_logout/IosIcon")};

    const std::pair<const char*, void (TitleSettingPopupUI::*)()> handlers[] = {
        {"Popup/btn_close", &TitleSettingPopupUI::onClickClose},
        {"Popup/Sound/btn", &TitleSettingPopupUI::onClickSound},
        {"Popup/Push/btn", &TitleSettingPopupUI::onClickPush},
        {"Popup/Mode/btn", &TitleSettingPopupUI::onClickMode},
        {"Popup/Protect/btn", &TitleSettingPopupUI::onClickProtect},
        {"Popup/Account/btn", &TitleSettingPopupUI::onClickAccount},
        {"Popup/GlobalPanel/Language/btn", &TitleSettingPopupUI::onClickLanguage},
        {"Popup/GlobalPanel/Login/btn_login", &TitleSettingPopupUI::onClickLogin},
        {"Popup/GlobalPanel/Login/btn_logout", &TitleSettingPopupUI::onClickLogout},
    };
    // Sized before binding, so that no button moves in memory once it is bound.
    p->buttons_.resize(std::size(handlers));
    for (size_t i = 0; i < std::size(handlers); ++i) {
        // Copied out because the handlers table is local to attach, while the press comes long
        // after it has returned.
        auto handler = handlers[i].second;
        p->buttons_[i].bind(root, handlers[i].first, [p, handler] { (p->*handler)(); });
    }
    root.setActive(false);
    return p;
}

void TitleSettingPopupUI::Build() {
    for (auto* t : textVersion)
        if (t) t->text = Setting::version;

    GameObject* panel = nullptr;
    GameObject* other = nullptr;
    if (Setting::isChina) {
        // Only the China branch touches these objects; the other editions leave them as the layout
        // has them.
        for (auto* go : objChinaHide) show(go, false);
        buildSound();
        buildPush();
        panel = objChinaPanel;
        other = objGlobalPanel;
    } else {
        for (auto* go : objGoogleIcon) show(go, true);
        for (auto* go : objIosIcon) show(go, false);
        buildLogin();
        buildSound();
        buildPush();
        buildLanguage();
        panel = objGlobalPanel;
        other = objChinaPanel;
    }
    buildMode();
    buildProtect();
    show(other, false);
    show(panel, true);
    // Must follow buildLogin: initLocale translates the signed-in note only if it finds text
    // there.
    initLocale();
    linkSound();
}

// Runs at each Build and again after a language change. The language name and the version get only
// their font here, because their texts come from buildLanguage and Build.
void TitleSettingPopupUI::initLocale() {
    applyLocaleFont({textTitle, textSound, textPush, textLanguage, textMode, textProtect, textAccount,
                     textLogin, textLogout, textSupport, textLocaleConn, textIconLang, textVersion[0],
                     textVersion[1]});
    const std::pair<Text*, const char*> texts[] = {
        {textTitle, "SETTING"},
        {textSound, "SETTING_NAME_SOUND"},
        {textPush, "SETTING_NAME_3"},
        {textLanguage, "SETTING_NAME_4"},
        {textMode, "SETTING_NAME_14"},
        {textProtect, "SETTING_NAME_15"},
        {textAccount, "SELECT_ACCOUNT"},
        {textLogin, "GOOGLE_PLAY_LOGIN"},
        {textLogout, "GOOGLE_PLAY_LOGOUT"},
        {textSupport, "TITLE_SETTING_SUPPORT"},
    };
    for (auto& [text, key] : texts)
        if (text) text->text = Locale::get(key);
    // The signed-in note stays empty while signed out.
    if (textLocaleConn && !textLocaleConn->text.empty())
        textLocaleConn->text = Locale::get("SINGED_IN_DESCRIPTION");
}

// ---- rows

void TitleSettingPopupUI::buildSound() {
    // One switch stands for two volumes: BGM 0 with SFX 30 still shows on, and only both at 0 show
    // off. An unset volume counts as 100.
    setLook(objBGM, Prefs::GetInt("BGM", 100) > 0 || Prefs::GetInt("SFX", 100) > 0);
}

void TitleSettingPopupUI::buildPush() {
    // Push counts as on until a choice is stored, unlike the mode and screen-saver rows, which
    // start off.
    setLook(objPush, readFlag("PUSH", true));
}

void TitleSettingPopupUI::buildMode() {
    setLook(objMode, readFlag("MODE", false));
}

void TitleSettingPopupUI::buildProtect() {
    setLook(objProtect, readFlag("SCREEN_SAVER", false));
}

void TitleSettingPopupUI::buildLanguage() {
    if (textIconLang) textIconLang->text = Locale::getCurLangName();
}

void TitleSettingPopupUI::buildLogin() {
    // Cleared first, so that a signed-out row leaves the note empty, which is the state initLocale
    // tests.
    if (textLocaleConn) textLocaleConn->text.clear();
    // A missing identity is treated like an empty one: signed out, with the login button shown.
    const std::string identity = Setting::network_data.value_or("");
    Log::e("Setting.network_data = " + identity);
    const bool signedIn = !identity.empty();
    if (signedIn && textLocaleConn) textLocaleConn->text = Locale::get("SINGED_IN_DESCRIPTION");
    show(objLogout, signedIn);
    show(objLogin, !signedIn);
}

// ---- handlers

void TitleSettingPopupUI::onClickClose() {
    SoundControl::playEffectBtn(2);
    gameObject()->setActive(false);
    unlinkSound();
}

void TitleSettingPopupUI::onClickSound() {
    SoundControl::playEffectBtn(1);
    // The row is not redrawn here; the change_sound listener does that when the volumes change.
    UIManager::load(UI::Type::setting_sound_slider);
}

void TitleSettingPopupUI::onClickPush() {
    SoundControl::playEffectBtn(1);
    flipFlag("PUSH", true);
    buildPush();
}

void TitleSettingPopupUI::onClickMode() {
    SoundControl::playEffectBtn(1);
    flipFlag("MODE", false);
    buildMode();
}

void TitleSettingPopupUI::onClickProtect() {
    SoundControl::playEffectBtn(1);
    flipFlag("SCREEN_SAVER", false);
    buildProtect();
}

void TitleSettingPopupUI::onClickLanguage() {
    SoundControl::playEffectBtn(1);
    // The token travels beside the raw this pointer: onDestroy resets it, and the callback then
    // returns before touching the popup.
    std::weak_ptr<char> alive = alive_;
    UIManager::load(UI::Type::setting_language, title::languageParam([this, alive] {
                        if (alive.expired()) return;
                        buildLanguage();
                        initLocale();
                    }));
}

void TitleSettingPopupUI::onClickAccount() {
    SoundControl::playEffectBtn(1);
    Lock::start("select_account");
    std::weak_ptr<char> alive = alive_;
    // Lowering the lock and storing the player use no member of the popup, so they run even when
    // it is gone; only the closing needs the token.
    auto select = [this, alive] {
        Lock::end("title_touch");
        Prefs::SetInt("last_player_id", Setting::player_id);
        Prefs::Save();
        if (!alive.expired()) onClickClose();
    };
    // The account screen opens from the request's callback, not directly from the press.
    AccountControl::getAccountList(
        [select] {
            UIManager::load(UI::Type::setting_account, title::accountParam(select));
        },
        false);
}

void TitleSettingPopupUI::onClickLogin() {
    SoundControl::playEffectBtn(1);
    // Raised before tryLogin, because waitSignIn takes a lowered lock as the answer; raised
    // afterwards, it could hide an answer that had already come.
    Lock::start("plugin_login");
    ExternalLogin::tryLogin();
    // Stops the wait of an earlier press, so that only the newest one redraws the row.
    if (signIn_) signIn_->stop();
    signIn_ = startRoutine(waitSignIn());
}

// Waits for as long as the lock is up, with no time limit of its own. The lock says only that the
// attempt ended; buildLogin reads the stored identity to tell whether it succeeded.
platform::Routine TitleSettingPopupUI::waitSignIn() {
    auto signingIn = platform::waitWhile([] { return Lock::onLock("plugin_login"); });
    co_await signingIn;
    buildLogin();
}

void TitleSettingPopupUI::onClickLogout() {
    SoundControl::playEffectBtn(1);
    ExternalLogin::tryLogout();
    // Redrawn right after the call, without a wait like the one for signing in.
    buildLogin();
}

// ---- listeners

void TitleSettingPopupUI::linkSound() {
    // Once only, however often the popup is built while open.
    unlinkSound();
    Updater::addCallbackNoParam(Key::change_sound, this, &TitleSettingPopupUI::buildSound);
}

// Key, owner and method must match those in linkSound for the removal to find the listener.
// Closing, destroying and relinking all come through here.
void TitleSettingPopupUI::unlinkSound() {
    Updater::removeCallback(Key::change_sound, this, &TitleSettingPopupUI::buildSound);
}

void TitleSettingPopupUI::onDestroy() {
    unlinkSound();
    // Drops the only strong reference, which expires the weak copies held by the language and
    // account callbacks.
    alive_.reset();
    for (auto& b : buttons_) b.release();
}

}  // namespace game

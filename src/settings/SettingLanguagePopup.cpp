// The language popup.
#include "settings/SettingLanguagePopup.h"

#include <string>

#include "core/foundation/Lock.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/platform/AnalyticsMessagingService.h"
#include "platform/ui/Find.h"
#include "player/PlayerLogic.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kSettingLanguagePopupRegistered = UIRegistry::add<SettingLanguagePopup>("SettingLanguagePopup");

}  // namespace

UIParam SettingLanguagePopup::makeParam(std::function<void()> retCallback) {
    auto p = newParam();
    (*p)["retCallback"] = std::move(retCallback);
    return p;
}

void SettingLanguagePopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    // Walks the enum's values up to and including Unknown, and the support check picks the ones to
    // bind. A language that becomes supported therefore needs a node under Popup/List named by
    // languageName.
    for (int i = 0; i <= static_cast<int>(Language::Unknown); ++i) {
        const auto language = static_cast<Language>(i);
        if (!isSupportedLanguage(language)) continue;
        const std::string path = std::string("Popup/List/") + languageName(language);
        buttons_[language].bind(root, path, [this, language] { changeLanguage(language); });
        labels_[language] = platform::ui::requireElement<platform::ui::Text>(root, path + "/Text");
    }
    close_.bind(root, "Popup/btn_close", [this] { onClickClose(); });
    onInit = true;
    initLocale();
}

void SettingLanguagePopup::initLocale() {
    // Each label takes the font of the language it names, not of the current one, so this need not
    // be repeated after a switch.
    for (auto& [language, label] : labels_) Locale::setFontByLocale(label, languageName(language));
}

void SettingLanguagePopup::build(const UIParam& param) {
    init();
    retCallback = paramOr<Callback>(param, "retCallback", nullptr);
    isChanged = false;
}

// Picking the current language does nothing. isChanged records that a switch happened, not a
// difference: going to another language and back still leaves it true.
void SettingLanguagePopup::changeLanguage(Language language) {
    if (language == Locale::getCurLocaleLang()) return;
    isChanged = true;
    // Must be held before waitReload starts, as that routine waits on this lock; without it the
    // texts could be refreshed too early.
    Lock::start("title");
    Locale::setCurLocaleLang(language);
    Locale::reloadLocale();
    PlayerLogic::changeLanguage(languageName(language));
    startRoutine(waitReload());
    AnalyticsMessagingService::UpdateFCMToken();
}

platform::Routine SettingLanguagePopup::waitReload() {
    auto wait = platform::waitWhile([] { return Lock::onLock("title"); });
    co_await wait;
    UIManager::reloadLocale();
    Updater::runCallback(Updater::CallbackKey::title_init_locale);
}

// Goes the same way as the close button, so retCallback also runs after a change.
bool SettingLanguagePopup::onBack() {
    onClickClose();
    return true;
}

void SettingLanguagePopup::onClickClose() {
    // Both members are copied before the unload, which may end this popup's life; the callback
    // then runs from the local copy, with the popup already closed.
    const bool changed = isChanged;
    Callback cb = retCallback;
    UIManager::unload(UI::Type::setting_language, false);
    if (changed && cb) cb();
}

void SettingLanguagePopup::onDestroy() {
    for (auto& [language, button] : buttons_) button.release();
    close_.release();
}

}  // namespace game

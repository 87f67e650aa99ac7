// The guild attendance popup.
#include "guild/GuildAttendancePopup.h"

#include "platform/ui/Find.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Shows a fixed notice and closes it again. build only runs init, which finds the elements, binds
// the button and sets the wording; the button and the back action both unload the popup by its
// type.
const bool kGuildAttendancePopupRegistered = UIRegistry::add<GuildAttendancePopup>("GuildAttendancePopup");

}  // namespace

void GuildAttendancePopup::init() {
    // Later builds stop here, so the button is bound only once.
    if (onInit) return;
    auto* root = gameObject();
    using platform::ui::requireElement;
    using platform::ui::Text;
    textLocaleTitle = requireElement<Text>(root, "PopUp/frame/title/Text");
    textLocaleBtn = requireElement<Text>(root, "PopUp/frame/btn/btn_ok/Text");
    textLocaleReward1 = requireElement<Text>(root, "PopUp/frame/Text");
    textLocaleReward2 = requireElement<Text>(root, "PopUp/frame/Text_sub");
    btnOk.bind(root, "PopUp/frame/btn/btn_ok", [this] { onClickYes(); });
    onInit = true;
    initLocale();
}

void GuildAttendancePopup::initLocale() {
    const std::pair<platform::ui::Text*, const char*> texts[] = {
        {textLocaleTitle, "GUILD_DAILY_REWARD"},
        {textLocaleBtn, "ALERT_POPUP_BTN_NAME"},
        {textLocaleReward1, "GUILD_DAILY_REWARD_DESCRIPTION"},
        {textLocaleReward2, "OBTAIN_POST"}};
    // Runs again on a language change, so it writes wording and fonts and leaves the bindings
    // alone.
    for (const auto& [text, key] : texts) {
        // A missing element is skipped and the others still get their text.
        if (!text) continue;
        Locale::setFontByLocale(text);
        text->text = Locale::get(key);
    }
}

void GuildAttendancePopup::build(const UIParam&) {
    init();
}

bool GuildAttendancePopup::onBack() {
    UIManager::unload(UI::Type::guild_attendance, false);
    return true;
}

void GuildAttendancePopup::onClickYes() {
    SoundControl::playEffectBtn(2);
    UIManager::unload(UI::Type::guild_attendance, false);
}

void GuildAttendancePopup::onDestroy() {
    // The button's callback captures this, so the binding is given up together with the popup.
    btnOk.release();
}

}  // namespace game

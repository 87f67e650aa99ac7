// The welfare information popup.
#include "guild/GuildWelfareInfoPopup.h"

#include <string>

#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Shows a fixed title and four description texts, looked up on the first build and written again
// when the language changes.
const bool kGuildWelfareInfoPopupRegistered = UIRegistry::add<GuildWelfareInfoPopup>("GuildWelfareInfoPopup");

}  // namespace

void GuildWelfareInfoPopup::init() {
    // A repeated build keeps the elements and the button binding made the first time.
    if (onInit) return;
    auto* root = gameObject();
    using platform::ui::requireElement;
    using platform::ui::Text;
    titleText = requireElement<Text>(root, "Popup/grade/subject/Text");
    // Layout names and text keys count from 1, the array from 0: index 0 takes "content/1/text"
    // here and GUILD_WELFARE_INFO_DESC1 in initLocale.
    for (size_t i = 0; i < descText.size(); ++i)
        descText[i] = requireElement<Text>(root, "Popup/grade/content/" + std::to_string(i + 1) + "/text");
    closeBtn_.bind(root, "dim", [this] { onClickCloseBtn(); });
    onInit = true;
    initLocale();
}

void GuildWelfareInfoPopup::initLocale() {
    if (titleText) {
        Locale::setFontByLocale(titleText);
        titleText->text = Locale::get("GUILD_WELFARE_INFO_TITLE");
    }
    for (size_t i = 0; i < descText.size(); ++i)
        if (auto* t = descText[i]) {
            Locale::setFontByLocale(t);
            t->text = Locale::get("GUILD_WELFARE_INFO_DESC" + std::to_string(i + 1));
        }
}

void GuildWelfareInfoPopup::build(const UIParam&) {
    init();
}

void GuildWelfareInfoPopup::reloadLocale() {
    // Before the first build there are no elements to write to, and init itself ends with
    // initLocale.
    if (onInit) initLocale();
}

void GuildWelfareInfoPopup::onClickCloseBtn() {
    UIManager::unload(this, false);
}

void GuildWelfareInfoPopup::onDestroy() {
    closeBtn_.release();
}

}  // namespace game

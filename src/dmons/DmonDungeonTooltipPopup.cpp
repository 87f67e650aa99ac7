// The dmon dungeon tooltip popup.
#include "dmons/DmonDungeonTooltipPopup.h"

#include "platform/ui/Find.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Shows a fixed help text with a title and closes on a click on the dim area. The text is the same
// for each opening, so build ignores its parameter and only makes sure init has run; init looks up
// the texts and has reloadLocale fill them.
const bool kDmonDungeonTooltipPopupRegistered =
    UIRegistry::add<DmonDungeonTooltipPopup>("DmonDungeonTooltipPopup");

}  // namespace

void DmonDungeonTooltipPopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    title_ = platform::ui::requireElement<platform::ui::Text>(root, "Popup/Title");
    text_ = platform::ui::requireElement<platform::ui::Text>(root, "Popup/Text");
    dim_.bind(root, "dim", [this] { onClickDim(); });
    onInit = true;
    // This has to come after onInit is set, since reloadLocale returns early until then.
    reloadLocale();
}

void DmonDungeonTooltipPopup::build(const UIParam&) {
    init();
}

void DmonDungeonTooltipPopup::reloadLocale() {
    if (!onInit) return;
    for (auto* t : {title_, text_})
        if (t) Locale::setFontByLocale(t);
    if (title_) title_->text = Locale::get("DEMONWORLD_DUNGEON");
    if (text_) text_->text = Locale::get("DMON_DUNGEON_INFO_1");
}

void DmonDungeonTooltipPopup::onClickDim() {
    UIManager::unload(UI::Type::dmon_dungeon_tooltip, false);
}

void DmonDungeonTooltipPopup::onDestroy() {
    dim_.release();
}

}  // namespace game

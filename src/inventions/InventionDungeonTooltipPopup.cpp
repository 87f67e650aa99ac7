// The invention dungeon's tip popup.
#include "inventions/InventionDungeonTooltipPopup.h"

#include "platform/ui/Find.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Shows a localized title and text over a dim whose click closes the popup; the elements are
// looked up at the first build, and the texts are filled then and at each locale reload.
const bool kInventionDungeonTooltipPopupRegistered =
    UIRegistry::add<InventionDungeonTooltipPopup>("InventionDungeonTooltipPopup");

}  // namespace

void InventionDungeonTooltipPopup::init() {
    if (onInit) return;
    using platform::ui::requireElement;
    auto* root = gameObject();
    titleText = requireElement<platform::ui::Text>(root, "PopUP/Frame/Title/Text");
    contentText = requireElement<platform::ui::Text>(root, "PopUP/Frame/Text_desc");
    dim_.bind(root, "dim", [] { UIManager::unload(UI::Type::invention_dungeon_tooltip); });
    for (auto* t : {titleText, contentText})
        if (t) Locale::setFontByLocale(t);
    // Must be set before reloadLocale, which returns at once while it is false and would leave the
    // texts unfilled.
    onInit = true;
    reloadLocale();
}

void InventionDungeonTooltipPopup::build(const UIParam&) {
    init();
    gameObject()->setActive(true);
}

void InventionDungeonTooltipPopup::reloadLocale() {
    // A reload before the first build loses nothing, as init fills the texts itself.
    if (!onInit) return;
    if (titleText) titleText->text = Locale::get("INVENTION_DUNGEON_TOOLTIP_TITLE");
    if (contentText) contentText->text = Locale::get("INVENTION_DUNGEON_TOOLTIP_CONTENT");
}

void InventionDungeonTooltipPopup::onDestroy() {
    if (onInit) dim_.release();
}

}  // namespace game

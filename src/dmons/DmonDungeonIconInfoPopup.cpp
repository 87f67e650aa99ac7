// The dmon dungeon entry-limit legend popup.
#include "dmons/DmonDungeonIconInfoPopup.h"

#include <string>

#include "platform/ui/Find.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Shows the legend of the entry-limit icons: init binds the title, the eight texts and the dim
// button once, and reloadLocale fills the texts both then and on a language change. A tap on the
// dim unloads the popup.
const bool kDmonDungeonIconInfoPopupRegistered =
    UIRegistry::add<DmonDungeonIconInfoPopup>("DmonDungeonIconInfoPopup");

// The icons in the order of their texts DMON_ENTRY_INFO_1 to _8.
constexpr const char* kDmonDungeonIconNames[DmonDungeonIconInfoPopup::kIcons] = {
    "Patch", "Publi", "Cheat", "Star3", "Star4", "Star5", "LimitA", "LimitP"};

}  // namespace

void DmonDungeonIconInfoPopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    title_ = platform::ui::requireElement<platform::ui::Text>(root, "Popup/Title");
    for (int i = 0; i < kIcons; ++i)
        texts_[i] = platform::ui::requireElement<platform::ui::Text>(
            root, std::string("Popup/Icons/") + kDmonDungeonIconNames[i] + "/Text");
    dim_.bind(root, "dim", [this] { onClickDim(); });
    // Set before reloadLocale, which returns at once while onInit is false and would leave the
    // texts unfilled.
    onInit = true;
    reloadLocale();
}

void DmonDungeonIconInfoPopup::build(const UIParam&) {
    init();
}

void DmonDungeonIconInfoPopup::reloadLocale() {
    if (!onInit) return;
    if (title_) {
        Locale::setFontByLocale(title_);
        title_->text = Locale::get("DMON_ENTRY_INFO_TITLE");
    }
    // The index counts from 0 and the keys from 1: i = 0 is "Patch" with DMON_ENTRY_INFO_1, i = 7
    // is "LimitP" with DMON_ENTRY_INFO_8. Reordering the names would put texts beside the wrong
    // icons.
    for (int i = 0; i < kIcons; ++i)
        if (texts_[i]) {
            Locale::setFontByLocale(texts_[i]);
            texts_[i]->text = Locale::get("DMON_ENTRY_INFO_" + std::to_string(i + 1));
        }
}

void DmonDungeonIconInfoPopup::onClickDim() {
    UIManager::unload(UI::Type::dmon_dungeon_icon_info, false);
}

void DmonDungeonIconInfoPopup::onDestroy() {
    dim_.release();
}

}  // namespace game

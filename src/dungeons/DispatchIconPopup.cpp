// The condition icon help popup.
#include "dungeons/DispatchIconPopup.h"

#include "platform/ui/Find.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Shows a fixed help page driven by one table that pairs each text element with its locale key.
// init binds the elements in table order, and initLocale walks the same order to fill them, so the
// two lists must stay aligned. A language change only repeats the filling, while the close button
// plays its sound and unloads the popup.
const bool kDispatchIconPopupRegistered = UIRegistry::add<DispatchIconPopup>("DispatchIconPopup");

}  // namespace

const std::vector<DispatchIconPopup::Item>& DispatchIconPopup::items() {
    // Built once on first use. A row added here is bound and translated without further code, but
    // its path must exist in the layout.
    static const std::vector<Item> list = {
        {"PopUP/Frame/Text", "DISPATCH_ICON_INFO_TITLE"},
        {"PopUP/Frame/Grid/Item_patch/text", "DISPATCH_ICON_INFO_PATCH"},
        {"PopUP/Frame/Grid/Item_publi/text", "DISPATCH_ICON_INFO_PUBLI"},
        {"PopUP/Frame/Grid/Item_cheat/text", "DISPATCH_ICON_INFO_CHEAT"},
        {"PopUP/Frame/Grid/Item_3star/text", "DISPATCH_ICON_INFO_3STAR"},
        {"PopUP/Frame/Grid/Item_4star/text", "DISPATCH_ICON_INFO_4STAR"},
        {"PopUP/Frame/Grid/Item_5star/text", "DISPATCH_ICON_INFO_5STAR"},
        {"PopUP/Frame/Grid/Item_6star/text", "DISPATCH_ICON_INFO_6STAR"},
        {"PopUP/Frame/Grid/Item_7star/text", "DISPATCH_ICON_INFO_7STAR"},
        {"PopUP/Frame/Grid/Item_promotion1/text", "DISPATCH_ICON_INFO_1GRADE"},
        {"PopUP/Frame/Grid/Item_promotion2/text", "DISPATCH_ICON_INFO_2GRADE"},
        {"PopUP/Frame/Grid/Item_promotion3/text", "DISPATCH_ICON_INFO_3GRADE"},
        {"PopUP/Frame/Grid/Item_promotion4/text", "DISPATCH_ICON_INFO_4GRADE"},
        {"PopUP/Frame/Grid/Item_promotion5/text", "DISPATCH_ICON_INFO_5GRADE"},
        {"PopUP/Frame/Grid/Item_promotion6/text", "DISPATCH_ICON_INFO_6GRADE"},
        {"PopUP/Frame/Grid/Item_promotion7/text", "DISPATCH_ICON_INFO_7GRADE"},
    };
    return list;
}

void DispatchIconPopup::init() {
    if (onInit_) return;
    auto* root = gameObject();
    for (const auto& item : items())
        texts_.push_back(platform::ui::requireElement<platform::ui::Text>(root, item.path));
    dimBtn_.bind(root, "dim", [this] { onClickCloseBtn(); });
    onInit_ = true;
    initLocale();
}

void DispatchIconPopup::initLocale() {
    // Bounded by texts_ and not by the table, so a locale reload before init finds an empty list
    // and does nothing.
    for (size_t i = 0; i < texts_.size(); ++i) {
        if (!texts_[i]) continue;
        Locale::setFontByLocale(texts_[i]);
        texts_[i]->text = Locale::get(items()[i].key);
    }
}

void DispatchIconPopup::build(const UIParam&) {
    init();
    gameObject()->setActive(true);
}

void DispatchIconPopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::dispatch_icon_info, false);
}

}  // namespace game

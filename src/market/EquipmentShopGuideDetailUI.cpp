// The detail popup of the equipment store's guide.
#include "market/EquipmentShopGuideDetailUI.h"

#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Registers the guide's detail popup by its class name and ties its close button to unloading the
// screen. build does nothing beyond init, and the button binding is released on destruction.
const bool kEquipmentShopGuideDetailUIRegistered = UIRegistry::add<EquipmentShopGuideDetailUI>("EquipmentShopGuideDetailUI");

}  // namespace

void EquipmentShopGuideDetailUI::init() {
    // Keeps a repeated build from binding the button a second time.
    if (onInit_) return;
    close_.bind(gameObject(), "PopUp/btn_close", [this] { onClickClose(); });
    onInit_ = true;
}

void EquipmentShopGuideDetailUI::build(const UIParam&) {
    init();
}

void EquipmentShopGuideDetailUI::onClickClose() {
    UIManager::unload(UI::Type::equip_shop_guide_detail, false);
}

void EquipmentShopGuideDetailUI::onDestroy() {
    close_.release();
}

}  // namespace game

// The equipment store's guide popup.
#include "market/EquipmentShopGuideUI.h"

#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Registers the guide popup by its class name and lets its close button unload the screen. The
// binding lasts from the first build until onDestroy releases it.
const bool kEquipmentShopGuideUIRegistered = UIRegistry::add<EquipmentShopGuideUI>("EquipmentShopGuideUI");

}  // namespace

void EquipmentShopGuideUI::init() {
    // A second build returns here, so the button stays bound once.
    if (onInit_) return;
    close_.bind(gameObject(), "PopUp/btn_close", [this] { onClickClose(); });
    onInit_ = true;
}

void EquipmentShopGuideUI::build(const UIParam&) {
    init();
}

void EquipmentShopGuideUI::onClickClose() {
    UIManager::unload(UI::Type::equipment_shop_guide, false);
}

void EquipmentShopGuideUI::onDestroy() {
    close_.release();
}

}  // namespace game

// The equipment store: one row per offer of the player's equipment store, keyed by product id.
//
// layout elements: PopUp/btn_close (button), PopUp/Scroll (scroll view) with Viewport/Content (the rows'
// parent), PopUp/Resource/txt_cash (text);
// all required
#pragma once

#include <map>

#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class EquipmentSlot;

class EquipmentShopUI : public UI {
  public:
    // The store buys automatically: the stored "is_equip_auto_buy" is 1.
    static bool isAutoBuy();
    static void setIsAutoBuy(bool on);

    void build(const UIParam& param) override;
    void onDestroy() override;
    void onClickClose();

    // After a purchase was applied: toast "PURCHASED", the resource texts and the offer rows redrawn
    // (scrolled to the top only with isScrollRefresh), and the guide quest equipment_buy advanced by 1.
    void afterEquipBuy(bool isScrollRefresh);

    // The rows by product id: true while the offer is for sale (not bought).
    std::map<int, bool> shopRows;
    // The offer rows by product id, made on first need and kept.
    std::map<int, EquipmentSlot*> offerSlots;

  private:
    void init();
    void buildResource();
    void buildRows();

    bool onInit_ = false;
    PopupButton close_;
    platform::ui::ScrollRect* scroll_ = nullptr;
    platform::ui::Text* cashText_ = nullptr;
    platform::GameObject* content_ = nullptr;
};

}  // namespace game

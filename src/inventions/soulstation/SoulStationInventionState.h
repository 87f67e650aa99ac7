// The invention shop tab: six catalogue inventions for material or diamonds; a refresh that would drop an
// unbought invention of grade 6 or more asks first.
#pragma once

#include "inventions/soulstation/SoulStationState.h"

namespace game {

class SoulStationInventionState : public SoulStationTabState {
  public:
    explicit SoulStationInventionState(SoulStationPopup* popup);

    std::shared_ptr<InventionShopInventionProduct> selectedProduct;

    int maxRefresh() const override;
    int refreshTick() const override;
    void buildSlot() override;
    void initLocale() override;
    // refreshInventionShop.
    void sendRefresh(bool isCash) override;
    // One question for the first unbought product of grade 6 or more among the first six, else at once.
    void refreshInventionShop(bool isCash);
    void inventionPopup(std::shared_ptr<InventionShopInventionProduct> product);
    void buyInvention();
    void afterBuyInvention();
};

}  // namespace game

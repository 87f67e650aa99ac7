// The soulstone exchange tab: six offered guardians whose soul stones turn into shards.
#pragma once

#include "inventions/soulstation/SoulStationState.h"

namespace game {

class ChangeSoulState : public SoulStationTabState {
  public:
    explicit ChangeSoulState(SoulStationPopup* popup);

    std::shared_ptr<InventionShopDisassembleProduct> selectedProduct;

    int maxRefresh() const override;
    int refreshTick() const override;
    void buildSlot() override;
    void initLocale() override;
    // The exchange question; its yes sends the exchange.
    void disassemblePopup(std::shared_ptr<InventionShopDisassembleProduct> product);
    void disassemble();
    void afterDisassemble();
};

}  // namespace game

// The clothes ticket purchase popup: packs of 1, 10 and 30 tickets for diamonds, with the ticket and
// diamond counts; it stays open for further purchases.
//
// layout elements (required): dim (button), PopUP/Resource/Ticket/Text, PopUP/Resource/Cash/Text (texts),
// PopUP/Offer1, PopUP/Offer10, PopUP/Offer30 each with Title (text) and btn_buy (button with Text, the price)
#pragma once

#include <map>

#include "recruit/GuardianClothesLogic.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Text;
}

namespace game {

class HueAgencyPurchasePopup : public UI {
  public:
    using TicketBuyType = GuardianClothesLogic::TicketBuyType;

    void build(const UIParam& param) override;
    void onDestroy() override;

    void init();
    void buildTicket();
    void buildCash();
    // A pack without a price (a missing cash code, or a price below 0) is refused, logged.
    void onClickBuyBtn(TicketBuyType ticketBuyType);
    void ticketBuyCb(const ObjectArray* param);
    void afterTicketBuy();
    void onClickDimBtn();

    std::map<TicketBuyType, int> _priceDic;
    TicketBuyType _ticketBuyType = TicketBuyType::None;

  private:
    platform::ui::Text *_ticketCountText = nullptr, *_cashText = nullptr;
    platform::ui::Text *_buyOneText = nullptr, *_buyTenText = nullptr, *_buyThirtyText = nullptr;
    platform::ui::Text *_buyOnePriceText = nullptr, *_buyTenPriceText = nullptr, *_buyThirtyPriceText = nullptr;
    PopupButton _dimBtn, _buyOneBtn, _buyTenBtn, _buyThirtyBtn;
    bool _onInit = false;
};

}  // namespace game

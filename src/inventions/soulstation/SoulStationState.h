// The tab states of the soul station: the base, the idle state and the refresh cycle every shop tab shares
// (free-refresh countdown, free and paid refresh).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/foundation/FSMSystem.h"
#include "core/time/RemainTimer.h"
#include "inventions/soulstation/InventionShop.h"

namespace game {

class SoulStationPopup;

class SoulStationState : public FSMState<ShopType> {
  public:
    explicit SoulStationState(SoulStationPopup* popup) : FSMState<ShopType>(ShopType::init), soulStation(popup) {}

    SoulStationPopup* soulStation;
    ShopType thisState = ShopType::init;

    // Stores the key as the state's own and as its machine key.
    void setState(ShopType s) {
        thisState = s;
        state = s;
    }
    virtual void initLocale() {}
    // Raises resource_change_cash, resource_change_shard and resource_change_material, in this order.
    static void runCallback();
};

// Shown while no tab is.
class SoulStationInitState : public SoulStationState {
  public:
    explicit SoulStationInitState(SoulStationPopup* popup) : SoulStationState(popup) { setState(ShopType::init); }
};

// A shop tab: its record, its constants and the refresh cycle. "Shown" means the popup's currentState is
// this tab's key; a tab not shown keeps its countdown running but writes nothing on the popup.
class SoulStationTabState : public SoulStationState {
  public:
    SoulStationTabState(SoulStationPopup* popup, ShopType key, const char* refreshPriceCode);

    RemainTimer refreshTimer;
    const char* priceCode;  // the diamond price of a paid refresh

    std::shared_ptr<PlayerInventionShop> playerShop() const;
    // The constant row's max_refresh and refresh_tick; 0 without the row.
    virtual int maxRefresh() const = 0;
    virtual int refreshTick() const = 0;
    bool isShown() const;

    // tickRefreshTime, buildSlot, buildRefresh, initLocale.
    void OnBegin() override;
    virtual void buildSlot() = 0;
    void buildRefresh();
    // The refresh button: free at once with a free refresh left, else the cost question.
    virtual void refresh();
    // The cost question's yes: the not-enough-diamonds popup when the diamonds fall short, else paid.
    virtual void onClickRefreshUseCashPopupConfirmBtn();
    // Sends the refresh (the invention shop asks first).
    virtual void sendRefresh(bool isCash);
    void afterRefresh();
    void tickRefreshTime();
    // One free refresh fell due: every refresh that fell due while the countdown was not followed counts,
    // until the next one lies ahead or the maximum is reached; then buildRefresh.
    void completeRefreshTime();
    // The diamond price of a paid refresh; -1 when the price table lacks it.
    int refreshPrice() const;
};

}  // namespace game

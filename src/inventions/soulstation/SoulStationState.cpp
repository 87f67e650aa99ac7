// The soul station's tab base and the refresh cycle the three shop tabs share.
#include "inventions/soulstation/SoulStationState.h"

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/time/TimeControl.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionLogic.h"
#include "inventions/soulstation/SoulStationPopup.h"
#include "market/CashDataSet.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

// Runs the refresh cycle of a shop tab: opening the tab draws its products and the refresh button,
// and a timer adds free refreshes until the maximum is reached. A press of the button enters
// refresh, which sends a free refresh at once or asks about the price first; both ways meet in
// sendRefresh, whose callback afterRefresh redraws the tab. The count and the next due time live
// in the player's shop record, which is looked up anew in each step and may be null.
constexpr const char* kSoulStationStateTag = "[SoulStation]";

}  // namespace

void SoulStationState::runCallback() {
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
    Updater::runCallback(Updater::CallbackKey::resource_change_shard);
    Updater::runCallback(Updater::CallbackKey::resource_change_material);
}

SoulStationTabState::SoulStationTabState(SoulStationPopup* popup, ShopType key, const char* refreshPriceCode)
    : SoulStationState(popup), priceCode(refreshPriceCode) {
    setState(key);
}

std::shared_ptr<PlayerInventionShop> SoulStationTabState::playerShop() const {
    return InventionDataSet::getPlayerInventionShop(thisState);
}

bool SoulStationTabState::isShown() const { return soulStation && soulStation->currentState == thisState; }

int SoulStationTabState::refreshPrice() const { return CashDataSet::getCashCost(priceCode); }

void SoulStationTabState::OnBegin() {
    tickRefreshTime();
    buildSlot();
    buildRefresh();
    initLocale();
}

void SoulStationTabState::buildRefresh() {
    const auto shop = playerShop();
    const int count = shop ? shop->refresh_count : 0;
    const int max = maxRefresh();
    // The popup keeps a callback holding a bare this, so the tab must live as long as the button
    // can be pressed.
    if (isShown()) soulStation->setRefreshData(count, max, [this] { refresh(); });
    if (shop && count < max) {
        refreshTimer.setTickCallback([this] { tickRefreshTime(); });
        refreshTimer.setCompleteCallback([this] { completeRefreshTime(); });
        refreshTimer.setTime(shop->refresh_update_at);
    } else {
        // Reached with a full count and also without a shop record; in both cases nothing is left
        // to count down to.
        refreshTimer.tickOff();
        if (isShown()) soulStation->setRefreshTime(Locale::get("MAX_ENG"));
    }
}

void SoulStationTabState::tickRefreshTime() {
    if (!isShown()) return;
    const auto shop = playerShop();
    if (shop && shop->refresh_count < maxRefresh())
        soulStation->setRefreshTime(TimeControl::getRemainTimeHourMinSecStr(shop->refresh_update_at));
    else
        soulStation->setRefreshTime(Locale::get("MAX_ENG"));
}

void SoulStationTabState::completeRefreshTime() {
    const auto shop = playerShop();
    if (!shop) return;
    const int max = maxRefresh();
    const int tick = refreshTick();
    // The timer's completion already proves one refresh due, so the first pass adds it unchecked.
    // With max 5, tick 100, count 1, due time 1000 and the clock at 1250, the passes give count 2
    // (due 1100), 3 (due 1200) and 4 (due 1300), which lies ahead and ends the loop.
    do {
        shop->refresh_count += 1;
        // The refresh that fills the count leaves the due time alone, as no further one is counted
        // down. A tick of 0, as without a constant row, ends the loop after one pass, since the
        // due time could not move forward.
        if (shop->refresh_count < max) shop->refresh_update_at += tick;
    } while (tick > 0 && shop->refresh_count < max && TimeControl::getRemainTime(shop->refresh_update_at) < 1);
    buildRefresh();
}

void SoulStationTabState::refresh() {
    const auto shop = playerShop();
    if (shop && shop->refresh_count >= 1) {
        sendRefresh(false);
        return;
    }
    const int price = refreshPrice();
    // The price is -1 when the table lacks it. Without this check the question would show a
    // negative cost, and the later comparison with the player's cash would let it through.
    if (price < 0) {
        Log::w(kSoulStationStateTag, "no price for", priceCode, "; the paid refresh is refused");
        return;
    }
    UIManager::loadYesNoCostPopup(Locale::get("SOULSTATION_CASH_REFRESH"), RewardType::cash, Util::digit(price), false,
                                  [this](const ObjectArray*) { onClickRefreshUseCashPopupConfirmBtn(); });
}

void SoulStationTabState::onClickRefreshUseCashPopupConfirmBtn() {
    // Price and cash are read at the moment of the yes and not carried over from the question, so
    // a change while the popup was open counts.
    const int price = refreshPrice();
    if (price < 0) {
        Log::w(kSoulStationStateTag, "no price for", priceCode, "; the paid refresh is refused");
        return;
    }
    const int cash = PlayerDataSet::player ? PlayerDataSet::player->cash : 0;
    if (cash < price) {
        UIManager::loadCashBuyPopup();
        return;
    }
    sendRefresh(true);
}

void SoulStationTabState::sendRefresh(bool isCash) {
    InventionLogic::shopRefresh(PlayerInventionShop::typeName(thisState), isCash, [this] { afterRefresh(); });
}

void SoulStationTabState::afterRefresh() {
    buildSlot();
    buildRefresh();
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
}

}  // namespace game

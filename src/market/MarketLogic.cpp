// The market, pass and store requests and their replies.
#include "market/MarketLogic.h"

#include <set>
#include <string>

#include "core/foundation/Log.h"
#include "core/foundation/NotBuilt.h"
#include "core/net/Comm.h"
#include "core/platform/NotiControl.h"
#include "headquarters/CommandCenterDataSet.h"
#include "hub/QuestDataSet.h"
#include "market/MarketDataSet.h"
#include "market/PassDataSet.h"
#include "market/ShopDataSet.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/RewardResult.h"

namespace game {
namespace {

namespace json = platform::json;
using platform::Json;
constexpr const char* kMarketLogicTag = "[MarketLogic]";

void setMileage(const Json& body) {
    try {
        if (const Json* v = json::find(body, "mileage"))
            PlayerDataSet::player_mileage = json::toInt(*v, "mileage");
        if (const Json* v = json::find(body, "current_month_mileage"))
            PlayerDataSet::current_month_mileage = json::toInt(*v, "current_month_mileage");
    } catch (const platform::JsonError& e) {
        Log::e(kMarketLogicTag, "unreadable mileage, kept", e.what());
    }
}

}  // namespace

void marketNotBuilt(const char* name) { logNotBuilt("[market]", name); }

// ---- market

void MarketLogic::marketPage(Callback cb) {
    Comm::send("market/MarketPage", "market_page_response", {},
               [cb = std::move(cb)](const Json& body) { afterMarketPage(body, cb); });
}

void MarketLogic::marketBuy(int id, Callback cb) {
    Comm::send("market/MarketBuy", "market_buy_response", {"id", id},
               [cb = std::move(cb)](const Json& body) { afterMarketBuy(body, cb); });
}

bool MarketLogic::afterMarketPage(const Json& body, const Callback& cb) {
    setMileage(body);
    MarketDataSet::setMarketProductLists(body);
    if (cb) cb();
    return true;
}

bool MarketLogic::afterMarketBuy(const Json& body, const Callback& cb) {
    setMileage(body);
    if (const Json* speed = json::find(body, "game_speed_data"); speed && speed->is_object()) {
        try {
            PlayerDataSet::setGameSpeedData(*speed, true);
        } catch (const platform::JsonError& e) {
            Log::e(kMarketLogicTag, "unreadable game_speed_data, kept", e.what());
        }
    }
    if (const Json* mine = json::find(body, "mine_data")) {
        CommandCenterDataSet::setMineData(*mine);
        NotiControl::setNotification(NotiControl::NotiEnum::mine);
    }
    if (cb) cb();
    return true;
}

// ---- pass

void PassLogic::passPopupPage(Callback cb) {
    Comm::send("pass/PassPage", "pass_page_response", {},
               [cb = std::move(cb)](const Json& body) { afterPassPopupPage(body, cb); });
}

bool PassLogic::afterPassPopupPage(const Json& body, const Callback& cb) {
    PassDataSet::SetPlayerPassContents(json::find(body, "player_pass_contents"));
    PassDataSet::SetPlayerPassSeason(json::find(body, "player_pass_season"));
    PassDataSet::setPassProductList(json::find(body, "pass_product_list"));
    if (cb) cb();
    return true;
}

// ---- stores

void ShopLogic::storeBuy(int tab, int id, Callback cb) {
    Comm::send(
        "store/StoreBuy", "store_buy_response", {"tab", tab, "id", id},
        [cb = std::move(cb)](const Json& body) { afterStoreBuy(body, cb); }, {.spinner = Comm::Spinner::delayed});
}

bool ShopLogic::afterStoreBuy(const Json& body, const Callback& cb) {
    if (const Json* player = json::find(body, "player"); player && player->is_object())
        PlayerDataSet::setPlayer(*player);
    for (const char* store :
         {ShopDataSet::kEquipmentStore, ShopDataSet::kHonorStore, ShopDataSet::kTreasureStore})
        if (const Json* v = json::find(body, store)) ShopDataSet::setPlayerShop(store, *v);
    if (const Json* reward = json::find(body, "reward_result"); reward && reward->is_object())
        RewardResult::setdata(*reward);
    if (const Json* v = json::find(body, "event_quest_aval")) {
        try {
            QuestDataSet::eventQuestAval = json::toBool(*v, "event_quest_aval");
        } catch (const platform::JsonError& e) {
            Log::e(kMarketLogicTag, "unreadable event_quest_aval, kept", e.what());
        }
    }
    if (cb) cb();
    return true;
}

}  // namespace game

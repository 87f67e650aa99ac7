// The market, pass and store requests and their replies.
#include "market/MarketLogic.h"

#include <set>
#include <string>

#include "core/foundation/Log.h"
#include "core/net/Comm.h"
#include "core/platform/NotiControl.h"
#include "market/MarketDataSet.h"
#include "market/PassDataSet.h"
#include "market/ShopDataSet.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/QuestMarks.h"
#include "player/RewardResult.h"

namespace game {
namespace {

namespace json = platform::json;
// Sends the market, pass and store requests and applies their replies. Each sender hands Comm a
// lambda that carries the caller's callback to the matching reply handler. That handler writes the
// parts of the reply into the shared data sets and runs the callback last, so the callback sees
// the new state. In purchase replies a missing part is skipped and leaves the old state alone.
constexpr const char* kMarketLogicTag = "[MarketLogic]";

// Both fields share one try block: if reading mileage throws, current_month_mileage is not looked
// at, whereas a failure in the second leaves the new mileage in place. An absent field keeps its
// old value.
void setMileage(const json::Value& body) {
    try {
        if (const json::Value v = body.find("mileage"); v.present())
            PlayerDataSet::player_mileage = v.toInt("mileage");
        if (const json::Value v = body.find("current_month_mileage"); v.present())
            PlayerDataSet::current_month_mileage = v.toInt("current_month_mileage");
    } catch (const platform::JsonError& e) {
        Log::e(kMarketLogicTag, "unreadable mileage, kept", e.what());
    }
}

}  // namespace

// ---- market

void MarketLogic::marketPage(Callback cb) {
    Comm::send("market/MarketPage", "market_page_response", {},
               [cb = std::move(cb)](const json::Value& body) { afterMarketPage(body, cb); });
}

void MarketLogic::marketBuy(int id, Callback cb) {
    Comm::send("market/MarketBuy", "market_buy_response", {"id", id},
               [cb = std::move(cb)](const json::Value& body) { afterMarketBuy(body, cb); });
}

bool MarketLogic::afterMarketPage(const json::Value& body, const Callback& cb) {
    setMileage(body);
    // The whole reply is passed on, since only its array fields become lists; plain numbers such
    // as the mileage in the same object are ignored there.
    MarketDataSet::setMarketProductLists(body);
    if (cb) cb();
    return true;
}

bool MarketLogic::afterMarketBuy(const json::Value& body, const Callback& cb) {
    setMileage(body);
    if (const json::Value speed = body.find("game_speed_data"); speed.isObject()) {
        // Caught here so that unreadable speed data stops neither the mine data below nor the
        // callback.
        try {
            PlayerDataSet::setGameSpeedData(speed, true);
        } catch (const platform::JsonError& e) {
            Log::e(kMarketLogicTag, "unreadable game_speed_data, kept", e.what());
        }
    }
    if (const json::Value mine = body.find("mine_data"); mine.present()) {
        // Handed over before the notification goes out, so that a reaction to the notification can
        // find the purchased mine data in place.
        takeMineData(mine);
        NotiControl::setNotification(NotiControl::NotiEnum::mine);
    }
    if (cb) cb();
    return true;
}

// ---- pass

void PassLogic::passPopupPage(Callback cb) {
    Comm::send("pass/PassPage", "pass_page_response", {},
               [cb = std::move(cb)](const json::Value& body) { afterPassPopupPage(body, cb); });
}

bool PassLogic::afterPassPopupPage(const json::Value& body, const Callback& cb) {
    // These three parts are passed on without a check for presence, unlike those of a purchase
    // reply, so PassDataSet decides what an absent one means.
    PassDataSet::SetPlayerPassContents(body.find("player_pass_contents"));
    PassDataSet::SetPlayerPassSeason(body.find("player_pass_season"));
    PassDataSet::setPassProductList(body.find("pass_product_list"));
    if (cb) cb();
    return true;
}

// ---- stores

void ShopLogic::storeBuy(int tab, int id, Callback cb) {
    // The parameter list alternates names and values. Of the requests here, this is the only one
    // that chooses a spinner.
    Comm::send("store/StoreBuy", "store_buy_response", {"tab", tab, "id", id},
               [cb = std::move(cb)](const json::Value& body) { afterStoreBuy(body, cb); },
               {.spinner = Comm::Spinner::delayed});
}

bool ShopLogic::afterStoreBuy(const json::Value& body, const Callback& cb) {
    if (const json::Value player = body.find("player"); player.isObject())
        PlayerDataSet::setPlayer(player);
    // Each store name serves both as the reply's key and as the store passed to setPlayerShop, so
    // a reply carrying one store leaves the other two untouched.
    for (const char* store :
         {ShopDataSet::kEquipmentStore, ShopDataSet::kHonorStore, ShopDataSet::kTreasureStore})
        if (const json::Value v = body.find(store); v.present()) ShopDataSet::setPlayerShop(store, v);
    if (const json::Value reward = body.find("reward_result"); reward.isObject())
        RewardResult::setdata(reward);
    if (const json::Value v = body.find("event_quest_aval"); v.present()) {
        // By now the player, store and reward parts are applied; catching here keeps a bad flag
        // from holding back the callback.
        try {
            QuestMarks::eventQuestAval = v.toBool("event_quest_aval");
        } catch (const platform::JsonError& e) {
            Log::e(kMarketLogicTag, "unreadable event_quest_aval, kept", e.what());
        }
    }
    if (cb) cb();
    return true;
}

}  // namespace game

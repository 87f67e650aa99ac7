// The market, pass and store requests against the local server's per-run player: what each sends, what
// its reply changes, the overlay, the continuation, and what a refusal or a failure leaves.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/net/CommUi.h"
#include "core/platform/NotiControl.h"
#include "headquarters/CommandCenterDataSet.h"
#include "hub/QuestDataSet.h"
#include "market/MarketDataSet.h"
#include "market/MarketLogic.h"
#include "market/PassDataSet.h"
#include "market/ShopDataSet.h"
#include "platform/LogSink.h"
#include "platform/Push.h"
#include "player/PlayerDataSet.h"
#include "shell/ui/CommLoading.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenCanvas.h"
#include "support/ServerFaults.h"
#include "support/Settle.h"
#include "support/TestServer.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;

// Sends market, pass and store requests to a local test server and checks what their replies leave
// in the static data sets. Each test starts a request, lets settle() finish the work running on
// host, and then compares the fields the server received, the continuation count and the data
// sets. SetUp seeds the player, two stores and the pass tables from the server's own data files,
// so "unchanged" has a known meaning: cash 3000 and the offers 1, 2* and 3. Some expectations sit
// inside the continuations, because only there can a test see what was already applied or hidden
// when they ran.
class MarketLogicTest : public testing::Test {
  protected:
    void SetUp() override {
        canvas = testing_support::openScreenCanvas(host, server.baseUrl());
        ASSERT_TRUE(canvas);
        // Alerts and toasts go into one list, so alerts.size() counts messages of either kind and
        // an empty list means neither was shown.
        CommUi::alert = [this](const std::string& text, bool) { alerts.push_back(text); };
        CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        PlayerDataSet::setPlayer(json{{"id", 1001}, {"name", "Sample"}, {"level", 12}, {"cash", 3000}});
        // The store records and the pass tables as the login and the table load leave them.
        const auto login = server::readFile(server.server().dataDir() + "/auth/Login.json");
        const auto pass = server::readFile(server.server().dataDir() + "/model/tables/pass.json");
        ASSERT_TRUE(login && pass);
        const json game = json::parse(*login)["login_data"]["game_data"];
        // Only two of the stores are seeded. The treasure store stays absent, so its presence
        // after a purchase proves that the reply was applied, and its absence after a failure
        // proves that nothing was.
        ShopDataSet::setPlayerShop(ShopDataSet::kEquipmentStore, game["equipment_store_data"]);
        ShopDataSet::setPlayerShop(ShopDataSet::kHonorStore, game["honor_store_data"]);
        ASSERT_TRUE(PassDataSet::initModel(json::parse(*pass)));
        ASSERT_TRUE(settle());
    }

    bool settle() { return testing_support::settle(host); }
    static bool overlayShown() {
        return UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeInHierarchy();
    }
    // The equipment store's offers as id with "*" for bought ones.
    static Names offers() {
        // A store that is not set gives an empty list rather than a crash. With the sample data
        // the result is "1", "2*", "3": offer 2 is already bought.
        Names out;
        if (auto shop = ShopDataSet::getPlayerShop(ShopDataSet::kEquipmentStore))
            for (const auto& p : shop->product_list)
                out.push_back(std::to_string(p->id) + (p->is_buy ? "*" : ""));
        return out;
    }

    // Members are destroyed in reverse order, so the canvas goes before the routine host and the
    // host before the server its requests talk to.
    testing_support::TestServer server;
    platform::RoutineHost host;
    std::shared_ptr<platform::GameObject> canvas;
    Names alerts;
};

// The offers as SetUp leaves them. A successful purchase of offer 1 would turn the first entry
// into "1*".
const Names kSampleOffers = {"1", "2*", "3"};

TEST_F(MarketLogicTest, TheMarketPageSetsTheMileagesAndTheProductListsThenItsContinuationRuns) {
    int ran = 0;
    MarketLogic::marketPage([&] {
        ++ran;
        // Checked inside the continuation, since a check after settle() could not tell whether the
        // mileage was set before or after the callback ran.
        EXPECT_EQ(PlayerDataSet::player_mileage, 120) << "applied before the continuation";
    });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    // The page request carries no fields of its own.
    EXPECT_TRUE(server.lastFields("market/MarketPage").empty());
    EXPECT_EQ(PlayerDataSet::player_mileage, 120);
    EXPECT_EQ(PlayerDataSet::current_month_mileage, 40);
    ASSERT_EQ(MarketDataSet::marketProductLists.size(), 2u);
    ASSERT_TRUE(MarketDataSet::getProductList("package_product_list"));
    EXPECT_EQ(MarketDataSet::getProductList("package_product_list")->size(), 2u);
    EXPECT_EQ((*MarketDataSet::getProductList("cash_product_list"))[0]["product_id"], 801);
}

TEST_F(MarketLogicTest, AMarketPurchaseSetsTheMileagesTheSpeedGrantAndSchedulesTheMineNotification) {
    // Fixes the time until the mine is full at 600, which must come back as delaySeconds of the
    // scheduled notification. Without a source of known value the delay could not be compared.
    NotiControl::setFullTickSource(NotiControl::NotiEnum::mine, [] { return std::optional<int>(600); });
    platform::LogCapture log;
    int ran = 0;
    MarketLogic::marketBuy(901, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(server.lastFields("market/MarketBuy"), (server::Fields{{"id", "901"}}));
    // The mileages here are those of the purchase reply, 130 and 50. This test never asks for the
    // market page, so they cannot come from there.
    EXPECT_EQ(PlayerDataSet::player_mileage, 130);
    EXPECT_EQ(PlayerDataSet::current_month_mileage, 50);
    ASSERT_EQ(PlayerDataSet::game_speed_list.size(), 1u);
    EXPECT_EQ(PlayerDataSet::game_speed_list[0]->time_scale, 2.0f);
    ASSERT_TRUE(CommandCenterDataSet::player_mine);
    // The purchase also replaces the mine record: the harvest count is zero and the update time is
    // set. This record is what leads to the notification checked below.
    EXPECT_EQ(CommandCenterDataSet::player_mine->harvest_count, 0);
    EXPECT_GT(CommandCenterDataSet::player_mine->harvest_update_at, 0);
    const auto scheduled = platform::Push::scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].id, std::optional<int>(0));
    EXPECT_EQ(scheduled[0].delaySeconds, 600);

    // Without a mine record nothing is scheduled again.
    NotiControl::clearNotification();
    // The reply holds nothing but a mileage of 7. Fields that are absent must keep what the first
    // purchase set, so the monthly mileage stays 50 and the speed list keeps its one entry. The
    // notifications were cleared just before, so an empty schedule proves that this purchase added
    // none.
    server.setReply("market/MarketBuy", json{{"market_buy_response", {{"mileage", 7}}}});
    MarketLogic::marketBuy(901, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(PlayerDataSet::player_mileage, 7);
    EXPECT_EQ(PlayerDataSet::current_month_mileage, 50) << "absent: kept";
    EXPECT_TRUE(platform::Push::scheduled().empty());
    EXPECT_EQ(PlayerDataSet::game_speed_list.size(), 1u);
}

TEST_F(MarketLogicTest, ThePassPageReplacesBothPassRecordListsAndTheProducts) {
    // Pass 9 does not occur in the server's reply. If the reply were merged into the existing
    // records, three passes would remain instead of the two expected below.
    const json earlier = json::array({{{"pass_id", 9}, {"is_reward_avail", true}}});
    PassDataSet::SetPlayerPassContents(earlier);
    int ran = 0;
    PassLogic::passPopupPage([&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(server.lastFields("pass/PassPage").empty());
    ASSERT_EQ(PassDataSet::PlayerPassContentsDic.size(), 2u) << "pass 9 replaced";
    EXPECT_TRUE(PassDataSet::PlayerPassContentsDic.at(5)->reddot);
    EXPECT_FALSE(PassDataSet::PlayerPassContentsDic.at(6)->reddot);
    EXPECT_EQ(PassDataSet::PlayerPassContentsDic.at(5)->ContentModel->img_url, "pass/growth_5.png");
    // One pass with a reward is enough for the contents' red dot: pass 5 has one and pass 6 has
    // none. The seasons have a separate dot, which stays off.
    EXPECT_TRUE(PassDataSet::GetContentsReddot());
    EXPECT_FALSE(PassDataSet::GetSeasonsReddot());
    ASSERT_TRUE(PassDataSet::PlayerPassSeasonTypeDic.contains("quest"));
    EXPECT_EQ(PassDataSet::PlayerPassSeasonTypeDic.at("quest")->pass_season_id, 1);
    EXPECT_EQ(PassDataSet::passProductList.size(), 2u);
    EXPECT_EQ(PassDataSet::passProductList[0]["product_id"], 701);
}

TEST_F(MarketLogicTest, AStorePurchaseSendsTabAndIdUnderTheOverlayAndAppliesTheStoresAndThePlayer) {
    // The delay keeps the reply back long enough for runUntil to catch the overlay while the
    // request is still open.
    server.setDelay("store/StoreBuy", 200);
    int ran = 0;
    ShopLogic::storeBuy(1, 1, [&] {
        ++ran;
        EXPECT_FALSE(overlayShown()) << "the overlay ends before the continuation";
    });
    EXPECT_TRUE(testing_support::runUntil([] { return overlayShown(); }, 2.0));
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(server.lastFields("store/StoreBuy"), (server::Fields{{"tab", "1"}, {"id", "1"}}));
    // Offer 1 costs 100 of the 3000 cash, and the new amount comes with the same reply as the
    // stores.
    EXPECT_EQ(PlayerDataSet::player->cash, 2900);
    EXPECT_EQ(offers(), (Names{"1*", "2*", "3"}));
    ASSERT_TRUE(ShopDataSet::getPlayerShop(ShopDataSet::kTreasureStore)) << "all three stores applied";
    EXPECT_EQ(ShopDataSet::getPlayerShop(ShopDataSet::kTreasureStore)->ticket_count, 1);
    EXPECT_TRUE(QuestMarks::eventQuestAval);
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(alerts.empty());

    // The server refuses a bought offer, one the cash does not cover and one it does not hold.
    server.setDelay("store/StoreBuy", 0);
    // The successful purchase turned this mark on. It is reset so that a refused purchase that
    // still sets it would be noticed.
    QuestMarks::eventQuestAval = false;
    // Offer 1 was bought above, offer 3 costs more than the 2900 left, and 99 is not in the store.
    // The counter is carried over from the first purchase, so a value of 1 means that no refused
    // purchase ran its continuation.
    for (int id : {1, 3, 99}) {
        SCOPED_TRACE(id);
        ShopLogic::storeBuy(1, id, [&] { ++ran; });
        ASSERT_TRUE(settle());
        EXPECT_EQ(ran, 1);
        EXPECT_EQ(PlayerDataSet::player->cash, 2900);
        EXPECT_EQ(offers(), (Names{"1*", "2*", "3"}));
        EXPECT_FALSE(QuestMarks::eventQuestAval);
        EXPECT_FALSE(overlayShown());
    }
}

TEST_F(MarketLogicTest, AFailureOrAReplyWithoutItsResponseRunsNothingAndChangesNothing) {
    struct Request {
        const char* action;
        // The counter is passed in by reference, so each combination of fault and request counts
        // from its own zero.
        std::function<void(int& ran)> send;
    };
    const Request requests[] = {
        {"market/MarketPage", [](int& ran) { MarketLogic::marketPage([&ran] { ++ran; }); }},
        {"market/MarketBuy", [](int& ran) { MarketLogic::marketBuy(901, [&ran] { ++ran; }); }},
        {"pass/PassPage", [](int& ran) { PassLogic::passPopupPage([&ran] { ++ran; }); }},
        {"store/StoreBuy", [](int& ran) { ShopLogic::storeBuy(1, 1, [&ran] { ++ran; }); }},
    };
    // Runs every fault against every request. The data sets are not reset between rounds, so a
    // change that slips through in one round also fails the later ones; the trace names the first
    // round at fault.
    for (const auto& f : testing_support::serverFaults()) {
        for (const auto& r : requests) {
            SCOPED_TRACE(std::string(f.name) + " " + r.action);
            alerts.clear();
            f.set(server, r.action);
            int ran = 0;
            r.send(ran);
            ASSERT_TRUE(settle());
            EXPECT_EQ(ran, 0);
            // Zero is the starting value. An applied market page would make it 120 and an applied
            // purchase 130.
            EXPECT_EQ(PlayerDataSet::player_mileage, 0);
            EXPECT_TRUE(MarketDataSet::marketProductLists.empty());
            EXPECT_TRUE(PlayerDataSet::game_speed_list.empty());
            EXPECT_TRUE(PassDataSet::PlayerPassContentsDic.empty());
            EXPECT_TRUE(PassDataSet::PlayerPassSeasonDic.empty());
            EXPECT_EQ(PlayerDataSet::player->cash, 3000);
            EXPECT_EQ(offers(), kSampleOffers);
            EXPECT_FALSE(ShopDataSet::getPlayerShop(ShopDataSet::kTreasureStore));
            EXPECT_FALSE(overlayShown());
            // Some faults show the player a message and others stay silent. A message must appear
            // exactly once, not once per layer that notices the failure.
            EXPECT_EQ(alerts.size(), f.alerted ? 1u : 0u);
            // Removes the fault from this action, so the next fault is set on a server that
            // answers it normally.
            server.clearReply(r.action);
        }
    }
}

// Each request keeps its own continuation: two of a kind in flight, the first answered last.
TEST_F(MarketLogicTest, TwoRequestsInFlightEachReachTheirOwnContinuation) {
    Names order;
    // Forgets earlier requests, so a size of 1 below means that page A has reached the server.
    server.clearReceived();
    server.setDelay("market/MarketPage", 300);
    MarketLogic::marketPage([&] { order.push_back("page A"); });
    // The delay may be lifted only after A has arrived. Lifted sooner, A could be answered without
    // it, and the replies would no longer come back in reverse order.
    ASSERT_TRUE(testing_support::runUntil([&] { return server.received().size() == 1; }, 5.0));
    server.setDelay("market/MarketPage", 0);
    MarketLogic::marketPage([&] { order.push_back("page B"); });
    ASSERT_TRUE(settle());
    // B was sent second but answered first. A single shared continuation slot would have run the
    // wrong callback or lost one.
    EXPECT_EQ(order, (Names{"page B", "page A"}));

    order.clear();
    server.clearReceived();
    server.setDelay("store/StoreBuy", 300);
    ShopLogic::storeBuy(1, 1, [&] { order.push_back("buy 1"); });
    ASSERT_TRUE(testing_support::runUntil([&] { return server.received().size() == 1; }, 5.0));
    server.setDelay("store/StoreBuy", 0);
    // The refusal comes back while the purchase of offer 1 is still waiting. It must neither run
    // nor discard that purchase's continuation, and the overlay must still be gone once both are
    // done.
    ShopLogic::storeBuy(1, 3, [&] { order.push_back("buy 3"); });  // refused: 3 costs more than the cash
    ASSERT_TRUE(settle());
    EXPECT_EQ(order, (Names{"buy 1"}));
    EXPECT_FALSE(overlayShown());
}

// Uses no fixture: the hook must be provided before any server, canvas or request exists.
TEST(MarketProvidedTest, TheMineDataOfAPurchaseIsProvided) {
    EXPECT_TRUE(MarketLogic::takeMineData.provided());
}

}  // namespace
}  // namespace game

// The market's data sets: prices, pass tables and records with their red dots, the newcomer offer,
// the store records, and their loaders and login hand-over steps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameServer.h"
#include "core/foundation/Updater.h"
#include "core/login/GameLogin.h"
#include "market/CashDataSet.h"
#include "market/MarketDataSet.h"
#include "market/PassDataSet.h"
#include "market/ShopDataSet.h"
#include "platform/LogSink.h"
#include "shell/data/ModelControl.h"
#include "support/SampleTables.h"

namespace game {
namespace {

using nlohmann::json;

// Wraps the rows in the two levels the loader reads, the set object and its list. Rows are passed
// through unchecked, so tests can hand in broken ones.
json cashSet(const json& rows) {
    return {{"cash_model_set", {{"cash_model_list", rows}}}};
}
json cashRow(const char* code, int cost) {
    return {{"code", code}, {"cost", cost}};
}

// Sample tables with deliberate overlaps: seasons 1 and 3 share the type "quest", and mission 101
// exists in seasons 1 and 2 with scores 30 and 7, so a lookup by mission alone would be ambiguous.
// Season 3 has no missions.
json passSet() {
    return {{"pass_model_set",
             {{"pass_season_model_list",
               json::array({{{"pass_season_id", 1}, {"type", "quest"}, {"img_url", "q.png"}},
                            {{"pass_season_id", 2}, {"type", "arena"}, {"img_url", "a.png"}},
                            {{"pass_season_id", 3}, {"type", "quest"}, {"img_url", "q3.png"}}})},
              {"pass_contents_model_list", json::array({{{"pass_id", 5}, {"img_url", "g5.png"}},
                                                        {{"pass_id", 6}, {"img_url", "g6.png"}}})},
              {"pass_season_mission_model_list",
               json::array({{{"pass_season_id", 1}, {"mission_id", 101}, {"score", 30}},
                            {{"pass_season_id", 1}, {"mission_id", 102}, {"score", 10}},
                            {{"pass_season_id", 2}, {"mission_id", 101}, {"score", 7}}})}}}};
}

// A player's season record as the server sends it. It carries no type, which has to come from the
// table row with the same id.
json season(int id, bool ready) {
    return {{"pass_season_id", id}, {"is_reward_avail", ready}};
}
// The growth pass counterpart, keyed by pass_id instead of pass_season_id.
json growth(int id, bool ready) {
    return {{"pass_id", id}, {"is_reward_avail", ready}};
}

TEST(CashDataSetTest, PricesAreFoundByCodeMissingOnesAreMinusOneAndAReloadReplacesTheTable) {
    // The row with cost 0 keeps a free item apart from a missing one, which reads as -1.
    ASSERT_TRUE(CashDataSet::initModel(cashSet(json::array(
        {cashRow("REINFORCE_RESET_COST", 100), cashRow("GUILD_WELFARE_RESET", 500), cashRow("FREE", 0)}))));
    // The last two codes show that the match is exact: an empty code finds nothing, and neither
    // does a known code in lower case.
    const struct {
        const char* code;
        int cost;
    } cases[] = {{"REINFORCE_RESET_COST", 100},
                 {"GUILD_WELFARE_RESET", 500},
                 {"FREE", 0},
                 {"ARENA_CASH_START_COST", -1},
                 {"", -1},
                 {"reinforce_reset_cost", -1}};
    for (const auto& c : cases) EXPECT_EQ(CashDataSet::getCashCost(c.code), c.cost) << c.code;

    // The second table has a single row, so a code from the first must now give -1.
    ASSERT_TRUE(CashDataSet::initModel(cashSet(json::array({cashRow("ARENA_CASH_START_COST", 50)}))));
    EXPECT_EQ(CashDataSet::getCashCost("ARENA_CASH_START_COST"), 50);
    EXPECT_EQ(CashDataSet::getCashCost("REINFORCE_RESET_COST"), -1) << "a reload replaces every row";
}

TEST(CashDataSetTest, ARepeatedCodeKeepsTheFirstAndAnAbsentOrBrokenSetKeepsTheTable) {
    platform::LogCapture log;
    // Code A comes with cost 1 and then 2; the lookup must give 1, and the second row is only
    // logged.
    ASSERT_TRUE(
        CashDataSet::initModel(cashSet(json::array({cashRow("A", 1), cashRow("A", 2), cashRow("B", 3)}))));
    EXPECT_EQ(CashDataSet::getCashCost("A"), 1);
    EXPECT_TRUE(log.contains("repeated cash code, first kept\tA"));

    EXPECT_FALSE(CashDataSet::initModel(json{{"other_model_set", json::object()}}));
    EXPECT_TRUE(log.contains("the table set has no object\tcash_model_set"));
    // A valid row for C stands before the broken entry 17. The load is refused as a whole, so C
    // must still read -1 below, and A and B keep their costs.
    EXPECT_FALSE(CashDataSet::initModel(cashSet(json::array({cashRow("C", 4), 17}))));
    // Here the row is an object, but its cost is text, which is refused as well.
    EXPECT_FALSE(CashDataSet::initModel(cashSet(json::array({{{"code", "C"}, {"cost", "many"}}}))));
    EXPECT_EQ(CashDataSet::getCashCost("A"), 1);
    EXPECT_EQ(CashDataSet::getCashCost("B"), 3);
    EXPECT_EQ(CashDataSet::getCashCost("C"), -1);
}

TEST(PassDataSetTest, MissionRowsAreFoundBySeasonAndQuestAndAReloadReplacesThem) {
    ASSERT_TRUE(PassDataSet::initModel(passSet()));
    // Pairs such as 2/102 and 3/101 combine a known season with a mission that exists only under
    // another one, so both parts of the key have to match.
    const struct {
        int season, mission, score;  // score -1: no row
    } cases[] = {{1, 101, 30}, {1, 102, 10}, {2, 101, 7}, {2, 102, -1}, {3, 101, -1}, {1, 999, -1}};
    for (const auto& c : cases) {
        const auto row = PassDataSet::GetSeasonMissionModel(c.season, c.mission);
        if (c.score < 0) {
            EXPECT_FALSE(row) << c.season << "/" << c.mission;
        } else {
            // A fatal check, because the next line reads through the row.
            ASSERT_TRUE(row) << c.season << "/" << c.mission;
            EXPECT_EQ(row->score, c.score);
        }
    }
    // Only the mission list changes. It holds the key 1/101 twice, with scores 5 and 6, and no
    // longer has 1/102.
    json again = passSet();
    again["pass_model_set"]["pass_season_mission_model_list"] =
        json::array({{{"pass_season_id", 1}, {"mission_id", 101}, {"score", 5}},
                     {{"pass_season_id", 1}, {"mission_id", 101}, {"score", 6}}});
    platform::LogCapture log;
    ASSERT_TRUE(PassDataSet::initModel(again));
    EXPECT_EQ(PassDataSet::GetSeasonMissionModel(1, 101)->score, 5) << "first of a repeated row";
    EXPECT_TRUE(log.contains("repeated season mission, first kept\t1\t101"));
    EXPECT_FALSE(PassDataSet::GetSeasonMissionModel(1, 102));

    EXPECT_FALSE(PassDataSet::initModel(json::object()));
    // The bad entry is in the contents list, while the mission list is the sample one with score
    // 30 for 1/101. Reading 5 afterwards shows that a fault in one list keeps the others from
    // being replaced too.
    json broken = passSet();
    broken["pass_model_set"]["pass_contents_model_list"].push_back("x");
    EXPECT_FALSE(PassDataSet::initModel(broken));
    EXPECT_EQ(PassDataSet::GetSeasonMissionModel(1, 101)->score, 5) << "tables kept";
}

// Counts the update events raised by the pass records. The callbacks are registered under this
// fixture's address and a short name and capture the fixture, so TearDown has to remove them with
// the same key, address and name before the object goes away.
class PassRecordsTest : public testing::Test {
  protected:
    void SetUp() override {
        // The tables load before the counters are hooked up, so nothing raised by this load is
        // counted.
        ASSERT_TRUE(PassDataSet::initModel(passSet()));
        Updater::addCallbackNoParam(Updater::CallbackKey::PassContentsUpdate, this, "c",
                                    [this] { ++contentsRaised; });
        Updater::addCallbackNoParam(Updater::CallbackKey::PassSeasonUpdate, this, "s",
                                    [this] { ++seasonsRaised; });
    }
    void TearDown() override {
        Updater::removeCallbackNoParam(Updater::CallbackKey::PassContentsUpdate, this, "c");
        Updater::removeCallbackNoParam(Updater::CallbackKey::PassSeasonUpdate, this, "s");
    }
    // Seasons go in by pointer, which lets a test pass nullptr for an absent member.
    static void seasons(const json& v) { PassDataSet::SetPlayerPassSeason(&v); }
    static void contents(const json& v) { PassDataSet::SetPlayerPassContents(v); }
    // Ids come out in the dictionary's own order; the expected lists are ascending.
    static std::vector<int> seasonIds() {
        std::vector<int> out;
        for (const auto& [id, pps] : PassDataSet::PlayerPassSeasonDic) out.push_back(id);
        return out;
    }
    // Gives the id of the season held for a type, or 0 for none, which no sample season uses. It
    // looks up with find so that asking does not add an entry.
    static int typeId(const char* type) {
        const auto it = PassDataSet::PlayerPassSeasonTypeDic.find(type);
        return it == PassDataSet::PlayerPassSeasonTypeDic.end() ? 0 : it->second->pass_season_id;
    }
    int contentsRaised = 0;
    int seasonsRaised = 0;
};

TEST_F(PassRecordsTest, TheListFormReplacesEverySeasonByIdAndByTypeWithItsTableRow) {
    seasons(json::array({season(1, false), season(2, true)}));
    EXPECT_EQ(seasonIds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(typeId("quest"), 1);
    EXPECT_EQ(typeId("arena"), 2);
    ASSERT_TRUE(PassDataSet::PlayerPassSeasonDic.at(2)->SeasonModel);
    EXPECT_EQ(PassDataSet::PlayerPassSeasonDic.at(2)->SeasonModel->img_url, "a.png");
    // One ready season is enough: season 1 has no reward waiting, season 2 has.
    EXPECT_TRUE(PassDataSet::GetSeasonsReddot());
    // One event for the whole list, not one for each record.
    EXPECT_EQ(seasonsRaised, 1);

    // A repeated id keeps its first record; a record without a table row has no type.
    platform::LogCapture log;
    // Season 3 comes first without and then with a ready reward. If the second record won, the red
    // dot checked below would be on. Season 9 is not in the tables, so it is kept by id with an
    // empty SeasonModel.
    seasons(json::array({season(3, false), season(3, true), season(9, false)}));
    EXPECT_EQ(seasonIds(), (std::vector<int>{3, 9}));
    EXPECT_EQ(typeId("quest"), 3);
    EXPECT_EQ(typeId("arena"), 0) << "replaced wholesale";
    EXPECT_FALSE(PassDataSet::PlayerPassSeasonDic.at(9)->SeasonModel);
    EXPECT_FALSE(PassDataSet::GetSeasonsReddot());
    EXPECT_TRUE(log.contains("repeated season pass, first kept\t3"));
    EXPECT_TRUE(log.contains("season pass without a table row\t9"));
    EXPECT_EQ(seasonsRaised, 2);
}

TEST_F(PassRecordsTest, TheObjectFormAddsOrReplacesOneSeasonByIdAndByTypeAndNoneIsIgnored) {
    seasons(json::array({season(1, false), season(2, false)}));
    // A single object is added to the two seasons already held. Season 1 stays reachable by id,
    // but season 3 is also "quest" and takes over that type.
    seasons(season(3, true));
    EXPECT_EQ(seasonIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(typeId("quest"), 3) << "the newer quest season takes the type";
    EXPECT_EQ(typeId("arena"), 2);
    EXPECT_TRUE(PassDataSet::GetSeasonsReddot());

    seasons(season(3, false));
    EXPECT_FALSE(PassDataSet::GetSeasonsReddot()) << "the record was replaced, its red dot recomputed";
    // One event each for the list, the added season and its replacement.
    EXPECT_EQ(seasonsRaised, 3);

    // None of the next four inputs may change a record or raise an event: a null pointer, a json
    // null, a string, and a list with a bad entry.
    PassDataSet::SetPlayerPassSeason(nullptr);
    seasons(json());
    seasons(json("x"));
    seasons(json::array({season(1, true), 4}));  // a broken list
    EXPECT_EQ(seasonIds(), (std::vector<int>{1, 2, 3}));
    // The broken list began with a ready season 1, so a red dot here would mean that it had been
    // applied in part.
    EXPECT_FALSE(PassDataSet::GetSeasonsReddot());
    EXPECT_EQ(seasonsRaised, 3);
}

TEST_F(PassRecordsTest, GrowthPassesTakeTheirRowsAndTheirRedDotsFollowTheReadyReward) {
    EXPECT_FALSE(PassDataSet::GetContentsReddot());
    // Pass 5 is repeated with a ready reward, but its first record counts, so the red dot comes
    // from pass 6 alone.
    contents(json::array({growth(5, false), growth(6, true), growth(5, true)}));
    ASSERT_EQ(PassDataSet::PlayerPassContentsDic.size(), 2u);
    EXPECT_FALSE(PassDataSet::PlayerPassContentsDic.at(5)->is_reward_avail) << "first of a repeated id";
    EXPECT_EQ(PassDataSet::PlayerPassContentsDic.at(6)->ContentModel->img_url, "g6.png");
    EXPECT_TRUE(PassDataSet::GetContentsReddot());
    EXPECT_EQ(contentsRaised, 1);

    // The red dot is recomputed from the record on demand.
    PassDataSet::PlayerPassContentsDic.at(6)->is_reward_avail = false;
    // The flag is stored, not worked out on each read: after the record is changed directly it
    // stays on until UpdateContentsReddot runs.
    EXPECT_TRUE(PassDataSet::GetContentsReddot());
    PassDataSet::UpdateContentsReddot();
    EXPECT_FALSE(PassDataSet::GetContentsReddot());
    // The list raised the first event and the explicit update the second.
    EXPECT_EQ(contentsRaised, 2);
    PassDataSet::UpdateSeasonsReddot();
    // No season was set in this test, so this single event comes from the update call itself.
    EXPECT_EQ(seasonsRaised, 1);

    // Neither an object nor an empty value is a list, so both leave the two passes in place. The
    // empty array further down is a valid list with no entries and does clear them.
    contents(json::object());
    PassDataSet::SetPlayerPassContents(platform::json::Value());
    EXPECT_EQ(PassDataSet::PlayerPassContentsDic.size(), 2u) << "kept";
    contents(json::array());
    EXPECT_TRUE(PassDataSet::PlayerPassContentsDic.empty());
}

TEST_F(PassRecordsTest, ATableReloadLinksTheRecordsToTheNewRows) {
    seasons(json::array({season(1, false), season(2, false)}));
    contents(json::array({growth(5, false)}));
    // The new tables move season 1 from "quest" to "arena", drop season 2 and give pass 5 another
    // image.
    json again = passSet();
    again["pass_model_set"]["pass_season_model_list"] =
        json::array({{{"pass_season_id", 1}, {"type", "arena"}, {"img_url", "new.png"}}});
    again["pass_model_set"]["pass_contents_model_list"] =
        json::array({{{"pass_id", 5}, {"img_url", "g5new.png"}}});
    // No record is sent again after this load, so the changes checked below come from the reload
    // relinking the ones already held.
    ASSERT_TRUE(PassDataSet::initModel(again));
    EXPECT_EQ(PassDataSet::PlayerPassSeasonDic.at(1)->SeasonModel->img_url, "new.png");
    // The record of season 2 survives without its row; only the link is empty.
    EXPECT_FALSE(PassDataSet::PlayerPassSeasonDic.at(2)->SeasonModel);
    // The type index is rebuilt too: "arena" passes from season 2 to season 1, and "quest" is left
    // with no season.
    EXPECT_EQ(typeId("arena"), 1);
    EXPECT_EQ(typeId("quest"), 0);
    EXPECT_EQ(PassDataSet::PlayerPassContentsDic.at(5)->ContentModel->img_url, "g5new.png");
}

TEST(MarketDataSetTest, TheNewcomerOfferIsKeptUntilAReplyWithoutOneClearsIt) {
    const json offer = {{"product_id", 901}};
    MarketDataSet::setNewbieProductView(offer);
    ASSERT_TRUE(MarketDataSet::newbiePackageView);
    EXPECT_EQ((*MarketDataSet::newbiePackageView)["product_id"], 901);
    const json none;
    const json text = "offer";
    // Three ways of having no offer: an empty Value, made where the pointer is null, a json null
    // and a plain string. The cast gives the braced list a single element type.
    for (const json* v : {static_cast<const json*>(nullptr), &none, &text}) {
        // The offer is set again on each pass; otherwise only the first case would have anything
        // to clear.
        MarketDataSet::setNewbieProductView(offer);
        MarketDataSet::setNewbieProductView(v ? platform::json::Value(*v) : platform::json::Value());
        EXPECT_FALSE(MarketDataSet::newbiePackageView);
    }
}

TEST(MarketDataSetTest, ThePageKeepsEachOfItsArraysByKeyAndTheStubLoadersReadNothing) {
    // Of the four members only the two arrays are kept, the empty one included. The number and the
    // object are dropped, so the size is 2.
    MarketDataSet::setMarketProductLists(
        json{{"mileage", 3}, {"a_list", json::array({1, 2})}, {"b_list", json::array()}, {"c", {{"x", 1}}}});
    ASSERT_EQ(MarketDataSet::marketProductLists.size(), 2u);
    EXPECT_EQ(*MarketDataSet::getProductList("a_list"), json::array({1, 2}));
    EXPECT_FALSE(MarketDataSet::getProductList("c"));
    MarketDataSet::setMarketProductLists(json{{"z_list", json::array({3})}});
    EXPECT_FALSE(MarketDataSet::getProductList("a_list")) << "replaced";
    // These two loaders accept what they are given, even an object without its set, where the
    // cash, pass and shop loaders return false.
    EXPECT_TRUE(MarketDataSet::initModel(json{{"market_model_set", {{"x", 1}}}}));
    EXPECT_TRUE(RandomBoxDataSet::initModel(json::object()));
    // The product lists come from the page, so the loader calls above leave them alone.
    EXPECT_EQ(*MarketDataSet::getProductList("z_list"), json::array({3}));
}

// Read in place, a repeated key counts by its last value, as in a tree of the same text.
TEST(MarketDataSetTest, APageReadInPlaceKeepsTheArraysATreeOfTheSameTextKeeps) {
    // a_list appears twice and counts as [2,3]. c_list is first an array and then a string, so its
    // last value rules it out. With the empty d_list that leaves two lists.
    const std::string text =
        R"({"a_list":[1],"b":{"x":1},"a_list":[2,3],"c_list":[4],"c_list":"no","d_list":[]})";
    const testing_support::BothWays page(text);
    ASSERT_TRUE(page.ok());
    // The same checks run for each way of reading the text. A failed ASSERT leaves only the
    // lambda, so the other way is still tried.
    page.eachWay([](const platform::json::Value& view) {
        MarketDataSet::setMarketProductLists(view);
        ASSERT_EQ(MarketDataSet::marketProductLists.size(), 2u);
        EXPECT_EQ(*MarketDataSet::getProductList("a_list"), json::array({2, 3}));
        EXPECT_EQ(*MarketDataSet::getProductList("d_list"), json::array());
        EXPECT_FALSE(MarketDataSet::getProductList("c_list"));
    });
}

TEST(ShopDataSetTest, AStoreRecordIsKeptUnderItsCategoryWithItsOffersInOrder) {
    // The ids arrive as 3, 1, 3: sorting would put 1 first, and the repeated 3 is an Armor offer
    // that must not replace the Weapon.
    const json equipment = {
        {"player_shop",
         {{"product_list", json::array({{{"id", 3}, {"equipment_type", "Weapon"}, {"is_buy", false}},
                                        {{"id", 1}, {"equipment_type", "Helmet"}, {"is_buy", true}},
                                        {{"id", 3}, {"equipment_type", "Armor"}, {"is_buy", true}}})},
          {"ticket_count", 4},
          {"refresh_count", 2}}}};
    platform::LogCapture log;
    ShopDataSet::setPlayerShop(ShopDataSet::kEquipmentStore, equipment);
    // Read back with the literal key, which ties the constant used above to the member name in the
    // login reply.
    const auto shop = ShopDataSet::getPlayerShop("equipment_store_data");
    ASSERT_TRUE(shop);
    ASSERT_EQ(shop->product_list.size(), 2u);
    EXPECT_EQ(shop->product_list[0]->id, 3);
    EXPECT_EQ(shop->product_list[0]->equipment_type, "Weapon");
    EXPECT_FALSE(shop->product_list[0]->is_buy);
    EXPECT_EQ(shop->product_list[1]->id, 1);
    EXPECT_TRUE(shop->product_list[1]->is_buy);
    EXPECT_EQ(shop->ticket_count, 4);
    EXPECT_EQ(shop->refresh_count, 2);
    EXPECT_TRUE(log.contains("repeated store offer, first kept\t3"));
    // Each category has its own record, so filling one store leaves another without any.
    EXPECT_FALSE(ShopDataSet::getPlayerShop(ShopDataSet::kHonorStore));

    // Without a readable record the store is kept.
    ShopDataSet::setPlayerShop(ShopDataSet::kEquipmentStore, json::object());
    // A ticket_count that is text makes the whole record unreadable.
    ShopDataSet::setPlayerShop(ShopDataSet::kEquipmentStore, json{{"player_shop", {{"ticket_count", "x"}}}});
    // Compared with the result fetched earlier, so a fresh record from either call above would
    // show.
    EXPECT_EQ(ShopDataSet::getPlayerShop(ShopDataSet::kEquipmentStore), shop);

    EXPECT_TRUE(
        ShopDataSet::initModel(json{{"shop_model_set", {{"equipment_store_model_list", json::array()}}}}));
    // An object without the set is refused, and the set loaded just before stays.
    EXPECT_FALSE(ShopDataSet::initModel(json::object()));
    EXPECT_TRUE(ShopDataSet::shopModelSet.contains("equipment_store_model_list"));
}

// The login reply hands its pass, offer and store members to these data sets.
TEST(MarketLoginTest, TheLoginStepsFillThePassesTheOfferAndTheThreeStores) {
    // Loaded before the login because the season record finds its type, "quest", through its table
    // row.
    ASSERT_TRUE(PassDataSet::initModel(passSet()));
    // Ticket counts 1, 2 and 3 differ, so a record stored under the wrong category would show in
    // the checks below.
    auto shop = [](int ticket) {
        return json{{"player_shop", {{"product_list", json::array()}, {"ticket_count", ticket}}}};
    };
    // The stores sit inside game_data, while the passes and the offer are beside it, directly
    // under login_data.
    const json reply = {{"login_data",
                         {{"game_data",
                           {{"player", {{"id", 1}, {"name", "A"}}},
                            {"equipment_store_data", shop(1)},
                            {"honor_store_data", shop(2)},
                            {"treasure_store_data", shop(3)}}},
                          {"player_pass_contents", json::array({growth(5, true)})},
                          {"player_pass_season", json::array({season(1, false)})},
                          {"market_product_view", {{"product_id", 901}}}}}};
    GameLogin::gameLoginLoaded(reply);
    // None of these steps may be listed among the unhandled ones, with one entry for each store
    // category.
    for (const char* step :
         {"PassDataSet.SetPlayerPassContents", "PassDataSet.SetPlayerPassSeason",
          "MarketDataSet.setNewbieProductView", "ShopDataSet.setPlayerShop[equipment_store_data]",
          "ShopDataSet.setPlayerShop[honor_store_data]", "ShopDataSet.setPlayerShop[treasure_store_data]"})
        EXPECT_FALSE(GameLogin::unhandled.contains(step)) << step;
    EXPECT_TRUE(PassDataSet::GetContentsReddot());
    EXPECT_EQ(PassDataSet::PlayerPassSeasonTypeDic.at("quest")->pass_season_id, 1);
    ASSERT_TRUE(MarketDataSet::newbiePackageView);
    EXPECT_EQ(ShopDataSet::getPlayerShop(ShopDataSet::kEquipmentStore)->ticket_count, 1);
    EXPECT_EQ(ShopDataSet::getPlayerShop(ShopDataSet::kHonorStore)->ticket_count, 2);
    EXPECT_EQ(ShopDataSet::getPlayerShop(ShopDataSet::kTreasureStore)->ticket_count, 3);

    // A second login with only a player in it. An absent member is treated in two ways: the offer
    // is cleared, while passes and stores keep what the first login gave.
    GameLogin::gameLoginLoaded(json{{"login_data", {{"game_data", {{"player", {{"id", 1}}}}}}}});
    EXPECT_FALSE(MarketDataSet::newbiePackageView) << "no market_product_view clears the offer";
    EXPECT_TRUE(PassDataSet::GetContentsReddot()) << "absent pass members keep the records";
    EXPECT_EQ(ShopDataSet::getPlayerShop(ShopDataSet::kHonorStore)->ticket_count, 2);
}

// The five table sets of this content have their loaders, and the sample server's sets load.
TEST(MarketLoginTest, TheServerTableSetsLoadThroughTheirRegisteredLoaders) {
    // Lookups use at(), which throws for a set without a loader instead of adding an empty entry;
    // the ASSERT then checks that the loader can be called.
    auto& loaders = ModelControl::modelInitializer();
    for (const char* set : {"market", "random_box", "shop", "cash", "pass"}) {
        // Names the set in any failure message of this pass through the loop.
        SCOPED_TRACE(set);
        ASSERT_TRUE(loaders.at(set));
        const auto text =
            server::readFile(server::GameServer::defaultDataDir() + "/model/tables/" + set + ".json");
        ASSERT_TRUE(text);
        EXPECT_TRUE(loaders.at(set)(json::parse(*text)));
    }
    // These values come from the server's table files, which have now replaced whatever sample
    // rows earlier tests loaded.
    EXPECT_EQ(CashDataSet::getCashCost("REINFORCE_RESET_COST"), 100);
    EXPECT_EQ(CashDataSet::getCashCost("DISPATCH_REFRESH_COST"), 100);
    EXPECT_EQ(CashDataSet::getCashCost("NO_SUCH_COST"), -1);
    EXPECT_EQ(PassDataSet::getPassSeasonModel(1)->Type, "quest");
    // Season and mission are looked up together here as well, now in the server's own pass table.
    EXPECT_EQ(PassDataSet::GetSeasonMissionModel(1, 101)->score, 30);
}

}  // namespace
}  // namespace game

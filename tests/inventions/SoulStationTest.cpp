// The soul station: its records and storage, the three requests against the local server's per-run shops,
// and the popup pressed through the UI tree (tabs, the refresh cycle on the fixed step, refreshes, purchases
// and their refusals, results, faults).
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/config/Setting.h"
#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "core/platform/PluginControl.h"
#include "core/time/TickGenerator.h"
#include "GameServer.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionLogic.h"
#include "inventions/soulstation/ChangeSoulState.h"
#include "inventions/soulstation/ShardShopState.h"
#include "inventions/soulstation/SoulStationInventionState.h"
#include "inventions/soulstation/SoulStationPopup.h"
#include "market/CashDataSet.h"
#include "platform/Analytics.h"
#include "platform/Clock.h"
#include "platform/LogSink.h"
#include "player/PlayerDataSet.h"
#include "recruit/GuardianTicketUI.h"
#include "shell/locale/Locale.h"
#include "shell/ui/CommLoading.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/ServerFaults.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::clickToggle;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;
using Type = UI::Type;
using Names = std::vector<std::string>;

// Both the client's clock and the server's clock are pinned to this instant in SetUp. Records in
// the tests give their refresh_update_at as an offset from it, so a countdown text such as
// 00:00:03 can be checked exactly.
constexpr int64_t kShopNow = 1'800'000'000;
// The action names serve three purposes: finding the requests the server received, giving an
// action a canned reply, and making it fail.
constexpr const char* kShopPage = "invention/InventionShopPage";
constexpr const char* kShopBuy = "invention/InventionShopBuy";
constexpr const char* kShopRefresh = "invention/InventionShopRefresh";
// Ends in a slash, so a child path is appended directly. The close icon and the tutorial highlight
// lie outside this frame and are addressed from PopUP/ instead.
const std::string kShopFrame = "PopUP/frame/";

// Slots count from 0 while product idx values count from 1, so slot 2 holds the product with idx
// 3. The first slot has no number in its name: 0 gives "Grid/SoulShopSlot" and 3 gives
// "Grid/SoulShopSlot (3)".
std::string shopSlot(int n) {
    return kShopFrame + (n == 0 ? std::string("Grid/SoulShopSlot") : "Grid/SoulShopSlot (" + std::to_string(n) + ")");
}

// The exchanges value goes out as "count", the number behind the "Today 10/10" text of the
// exchange. It is a separate number from refresh_count, which holds the free refreshes left.
json shopRecord(const char* type, int count, int64_t updateAt, int exchanges = 10) {
    return {{"type", type}, {"refresh_count", count}, {"refresh_update_at", updateAt}, {"count", exchanges}};
}

// Must be called with n of at most 6, the length of the name table. Only the sixth entry is marked
// as bought, so a shorter list holds nothing but products on sale.
json exchangeList(int n) {
    const char* names[] = {"Sasquatch", "Fatality", "Mars", "Goblet", "Thorn", "Quill"};
    json list = json::array();
    for (int i = 0; i < n; ++i) list.push_back({{"idx", i + 1}, {"guardian_type", names[i]}, {"is_purchased", i == 5}});
    return list;
}

// max_count is fixed at 1 whatever is passed as left. The sold flag and left are independent, so a
// product may have nothing left without being marked as bought.
json shardItem(int idx, json reward, int left, const char* costType, int cost, bool sold = false) {
    return {{"idx", idx},           {"product_info", std::move(reward)}, {"left_count", left}, {"max_count", 1},
            {"cost_type", costType}, {"cost", cost},                     {"is_purchased", sold}};
}

json inventionItem(int idx, int id, bool sold = false, const char* costType = "material", int cost = 100) {
    return {{"idx", idx}, {"invention_id", id}, {"cost_type", costType}, {"cost", cost}, {"is_purchased", sold}};
}

// Each test gets a local server, the opened screens and the login data's player, with both clocks
// stopped at kShopNow. Time moves on only through passSeconds, which keeps the two clocks equal.
class SoulStationTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        // The client counts down against the platform clock and the server stamps its records by
        // its own. They have to start equal, or a server record's next refresh would not lie at
        // the expected distance from the client's time.
        platform::Clock::setFixed(kShopNow);
        server::setFixedNowSeconds(kShopNow);
        // Sixty frames make one second at this step, so a run of frames produces a predictable
        // number of ticks however fast the machine is.
        platform::FrameLoop::setFixedStep(1.0 / 60);
        // An ASSERT inside a helper returns only from that helper. The wrapper passes a fatal
        // failure on, so SetUp stops here and does not go on without screens.
        ASSERT_NO_FATAL_FAILURE(openScreens());
        TickGenerator::init(tickHost);
        // Set explicitly so that amounts read "5,000" in the assertions whatever the culture of
        // the machine is.
        Setting::cultureInfo.groupSeparator = ',';
        CommUi::toast = [](const std::string&) {};
        // The object is kept in a member so that the component handed to PluginControl still
        // exists after SetUp has returned.
        trackingObject = platform::GameObject::create("StartMain");
        PluginControl::init(trackingObject->addComponent<platform::Component>());
        // Waits until the analytics calls started so far have their answers, so that none of them
        // arrives in the middle of a test.
        ASSERT_TRUE(platform::FrameLoop::runUntil([] { return platform::Analytics::pendingAnswers() == 0; }, 20));
        const std::string data = server.server().dataDir();
        // The player, guardians and inventions come from the same login file in the server's data
        // directory. The starting amounts the tests count from (5,000 material, 300 shards, 3,000
        // diamonds) are therefore those of this file.
        const json game = json::parse(*server::readFile(data + "/auth/Login.json"))["login_data"]["game_data"];
        PlayerDataSet::setPlayer(game["player"]);
        GuardianDataSet::setGuardianList(game["guardian_data"]["guardian_list"], false);
        ASSERT_TRUE(InventionDataSet::initModel(json::parse(*server::readFile(data + "/model/tables/invention.json"))));
        // The cash table supplies the price of a paid refresh. The test that resets it shows that
        // no paid refresh can be asked for without it.
        ASSERT_TRUE(CashDataSet::initModel(json::parse(*server::readFile(data + "/model/tables/cash.json"))));
        InventionDataSet::setInventionData(game["invention_data"]);
        // Short texts take the place of the catalogue entries, so the assertions do not depend on
        // its wording. The placeholders stay in, which lets a test check the numbers too:
        // "Refreshes {0}/{1}" with 1 and 3 becomes "Refreshes 1/3".
        for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>>{
                 {"SOULSTATION_REFRESH_TIME", "Refreshes {0}/{1}"},
                 {"SOULSTATION_DISASSEMBLE", "Exchange"},
                 {"SOULSTATION_BUY_ITEM", "Buy"},
                 {"SOULSTATION_ALREADY_BUY", "Sold out"},
                 {"SOULSTATION_DISASSEMBLE_LIMIT", "Today {0}/{1}"},
                 {"SOULSTATION_SHARD_LIMIT", "Left {0}/{1}"},
                 {"SOULSTATION_CASH_REFRESH", "Refresh the shop with diamonds?"},
                 {"SOULSTATION_DISASSEMBLE_QUESTION", "Exchange this guardian's soul stones for shards?"},
                 {"SOULSTATION_SHARD_BUY_QUESTION", "Buy {0}?"},
                 {"SOULSTATION_EXPLAIN_1", "one"},
                 {"SOULSTATION_EXPLAIN_2", "two"},
                 {"SOULSTATION_EXPLAIN_3", "three"},
                 {"SOULSTATION_EXPLAIN_4", "four"},
                 {"SOULSTATION_EXPLAIN_5", "five"},
                 {"SOULSTATION_EXPLAIN_6", "six"},
                 {"SOULSTATION_EXPLAIN_7", "seven"},
                 {"INVENTION_SHOP_ASK_REFRESH", "Lose the grade-6 invention?"},
                 {"MAX_ENG", "MAX"},
                 {"SERVER_not_enough_shard", "Not enough shards."},
                 {"SERVER_not_enough_cash", "Not enough diamonds."},
                 {"SERVER_not_enough_material", "Not enough material."},
                 {"DIALOG_NOT_ENOUGH_DIAMOND", "Not enough diamonds. Go to the shop?"},
                 {"INVENTION_5", "Gear Five"},
                 {"INVENTION_7", "Lens Seven"},
             })
            Locale::codeDict[key] = text;
        ASSERT_TRUE(settle());
    }
    // The pinned clocks are global state and would otherwise carry this fixture's time into the
    // tests that run after it.
    void TearDown() override {
        server::setFixedNowSeconds(0);
        platform::Clock::reset();
    }

    // Can also be used after the popup has been closed: the object outlives the closing, and a
    // test reads currentState from it then.
    static SoulStationPopup* popup() { return testing_support::screenAs<SoulStationPopup>(Type::soul_station); }
    static platform::GameObject* view() { return screenView(Type::soul_station); }
    // The popup appears only once the page reply has arrived, which is why the request is settled
    // before the screen is checked. A test that expects the page to fail calls
    // SoulStationPopup::open itself.
    void open() {
        SoulStationPopup::open();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::soul_station));
    }
    // A page of the given records and lists, answered instead of the server's own.
    void openWith(const json& page) {
        // The canned page changes only what the client believes. The server keeps its own record
        // of this run, so a later purchase or refresh is answered from that record and can return
        // counts that do not follow from the page.
        server.setReply(kShopPage, {{"invention_shop_page_response", page}});
        open();
        server.clearReply(kShopPage);
    }
    // The three shop records vary by test while the lists stay fixed: six exchanges with the last
    // one sold, a ticket for 100 shards, a material pack for 300 diamonds with none left, and two
    // inventions of which the second is sold.
    static json page(json exchangeShop, json shardShop, json materialShop) {
        return {{"disassemble_shop", std::move(exchangeShop)},
                {"shard_shop", std::move(shardShop)},
                {"material_shop", std::move(materialShop)},
                {"disassemble_list", exchangeList(6)},
                {"shard_list",
                 {shardItem(1, {{"reward_type", "five_star_recruit"}, {"count", 1}, {"piece_id", 0}}, 1, "shard", 100),
                  shardItem(2, {{"reward_type", "material"}, {"count", 500}, {"piece_id", 0}}, 0, "cash", 300)}},
                {"material_list", {inventionItem(1, 9), inventionItem(2, 5, true)}}};
    }
    static std::string slotText(int n, const std::string& part) { return textOf(view(), shopSlot(n) + "/" + part); }
    bool tab(const char* name) { return clickToggle(view(), kShopFrame + "Tab/Tab_menu/" + name); }
    // Reads from the latest request of the action, with every value as a string, so a flag reads
    // "True" or "False". The two placeholder results tell a request that was never sent from one
    // that lacks the field.
    std::string field(const char* action, const char* name) const {
        auto all = server.receivedFor(action);
        if (all.empty()) return "(none)";
        for (const auto& [k, v] : all.back().fields)
            if (k == name) return v;
        return "(missing)";
    }
    // The plain question and the question with a price use the same button paths, so the caller
    // names the popup it expects to answer.
    static bool yes(Type t) { return press(screenView(t), "PopUp/btn/btn_yes"); }
    static bool no(Type t) { return press(screenView(t), "PopUp/btn/btn_no"); }
    static std::string refreshCount() { return textOf(view(), kShopFrame + "Refresh/Text_Renew"); }
    static std::string refreshTime() { return textOf(view(), kShopFrame + "Refresh/Text_Time"); }
    // Moves the clocks on, then steps a second of frames so that one tick runs.
    void passSeconds(int64_t seconds) {
        // The platform clock takes a difference and the server an absolute time, so the running
        // total is kept here. The condition never holds, so the frames run for the full second. A
        // jump of any length is thus seen by a single tick, as after a device has slept.
        now += seconds;
        platform::Clock::advance(static_cast<double>(seconds));
        server::setFixedNowSeconds(now);
        testing_support::runUntil([] { return false; }, 1.0);
    }
    // Keeps the events in the order they were recorded and drops those of other features, so a
    // test can compare the whole sequence at once.
    static Names shopEvents() {
        Names out;
        for (const auto& e : platform::Analytics::events())
            if (e.name.starts_with("island_store")) out.push_back(e.name);
        return out;
    }

    int64_t now = kShopNow;
    platform::RoutineHost tickHost;
    std::shared_ptr<platform::GameObject> trackingObject;
};

// ---- records and storage

TEST_F(SoulStationTest, RecordsAreFiledByTheirOwnTypeAndAnUnknownTypeIsNotStored) {
    // The capture has to exist before the call, since the message about the unknown shop is logged
    // while the page is being stored.
    platform::LogCapture log;
    // The keys and the types disagree on purpose. The record under disassemble_shop says "shard",
    // the one under shard_shop has no type, and the one under material_shop names an unknown shop.
    // Filing by key would put count 2 under the exchange; filing by type puts it under shard and
    // count 1 under the exchange.
    InventionDataSet::afterShopPage(json{{"disassemble_shop", shopRecord("shard", 2, 50)},
                                     {"shard_shop", {{"refresh_count", 1}}},
                                     {"material_shop", shopRecord("bazaar", 3, 70)},
                                     {"disassemble_list", exchangeList(2)},
                                     {"shard_list", {shardItem(4, {{"reward_type", "material"}, {"count", 500}, {"piece_id", 0}}, 2, "cash", 30)}},
                                     {"material_list", {inventionItem(7, 11)}}});
    ASSERT_TRUE(InventionDataSet::getPlayerInventionShop(ShopType::shard));
    EXPECT_EQ(InventionDataSet::getPlayerInventionShop(ShopType::shard)->refresh_count, 2) << "filed by its own type";
    ASSERT_TRUE(InventionDataSet::getPlayerInventionShop(ShopType::disassemble)) << "no type reads as disassemble";
    EXPECT_EQ(InventionDataSet::getPlayerInventionShop(ShopType::disassemble)->refresh_count, 1);
    // This also relies on the login data bringing no record for the material shop, since SetUp has
    // stored that data already.
    EXPECT_FALSE(InventionDataSet::getPlayerInventionShop(ShopType::material));
    EXPECT_TRUE(log.contains("names no shop"));
    ASSERT_EQ(InventionDataSet::shopDisassembleProductList.size(), 2u);
    EXPECT_EQ(InventionDataSet::shopDisassembleProductList[1]->guardian_type, "Fatality");
    ASSERT_EQ(InventionDataSet::shopShardProductList.size(), 1u);
    const auto& shard = *InventionDataSet::shopShardProductList[0];
    ASSERT_TRUE(shard.product_info);
    EXPECT_EQ(shard.product_info->reward_type, RewardType::material);
    EXPECT_EQ(shard.product_info->count, 500);
    EXPECT_EQ(shard.cost_type, "cash");
    EXPECT_EQ(shard.left_count, 2);
    EXPECT_EQ(InventionDataSet::shopInventionProductList[0]->invention_id, 11);

    // A refresh reply without lists keeps them; its record replaces only its own shop's.
    InventionDataSet::afterShopRefresh(json{{"player_invention_shop", shopRecord("shard", 0, 90)}});
    EXPECT_EQ(InventionDataSet::getPlayerInventionShop(ShopType::shard)->refresh_update_at, 90);
    EXPECT_EQ(InventionDataSet::getPlayerInventionShop(ShopType::disassemble)->refresh_count, 1);
    EXPECT_EQ(InventionDataSet::shopDisassembleProductList.size(), 2u);
    EXPECT_EQ(InventionDataSet::shopShardProductList.size(), 1u);
}

TEST_F(SoulStationTest, APurchaseKeepsItsGuardianAsItStoodBeforeTheGrant) {
    // The test needs a guardian the login data does not count as owned, otherwise the records
    // before and after the grant could not be told apart.
    ASSERT_FALSE(GuardianDataSet::getGuardian("Wisp")->is_has_ally);
    json wisp = {{"guardian_type", "Wisp"}, {"is_has_ally", true}, {"grade", 5}};
    // The reward names the guardian, and the reward result carries the same guardian as owned. The
    // handler has to take the stored record first and apply the result afterwards. In the other
    // order a newly won guardian would look as if it had been owned all along.
    InventionDataSet::afterShopBuy(json{{"player", {{"id", 1001}, {"cash", 2700}}},
                                    {"player_invention", {{"material", 5000}, {"shard", 200}}},
                                    {"player_invention_shop", shopRecord("shard", 3, 0)},
                                    {"reward", {{"reward_type", "five_star_recruit"}, {"count", 1}, {"piece_id", 0}, {"guardian_type", "Wisp"}}},
                                    {"reward_result", {{"guardian_list", {wisp}}}}});
    ASSERT_TRUE(InventionDataSet::buyGuardian);
    EXPECT_EQ(InventionDataSet::buyGuardian->guardian_type, "Wisp");
    EXPECT_FALSE(InventionDataSet::buyGuardian->is_has_ally) << "the record before the grant";
    EXPECT_TRUE(GuardianDataSet::getGuardian("Wisp")->is_has_ally) << "the grant applied";
    EXPECT_EQ(InventionDataSet::buyReward->reward_type, RewardType::five_star_recruit);
    EXPECT_EQ(PlayerDataSet::player->cash, 2700);
    EXPECT_EQ(InventionDataSet::getPlayerInvention()->shard, 200);

    // An exchange: no guardian in the result, the exchanged guardian's record stored.
    InventionDataSet::afterShopBuy(json{{"reward", {{"reward_type", "shard"}, {"count", 5}, {"piece_id", 0}}},
                                    {"reward_result", json::object()},
                                    {"guardian", {{"guardian_type", "Mars"}, {"is_has_ally", true}, {"soul_stone", 2}}}});
    EXPECT_FALSE(InventionDataSet::buyGuardian);
    EXPECT_EQ(GuardianDataSet::getGuardian("Mars")->soul_stone, 2);
}

// ---- requests against the local server

TEST_F(SoulStationTest, PageBuyAndRefreshSendTheirFieldsAndApplyTheServersReplies) {
    // Counts the continuations over the whole test, so each expected value is the number of
    // requests with a callback that have succeeded so far.
    int ran = 0;
    InventionLogic::shopPage([&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    for (ShopType t : {ShopType::disassemble, ShopType::shard, ShopType::material}) {
        ASSERT_TRUE(InventionDataSet::getPlayerInventionShop(t));
        EXPECT_EQ(InventionDataSet::getPlayerInventionShop(t)->refresh_count, 3);
    }
    EXPECT_EQ(InventionDataSet::getPlayerInventionShop(ShopType::disassemble)->count, 10);
    EXPECT_EQ(InventionDataSet::shopDisassembleProductList.size(), 6u);
    EXPECT_EQ(InventionDataSet::shopShardProductList.size(), 6u);
    ASSERT_EQ(InventionDataSet::shopInventionProductList.size(), 6u);
    EXPECT_TRUE(InventionDataSet::shopInventionProductList[5]->is_purchased);
    EXPECT_EQ(InventionDataSet::shopInventionProductList[0]->invention_id, 11);

    // The name and the stone count are copied out before the purchase, because the reply updates
    // the guardian's record and marks the product as bought.
    const std::string guardian = InventionDataSet::shopDisassembleProductList[0]->guardian_type;
    const int stones = GuardianDataSet::getGuardian(guardian)->soul_stone;
    InventionLogic::shopBuy("disassemble", InventionDataSet::shopDisassembleProductList[0]->idx, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(field(kShopBuy, "type"), "disassemble");
    EXPECT_EQ(field(kShopBuy, "idx"), "1");
    // The exchange trades 10 soul stones for 5 shards, so 300 becomes 305. It also uses up one of
    // the day's ten exchanges.
    EXPECT_EQ(InventionDataSet::getPlayerInvention()->shard, 305);
    EXPECT_EQ(InventionDataSet::getPlayerInventionShop(ShopType::disassemble)->count, 9);
    EXPECT_TRUE(InventionDataSet::shopDisassembleProductList[0]->is_purchased);
    EXPECT_EQ(GuardianDataSet::getGuardian(guardian)->soul_stone, stones - 10);
    EXPECT_EQ(InventionDataSet::buyReward->reward_type, RewardType::shard);
    EXPECT_EQ(InventionDataSet::buyReward->count, 5);

    // A free refresh takes the count from 3 to 2. The shop was full and had no refresh pending, so
    // its next one is counted from now: 7200 seconds for this shop, against 3600 for the exchange.
    InventionLogic::shopRefresh("material", false, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 3);
    EXPECT_EQ(field(kShopRefresh, "type"), "material");
    EXPECT_EQ(field(kShopRefresh, "is_cash"), "False");
    const auto material = InventionDataSet::getPlayerInventionShop(ShopType::material);
    EXPECT_EQ(material->refresh_count, 2);
    EXPECT_EQ(material->refresh_update_at, kShopNow + 7200);
    EXPECT_EQ(InventionDataSet::shopInventionProductList[0]->invention_id, 12) << "the stock moved on";
    // The refresh adds no event of its own to the island_store ones. Only the page and the
    // purchase do.
    EXPECT_EQ(shopEvents(), (Names{"island_store_enter", "island_store_purchase"}));

    // Paid: the refresh price is charged.
    InventionLogic::shopRefresh("shard", true, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(PlayerDataSet::player->cash, 2960);
    EXPECT_EQ(InventionDataSet::getPlayerInventionShop(ShopType::shard)->refresh_count, 3);
}

TEST_F(SoulStationTest, TheServerRefusesWhatThePlayerCannotDo) {
    InventionLogic::shopPage(nullptr);
    ASSERT_TRUE(settle());
    // Each request is well formed on the client's side and only the server turns it down. Product
    // 6 is the exchange the server lists as already bought.
    const struct {
        const char* name;
        const char* action;
        std::function<void(InventionLogic::Callback)> send;
    } refusals[] = {
        {"sold out", kShopBuy, [](auto cb) { InventionLogic::shopBuy("disassemble", 6, cb); }},
        {"no such product", kShopBuy, [](auto cb) { InventionLogic::shopBuy("shard", 77, cb); }},
        {"unknown shop", kShopBuy, [](auto cb) { InventionLogic::shopBuy("bazaar", 1, cb); }},
        {"unknown refresh shop", kShopRefresh, [](auto cb) { InventionLogic::shopRefresh("bazaar", false, cb); }},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        // The received count has to grow by one. Otherwise a request the client had held back
        // would look just like one the server refused.
        const size_t before = server.receivedFor(r.action).size();
        int ran = 0;
        r.send([&] { ++ran; });
        ASSERT_TRUE(settle());
        EXPECT_EQ(server.receivedFor(r.action).size(), before + 1);
        EXPECT_EQ(ran, 0);
    }
    // A product of one purchase is bought once; the free refreshes run out, then only a paid one passes.
    int ran = 0;
    // The first purchase uses up the only one allowed, so the second gets no continuation and ran
    // stays at 1.
    InventionLogic::shopBuy("shard", 1, [&] { ++ran; });
    ASSERT_TRUE(settle());
    InventionLogic::shopBuy("shard", 1, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    // Four attempts meet three free refreshes. The first three raise ran from 1 to 4 and the
    // fourth is refused, which leaves the count at 0.
    for (int n = 0; n < 4; ++n) {
        InventionLogic::shopRefresh("disassemble", false, [&] { ++ran; });
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(ran, 4) << "three free refreshes";
    EXPECT_EQ(InventionDataSet::getPlayerInventionShop(ShopType::disassemble)->refresh_count, 0);
    // Moving the server's clock by 3600 seconds gives the exchange one refresh back, which the
    // next request uses at once.
    passSeconds(3600);
    InventionLogic::shopRefresh("disassemble", false, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 5) << "one came back after refresh_tick";
}

TEST_F(SoulStationTest, FaultsRunNoContinuationAndChangeNothing) {
    // A good page comes first, so that there are stored records and lists which a failing reply
    // could damage.
    InventionLogic::shopPage(nullptr);
    ASSERT_TRUE(settle());
    const struct {
        const char* action;
        std::function<void(InventionLogic::Callback)> send;
    } requests[] = {
        {kShopPage, [](auto cb) { InventionLogic::shopPage(cb); }},
        {kShopBuy, [](auto cb) { InventionLogic::shopBuy("disassemble", 1, cb); }},
        {kShopRefresh, [](auto cb) { InventionLogic::shopRefresh("shard", false, cb); }},
    };
    // This is a pointer to the stored record, so the comparison below asks for the same object. A
    // fresh record with equal values would fail it. The list is copied, so it keeps its elements
    // even if the stored list is replaced.
    const auto record = InventionDataSet::getPlayerInventionShop(ShopType::disassemble);
    const auto list = InventionDataSet::shopDisassembleProductList;
    for (const auto& r : requests) {
        for (const auto& fault : testing_support::serverFaults()) {
            SCOPED_TRACE(std::string(r.action) + " " + fault.name);
            // Every fault is tried on every request and cleared at the end of its round, so a
            // failure is traced to one pair by the SCOPED_TRACE text.
            fault.set(server, r.action);
            int ran = 0;
            r.send([&] { ++ran; });
            ASSERT_TRUE(settle());
            EXPECT_EQ(ran, 0);
            EXPECT_EQ(InventionDataSet::getPlayerInventionShop(ShopType::disassemble), record);
            EXPECT_EQ(InventionDataSet::shopDisassembleProductList, list);
            // No purchase succeeds anywhere in this test, so a reward here could only come from a
            // faulty reply that had been partly applied.
            EXPECT_FALSE(InventionDataSet::buyReward);
            EXPECT_FALSE(UIManager::commLoading()->gameObject()->activeSelf()) << "the spinner ended";
            server.clearReply(r.action);
        }
    }
}

// ---- the popup

TEST_F(SoulStationTest, OpensOnTheExchangeAndEachTabFillsTheSameSlots) {
    open();
    EXPECT_EQ(popup()->currentState, ShopType::disassemble);
    EXPECT_EQ(textOf(view(), kShopFrame + "ResourceBar_Grid/MicroChip/Text"), "5,000");
    EXPECT_EQ(textOf(view(), kShopFrame + "ResourceBar_Grid/Flake/Text"), "300");
    EXPECT_EQ(textOf(view(), kShopFrame + "ResourceBar_Grid/Diamond/Text"), "3,000");
    // The third line of the exchange's description is wrapped in a colour tag, so the tag is part
    // of the expected text.
    EXPECT_EQ(textOf(view(), kShopFrame + "Desc_text"), "one\ntwo\n<color=#FD7474>three</color>");
    EXPECT_EQ(refreshCount(), "Refreshes 3/3");
    // At the full count no refresh is pending, so the word takes the place of a countdown.
    EXPECT_EQ(refreshTime(), "MAX");
    EXPECT_EQ(slotText(0, "Btn_buy/text"), "Exchange");
    EXPECT_EQ(slotText(0, "Btn_buy/Grid/text"), "10");
    EXPECT_EQ(slotText(0, "Grid/Text_limit"), "Today 10/10");
    // One slot carries both pictures, the guardian for the exchange and the invention slot for the
    // other two tabs. Each tab has to turn off the one it does not use, as the slots are shared.
    EXPECT_TRUE(isShown(view(), shopSlot(0) + "/Grid/GuardianListSlot"));
    EXPECT_FALSE(isShown(view(), shopSlot(0) + "/Grid/InventionSlot"));
    EXPECT_FALSE(isShown(view(), shopSlot(5) + "/Btn_buy")) << "sold out";
    EXPECT_TRUE(isShown(view(), shopSlot(5) + "/Btn_disabled"));
    EXPECT_EQ(slotText(5, "Btn_disabled/text"), "Sold out");

    ASSERT_TRUE(tab("Flake"));
    EXPECT_EQ(popup()->currentState, ShopType::shard);
    EXPECT_EQ(textOf(view(), kShopFrame + "Desc_text"), "four\nfive\nsix\nseven");
    EXPECT_EQ(slotText(0, "Btn_buy/text"), "Buy");
    // Here the price and the limit come from the product itself, while the exchange shows the
    // shop's common daily count in the same text.
    EXPECT_EQ(slotText(0, "Btn_buy/Grid/text"), "100");
    EXPECT_EQ(slotText(0, "Grid/Text_limit"), "Left 1/1");
    EXPECT_TRUE(isShown(view(), shopSlot(0) + "/Grid/InventionSlot"));
    EXPECT_FALSE(isShown(view(), shopSlot(0) + "/Grid/GuardianListSlot"));
    EXPECT_EQ(slotText(5, "Grid/Text_limit"), "Left 0/1");
    auto* limit = platform::ui::getElement<platform::ui::Text>(view(), shopSlot(5) + "/Grid/Text_limit");
    ASSERT_TRUE(limit);
    // With none left the limit text turns to the same red as the description's tag, FD7474. As
    // fractions of 255 the red channel is about 0.992 and the green about 0.455.
    EXPECT_NEAR(limit->color.r, 0xFD / 255.0f, 0.01f);
    EXPECT_NEAR(limit->color.g, 0x74 / 255.0f, 0.01f);

    ASSERT_TRUE(tab("Invention"));
    EXPECT_EQ(textOf(view(), kShopFrame + "Desc_text"), "four\nseven");
    EXPECT_EQ(slotText(2, "Title/Text"), "Lens Seven");
    // Inventions have no limit text. The check matters because the slot was last filled by the
    // shard tab, whose "Left" text would stay visible if it were not emptied.
    EXPECT_EQ(slotText(2, "Grid/Text_limit"), "");
    EXPECT_EQ(slotText(2, "Btn_buy/Grid/text"), "300");
    // The picture opens the catalogue row.
    ASSERT_TRUE(press(view(), shopSlot(2) + "/Grid/InventionSlot"));
    EXPECT_TRUE(screenShown(Type::invention_model_detail));
    // Unloaded so that the detail screen does not stay on top of the popup, whose close icon is
    // pressed next.
    UIManager::unload(Type::invention_model_detail);

    // Closed on a shop tab, it opens on the exchange again.
    ASSERT_TRUE(press(view(), "PopUP/close_icon"));
    EXPECT_FALSE(screenShown(Type::soul_station));
    // Closing resets the state to init. This lets the next opening enter the exchange again, with
    // its toggle set to match, even though another tab was shown last.
    EXPECT_EQ(popup()->currentState, ShopType::init);
    open();
    EXPECT_EQ(popup()->currentState, ShopType::disassemble);
    EXPECT_EQ(slotText(0, "Btn_buy/text"), "Exchange");
    EXPECT_TRUE(
        testing_support::elementOf<platform::ui::Toggle>(view(), kShopFrame + "Tab/Tab_menu/Soulstone")
            .isOn());
}

TEST_F(SoulStationTest, TheRefreshCycleFollowsTheFixedStep) {
    // The exchange falls due 3 seconds from now and the shard shop 5 seconds from now, while the
    // material shop is full and has nothing pending. The different times show which shop's
    // countdown each step belongs to.
    openWith(page(shopRecord("disassemble", 1, kShopNow + 3), shopRecord("shard", 0, kShopNow + 5),
                  shopRecord("material", 3, 0)));
    // The shard shop's countdown starts with its tab and runs on once the tab is left.
    ASSERT_TRUE(tab("Flake"));
    EXPECT_EQ(refreshCount(), "Refreshes 0/3");
    EXPECT_EQ(refreshTime(), "00:00:05");
    ASSERT_TRUE(tab("Soulstone"));
    EXPECT_EQ(refreshCount(), "Refreshes 1/3");
    EXPECT_EQ(refreshTime(), "00:00:03");
    passSeconds(1);
    EXPECT_EQ(refreshTime(), "00:00:02");
    // Three seconds have passed, so the exchange's refresh falls due: the count goes from 1 to 2
    // and the next time is the old one plus 3600.
    passSeconds(2);
    // The tab changes the stored record in place, so this pointer goes on showing the current
    // values through the later steps.
    const auto exchange = InventionDataSet::getPlayerInventionShop(ShopType::disassemble);
    EXPECT_EQ(exchange->refresh_count, 2);
    EXPECT_EQ(exchange->refresh_update_at, kShopNow + 3 + 3600);
    EXPECT_EQ(refreshCount(), "Refreshes 2/3");
    EXPECT_EQ(refreshTime(), "01:00:00");

    // The shard shop's refresh falls due while the exchange is shown: its count grows, the area stays.
    passSeconds(2);
    const auto shard = InventionDataSet::getPlayerInventionShop(ShopType::shard);
    EXPECT_EQ(shard->refresh_count, 1);
    EXPECT_EQ(shard->refresh_update_at, kShopNow + 5 + 3600);
    EXPECT_EQ(refreshCount(), "Refreshes 2/3");
    EXPECT_EQ(refreshTime(), "00:59:58");

    // A shop at its maximum shows MAX and its countdown is stopped.
    ASSERT_TRUE(tab("Invention"));
    EXPECT_EQ(refreshCount(), "Refreshes 3/3");
    EXPECT_EQ(refreshTime(), "MAX");
    // The timer is inspected directly, because a timer that still ran would not show in the text:
    // MAX stays MAX.
    auto* material = dynamic_cast<SoulStationTabState*>(popup()->fsmSystem.getCurrentState());
    ASSERT_TRUE(material);
    EXPECT_FALSE(material->refreshTimer.is_tick);

    // The last free refresh of the exchange reaches the maximum while another tab shows.
    passSeconds(3600);
    EXPECT_EQ(exchange->refresh_count, 3);
    EXPECT_EQ(exchange->refresh_update_at, kShopNow + 3 + 3600) << "not advanced at the maximum";
    EXPECT_EQ(refreshTime(), "MAX");
    ASSERT_TRUE(tab("Soulstone"));
    EXPECT_EQ(refreshCount(), "Refreshes 3/3");
    EXPECT_EQ(refreshTime(), "MAX");
}

TEST_F(SoulStationTest, RefreshesThatFellDueWhileTheDeviceSleptAllCount) {
    openWith(page(shopRecord("disassemble", 0, kShopNow + 10), shopRecord("shard", 0, kShopNow + 10),
                  shopRecord("material", 3, 0)));
    // Visiting the shard tab starts its countdown. Without this visit its refreshes would not be
    // counted while the exchange is shown.
    ASSERT_TRUE(tab("Flake"));
    ASSERT_TRUE(tab("Soulstone"));
    // Two refreshes fell due and the next lies ahead.
    passSeconds(10 + 3600 + 5);
    const auto exchange = InventionDataSet::getPlayerInventionShop(ShopType::disassemble);
    EXPECT_EQ(exchange->refresh_count, 2);
    EXPECT_EQ(exchange->refresh_update_at, kShopNow + 10 + 7200);
    EXPECT_EQ(refreshCount(), "Refreshes 2/3");
    EXPECT_EQ(refreshTime(), "00:59:55");
    // Slept past the maximum: the count stops at it.
    passSeconds(5 * 3600);
    EXPECT_EQ(exchange->refresh_count, 3);
    EXPECT_EQ(refreshTime(), "MAX");
    EXPECT_EQ(InventionDataSet::getPlayerInventionShop(ShopType::shard)->refresh_count, 3);
}

TEST_F(SoulStationTest, AFreeRefreshIsSentAtOnceAndAPaidOneAsksForItsPrice) {
    // The page gives the exchange one free refresh and the other two shops none, so the same
    // button takes the free path first and the paid path afterwards.
    openWith(page(shopRecord("disassemble", 1, kShopNow + 100), shopRecord("shard", 0, kShopNow + 100),
                  shopRecord("material", 0, kShopNow + 100)));
    ASSERT_TRUE(press(view(), kShopFrame + "Refresh/Icon"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.receivedFor(kShopRefresh).size(), 1u);
    EXPECT_EQ(field(kShopRefresh, "type"), "disassemble");
    EXPECT_EQ(field(kShopRefresh, "is_cash"), "False");
    // The page said 1, but the server's own record stood at 3 and one refresh was taken from it.
    // The screen shows the server's 2 and not a local 1 - 1 = 0.
    EXPECT_EQ(refreshCount(), "Refreshes 2/3") << "the server's record of its own run";

    ASSERT_TRUE(tab("Flake"));
    EXPECT_EQ(refreshCount(), "Refreshes 0/3");
    ASSERT_TRUE(press(view(), kShopFrame + "Refresh/Icon"));
    ASSERT_TRUE(screenShown(Type::yes_no_cost_popup));
    EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/Text"), "Refresh the shop with diamonds?");
    EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/charge/content/text_amount"), "40");
    ASSERT_TRUE(yes(Type::yes_no_cost_popup));
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.receivedFor(kShopRefresh).size(), 2u);
    EXPECT_EQ(field(kShopRefresh, "type"), "shard");
    EXPECT_EQ(field(kShopRefresh, "is_cash"), "True");
    EXPECT_EQ(textOf(view(), kShopFrame + "ResourceBar_Grid/Diamond/Text"), "2,960");

    // Too few diamonds: the not-enough-diamonds question, nothing sent; its yes leads to the market.
    PlayerDataSet::player->cash = 39;
    ASSERT_TRUE(tab("Invention"));
    ASSERT_TRUE(press(view(), kShopFrame + "Refresh/Icon"));
    ASSERT_TRUE(yes(Type::yes_no_cost_popup));
    ASSERT_TRUE(screenShown(Type::yes_no_popup));
    EXPECT_EQ(textOf(screenView(Type::yes_no_popup), "PopUp/Text"), "Not enough diamonds. Go to the shop?");
    EXPECT_FALSE(screenShown(Type::yes_no_cost_popup)) << "the grade-6 warning never came";
    ASSERT_TRUE(yes(Type::yes_no_popup));
    ASSERT_TRUE(settle());
    // The count is still that of the two earlier refreshes, so the uncovered one was stopped on
    // the client's side.
    EXPECT_EQ(server.receivedFor(kShopRefresh).size(), 2u);
    EXPECT_FALSE(screenShown(Type::soul_station));
}

TEST_F(SoulStationTest, APaidRefreshIsRefusedWhileItsPriceIsAbsent) {
    // Every shop is out of free refreshes, so the press has to take the paid path, the one that
    // looks up a price.
    openWith(page(shopRecord("disassemble", 0, kShopNow + 100), shopRecord("shard", 0, kShopNow + 100),
                  shopRecord("material", 0, kShopNow + 100)));
    // Reset only after the popup is open. The lookup then finds no price, and the refresh has to
    // end with a log entry naming the key, without asking for an amount nobody knows or sending a
    // request.
    CashDataSet::reset();
    platform::LogCapture log;
    ASSERT_TRUE(press(view(), kShopFrame + "Refresh/Icon"));
    EXPECT_FALSE(screenShown(Type::yes_no_cost_popup));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.receivedFor(kShopRefresh).empty());
    EXPECT_TRUE(log.contains("INVENTION_SHOP_REFRESH_DISASSEMBLE"));
}

TEST_F(SoulStationTest, PurchasesThatTheCurrencyDoesNotCoverAreRefusedWithAToast) {
    open();
    // Each case lowers the currency its product is paid in, for example to 99 shards against a
    // price of 100. Both tabs have products for diamonds as well, so the check has to go by the
    // product's cost type and not by the tab.
    const struct {
        const char* tab;
        int slot;
        std::function<void()> shortfall;
        const char* toast;
    } cases[] = {
        {"Flake", 0, [] { InventionDataSet::getPlayerInvention()->shard = 99; }, "Not enough shards."},
        {"Flake", 1, [] { PlayerDataSet::player->cash = 299; }, "Not enough diamonds."},
        {"Invention", 0, [] { InventionDataSet::getPlayerInvention()->material = 899; }, "Not enough material."},
        {"Invention", 1, [] { PlayerDataSet::player->cash = 399; }, "Not enough diamonds."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + " " + std::to_string(c.slot));
        ASSERT_TRUE(tab(c.tab));
        // Applied after the tab has been filled and before the press. The price question still
        // opens, and the refusal comes on its yes.
        c.shortfall();
        ASSERT_TRUE(press(view(), shopSlot(c.slot) + "/Btn_buy"));
        ASSERT_TRUE(screenShown(Type::yes_no_cost_popup));
        ASSERT_TRUE(yes(Type::yes_no_cost_popup));
        ASSERT_TRUE(settle());
        // The received requests add up over the cases, so an empty list here also covers the cases
        // before this one.
        EXPECT_TRUE(server.receivedFor(kShopBuy).empty());
        // Toasts from earlier cases may still be listed, so only the newest is compared.
        const auto shown = testing_support::toastTexts();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), c.toast);
        EXPECT_FALSE(screenShown(Type::get_reward));
    }
    // Exactly the price held is enough.
    ASSERT_TRUE(tab("Flake"));
    // The counterpart to the case with 99 shards: holding 100 against a price of 100 passes, so
    // the comparison must not demand more than the price.
    InventionDataSet::getPlayerInvention()->shard = 100;
    ASSERT_TRUE(press(view(), shopSlot(0) + "/Btn_buy"));
    EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/charge/content/text_amount"), "100");
    ASSERT_TRUE(yes(Type::yes_no_cost_popup));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor(kShopBuy).size(), 1u);
    EXPECT_EQ(field(kShopBuy, "type"), "shard");
}

TEST_F(SoulStationTest, AnExchangeShowsItsShardsAndTheSoldOutSlot) {
    open();
    ASSERT_TRUE(press(view(), shopSlot(0) + "/Btn_buy"));
    // The exchange asks through the plain question, since its price is the guardian's own soul
    // stones and not an amount of currency to display.
    ASSERT_TRUE(screenShown(Type::yes_no_popup));
    EXPECT_EQ(textOf(screenView(Type::yes_no_popup), "PopUp/Text"), "Exchange this guardian's soul stones for shards?");
    ASSERT_TRUE(no(Type::yes_no_popup));
    ASSERT_TRUE(settle());
    // A no must send nothing and leave the slot usable, which the second press then relies on.
    EXPECT_TRUE(server.receivedFor(kShopBuy).empty());
    ASSERT_TRUE(press(view(), shopSlot(0) + "/Btn_buy"));
    ASSERT_TRUE(yes(Type::yes_no_popup));
    ASSERT_TRUE(settle());
    EXPECT_EQ(field(kShopBuy, "type"), "disassemble");
    EXPECT_EQ(field(kShopBuy, "idx"), "1");
    EXPECT_TRUE(screenShown(Type::get_reward));
    EXPECT_EQ(textOf(view(), kShopFrame + "ResourceBar_Grid/Flake/Text"), "305");
    EXPECT_FALSE(isShown(view(), shopSlot(0) + "/Btn_buy"));
    EXPECT_TRUE(isShown(view(), shopSlot(0) + "/Btn_disabled"));
    // The daily limit belongs to the shop and not to the product, so an exchange in slot 0 also
    // lowers the number shown in slot 1.
    EXPECT_EQ(slotText(1, "Grid/Text_limit"), "Today 9/10");
}

TEST_F(SoulStationTest, ATicketOpensTheGuardianResultNewOrNotAndWithoutAGuardianTheRewardPopup) {
    open();
    ASSERT_TRUE(tab("Flake"));
    // The server's four-star ticket brings a guardian not owned yet.
    ASSERT_TRUE(press(view(), shopSlot(0) + "/Btn_buy"));
    ASSERT_TRUE(yes(Type::yes_no_cost_popup));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(screenShown(Type::recruit_ticket));
    EXPECT_TRUE(testing_support::screenAs<GuardianTicketUI>(Type::recruit_ticket)->isNew);
    EXPECT_FALSE(screenShown(Type::get_reward));
    // Each result screen is unloaded before the next purchase, so that a later screenShown cannot
    // be answered by a leftover one.
    UIManager::unload(Type::recruit_ticket);

    // Builds a reply with a ticket as reward and leaves the reward result to the caller, because
    // that is the part which decides between the result screens. Without player data in it, the
    // amounts held stay unchanged.
    const auto buyReply = [](json rewardResult) {
        json body = {{"player_invention_shop", shopRecord("shard", 3, 0)},
                     {"reward", {{"reward_type", "five_star_recruit"}, {"count", 1}, {"piece_id", 0}}},
                     {"reward_result", std::move(rewardResult)}};
        return json{{"invention_shop_buy_response", body}};
    };
    // An owned guardian: not new.
    server.setReply(kShopBuy, buyReply({{"guardian_list", {{{"guardian_type", "Mars"}, {"is_has_ally", true}}}}}));
    ASSERT_TRUE(press(view(), shopSlot(1) + "/Btn_buy"));
    ASSERT_TRUE(yes(Type::yes_no_cost_popup));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(screenShown(Type::recruit_ticket));
    EXPECT_FALSE(testing_support::screenAs<GuardianTicketUI>(Type::recruit_ticket)->isNew);
    UIManager::unload(Type::recruit_ticket);

    // No guardian named: the reward popup.
    server.setReply(kShopBuy, buyReply(json::object()));
    ASSERT_TRUE(press(view(), shopSlot(1) + "/Btn_buy"));
    ASSERT_TRUE(yes(Type::yes_no_cost_popup));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::recruit_ticket));
    EXPECT_TRUE(screenShown(Type::get_reward));
}

TEST_F(SoulStationTest, AnInventionPurchaseShowsTheSuccessResult) {
    open();
    ASSERT_TRUE(tab("Invention"));
    ASSERT_TRUE(press(view(), shopSlot(2) + "/Btn_buy"));
    ASSERT_TRUE(screenShown(Type::yes_no_cost_popup));
    // The placeholder is filled with the invention's name. Slot 2 holds invention 7, whose name
    // SetUp gives as "Lens Seven".
    EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/Text"), "Buy Lens Seven?");
    ASSERT_TRUE(yes(Type::yes_no_cost_popup));
    ASSERT_TRUE(settle());
    EXPECT_EQ(field(kShopBuy, "type"), "material");
    // The request carries the product's idx, here 3 for slot 2, and neither the slot number nor
    // the invention's id.
    EXPECT_EQ(field(kShopBuy, "idx"), "3");
    EXPECT_TRUE(screenShown(Type::success_result));
    // The price of 300 is taken from 5,000 material.
    EXPECT_EQ(textOf(view(), kShopFrame + "ResourceBar_Grid/MicroChip/Text"), "4,700");
    EXPECT_FALSE(isShown(view(), shopSlot(2) + "/Btn_buy"));
}

TEST_F(SoulStationTest, SeveralUnboughtGradeSixInventionsAskOnceBeforeARefresh) {
    open();
    ASSERT_TRUE(tab("Invention"));
    // The server's stock holds several unbought inventions of grade 6 or higher. The warning has
    // to come once for the whole list, not once for each of them.
    ASSERT_TRUE(press(view(), kShopFrame + "Refresh/Icon"));
    ASSERT_TRUE(screenShown(Type::yes_no_popup));
    EXPECT_EQ(textOf(screenView(Type::yes_no_popup), "PopUp/Text"), "Lose the grade-6 invention?");
    ASSERT_TRUE(no(Type::yes_no_popup));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.receivedFor(kShopRefresh).empty());
    EXPECT_FALSE(screenShown(Type::yes_no_popup));
    ASSERT_TRUE(press(view(), kShopFrame + "Refresh/Icon"));
    // The yes sends the refresh directly, with no price question in between, since the material
    // shop still has free refreshes.
    ASSERT_TRUE(yes(Type::yes_no_popup));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor(kShopRefresh).size(), 1u);
    EXPECT_FALSE(screenShown(Type::yes_no_popup)) << "one question for grades 6, 6 and 7";

    // Only a bought grade-6 invention and lower grades: no question.
    openWith(page(shopRecord("disassemble", 1, 0), shopRecord("shard", 1, 0), shopRecord("material", 1, kShopNow + 99)));
    // Invention 11 would bring the warning if it were still for sale. Marked as bought it cannot
    // be lost by a refresh, so it has to be skipped.
    const json lowGrades = json::array({inventionItem(1, 11, true), inventionItem(2, 9), inventionItem(3, 10)});
    // Replaces the page's list before the tab is opened, because the tab fills its slots from the
    // stored list on entry.
    InventionDataSet::setInventionProductList(lowGrades);
    ASSERT_TRUE(tab("Invention"));
    ASSERT_TRUE(press(view(), kShopFrame + "Refresh/Icon"));
    EXPECT_FALSE(screenShown(Type::yes_no_popup));
    ASSERT_TRUE(settle());
    // One request came from the first half of the test, so the second is the one sent here without
    // a question.
    EXPECT_EQ(server.receivedFor(kShopRefresh).size(), 2u);
}

TEST_F(SoulStationTest, SlotsPastAShortListStayOff) {
    json shortPage = page(shopRecord("disassemble", 1, 0), shopRecord("shard", 1, 0), shopRecord("material", 1, 0));
    // Four exchanges for six slots, while the shard list has two products. Going from one tab to
    // the other must also turn off slots 2 and 3, which the exchange had just been using.
    shortPage["disassemble_list"] = exchangeList(4);
    openWith(shortPage);
    for (int n = 0; n < 6; ++n) EXPECT_EQ(isShown(view(), shopSlot(n)), n < 4) << n;
    ASSERT_TRUE(tab("Flake"));
    for (int n = 0; n < 6; ++n) EXPECT_EQ(isShown(view(), shopSlot(n)), n < 2) << n;
}

TEST_F(SoulStationTest, AServerErrorOnEachRequestLeavesTheScreenAsItWas) {
    server.setStatus(kShopPage, 500);
    // Opens directly and not through the helper, which would fail the test because the popup is
    // not shown.
    SoulStationPopup::open();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::soul_station));
    // A forced status stays in force until it is cleared, and the next opening needs a working
    // page.
    server.clearReply(kShopPage);
    alerts.clear();

    open();
    const auto record = InventionDataSet::getPlayerInventionShop(ShopType::disassemble);
    server.setStatus(kShopBuy, 500);
    ASSERT_TRUE(press(view(), shopSlot(0) + "/Btn_buy"));
    ASSERT_TRUE(yes(Type::yes_no_popup));
    ASSERT_TRUE(settle());
    // The request did go out, so the unchanged screen below is the result of the failed answer and
    // not of a press that did nothing.
    EXPECT_EQ(server.receivedFor(kShopBuy).size(), 1u);
    EXPECT_FALSE(screenShown(Type::get_reward));
    EXPECT_TRUE(isShown(view(), shopSlot(0) + "/Btn_buy"));
    EXPECT_EQ(slotText(0, "Grid/Text_limit"), "Today 10/10");
    EXPECT_EQ(textOf(view(), kShopFrame + "ResourceBar_Grid/Flake/Text"), "300");

    server.setStatus(kShopRefresh, 500);
    ASSERT_TRUE(press(view(), kShopFrame + "Refresh/Icon"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor(kShopRefresh).size(), 1u);
    EXPECT_EQ(refreshCount(), "Refreshes 3/3");
    // Compares pointers, so the failed purchase and the failed refresh must both have left the
    // same record object in place.
    EXPECT_EQ(InventionDataSet::getPlayerInventionShop(ShopType::disassemble), record);
    EXPECT_EQ(popup()->currentState, ShopType::disassemble);
    EXPECT_TRUE(screenShown(Type::soul_station));
}

TEST_F(SoulStationTest, TheShownTabsToggleChangesNothingAndTheTutorialHighlightClosesThePopup) {
    open();
    ASSERT_TRUE(tab("Flake"));
    // The stored count is changed behind the popup's back. If clicking the shown tab's toggle
    // entered the tab again, the text would be redrawn as 1/3, so an unchanged 3/3 shows that the
    // click was ignored.
    InventionDataSet::getPlayerInventionShop(ShopType::shard)->refresh_count = 1;
    ASSERT_TRUE(tab("Flake"));
    EXPECT_EQ(popup()->currentState, ShopType::shard);
    EXPECT_EQ(refreshCount(), "Refreshes 3/3") << "the tab did not begin again";

    int messages = 0;
    // The callback captures a local variable by reference, so it has to be removed under the same
    // key, owner and name before the test returns.
    Updater::addCallbackNoParam(Updater::CallbackKey::tutorial_message, this, "soulStationTutorial",
                                [&] { ++messages; });
    // The tutorial screen has to exist beforehand, since the highlight is moved onto it.
    ASSERT_TRUE(UIManager::getUI(Type::tutorial));
    // The popup answers only to its own step name. DIM2 is refused and DIM12 accepted with the
    // same number, so the name decides.
    EXPECT_FALSE(popup()->startTutorialRoutine("DIM2", 1811));
    ASSERT_TRUE(popup()->startTutorialRoutine("DIM12", 1811));
    // The call only starts the routine. The highlight is still hidden right after it and appears
    // once frames have run.
    EXPECT_FALSE(isShown(view(), "PopUP/tutorial"));
    platform::FrameLoop::runFrames(2);
    EXPECT_TRUE(popup()->tutorialObj->activeSelf());
    // After the move the highlight is no longer found under the popup's own path, so the steps
    // from here on reach it through tutorialObj.
    EXPECT_FALSE(platform::ui::findElement(view(), "PopUP/tutorial")) << "lifted onto the overlay";
    // The overlay is switched on by hand because no tutorial is running in this test, and the
    // button now sits beneath it.
    UIManager::data(Type::tutorial)->obj->setActive(true);
    // One press has to do three things: hide the highlight, close the popup and send the tutorial
    // message exactly once.
    ASSERT_TRUE(press(popup()->tutorialObj, "frame/Button"));
    EXPECT_FALSE(popup()->tutorialObj->activeSelf());
    EXPECT_FALSE(screenShown(Type::soul_station));
    EXPECT_EQ(messages, 1);
    Updater::removeCallbackNoParam(Updater::CallbackKey::tutorial_message, this, "soulStationTutorial");
}

}  // namespace
}  // namespace game

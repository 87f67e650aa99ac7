// The dmon requests against the local server's per-run player: the fields each sends, what its reply
// changes, where its spinner ends, its own continuation, and what a refusal, a failure or a short reply
// leaves; the world map's dmon button and the mail claim's newly got dmon.
#include "dmons/DMonLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "core/platform/PluginControl.h"
#include "dmons/DmonDataSet.h"
#include "hub/QuestDataSet.h"
#include "hub/WorldMapUI.h"
#include "hub/mail/MailLogic.h"
#include "player/PlayerStamp.h"
#include "platform/Analytics.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "player/PlayerDataSet.h"
#include "shell/ui/CommLoading.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;
using server::Fields;

// Sends each dmon request through DMonLogic to a local server and compares what the reply leaves
// in the static stores DmonDataSet, PlayerDataSet and QuestMarks. SetUp fills those stores from
// JSON files in the server's data directory, so the expected numbers are worked out from that
// sample player. A test sends, calls settle() so that the replies are applied, and then reads the
// sent fields, the stores, the captured toasts and the spinner. Requests in one test share the
// stores and the server run, so their order decides the later numbers.
class DMonLogicTest : public testing_support::ScreenTest {
  protected:
    // Order matters here: the screens and the server come first, then the tables, then the player
    // and the dmons.
    void SetUp() override {
        // A fatal assertion inside a helper returns from that helper alone, so the wrapper is
        // needed to stop SetUp as well.
        ASSERT_NO_FATAL_FAILURE(openScreens());
        // Replaces the toast with a recorder, so the tests can compare a server message such as
        // "SERVER_adv_limit" as plain text.
        CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        trackingObject = platform::GameObject::create("StartMain");
        PluginControl::init(trackingObject->addComponent<platform::Component>());
        // Goes on once no analytics answer is pending, because purchaseEvents() reads its events
        // from the same Analytics.
        ASSERT_TRUE(platform::FrameLoop::runUntil([] { return platform::Analytics::pendingAnswers() == 0; }, 20));
        // The sample player as the table load and the login leave it.
        const auto tables = server::readFile(server.server().dataDir() + "/model/tables/dmon.json");
        const auto login = server::readFile(server.server().dataDir() + "/auth/Login.json");
        ASSERT_TRUE(tables && login);
        // The constant row of these tables holds the limit of ten paid eggs that
        // remainDailyBuyEggCount() subtracts from.
        ASSERT_TRUE(DmonDataSet::initModel(json::parse(*tables)));
        const json game = json::parse(*login)["login_data"]["game_data"];
        PlayerDataSet::setPlayer(game["player"]);
        PlayerDataSet::setPlayerStamp(&game["player_stamp"]);
        // Leaves seven records, among them Gale 6:200, Sasquatch 5:0, Thorn 3:45 and Fatality
        // 0:60, written as phase:fragments. The numbers expected below count from these.
        DmonDataSet::setLoginDmonData(game["dmon_data"]);
        // The callback captures this and is filed under this and "count"; the same pair is needed
        // to remove it.
        Updater::addCallbackNoParam(Updater::CallbackKey::event_quest_aval, this, "count", [this] { ++questRaises; });
        ASSERT_TRUE(settle());
    }
    // Without the removal, the static Updater would keep a callback that points to a destroyed
    // fixture.
    void TearDown() override { Updater::removeCallbackNoParam(Updater::CallbackKey::event_quest_aval, this, "count"); }

    // A loading screen that does not exist counts as not shown. activeInHierarchy is also false
    // when a parent object is inactive.
    static bool overlayShown() {
        return UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeInHierarchy();
    }
    // Gives "phase:fragment", or "none" without a record. A record at phase 0 is not "none":
    // Fatality starts as "0:60".
    static std::string dmonState(const std::string& type) {
        const auto d = DmonDataSet::getDmon(type);
        return d ? std::to_string(d->phase) + ":" + std::to_string(d->fragment) : "none";
    }
    // Filters by prefix, so that other events in the same list, such as dmon_acquire, do not
    // disturb the exact comparisons.
    static Names purchaseEvents() {
        Names out;
        for (const auto& e : platform::Analytics::events())
            if (e.name.starts_with("dmonworld_egg_")) out.push_back(e.name);
        return out;
    }

    // Held by the fixture so that the object carrying the component given to PluginControl lives
    // through the whole test.
    std::shared_ptr<platform::GameObject> trackingObject;
    // Counts the runs of the quest callback; a reply with event_quest_aval false must not raise
    // it.
    int questRaises = 0;
};

// One row per request: what it sends, whether the spinner is up while its continuation runs, and what the
// reply leaves. The rows run in order on one server run (the exchange hatches the run's first egg).
TEST_F(DMonLogicTest, EachRequestSendsItsFieldsAppliesItsReplyAndEndsItsSpinnerAfterTheContinuation) {
    // send takes the continuation to pass on, and check runs after the reply has been applied and
    // the spinner has been looked at.
    struct Case {
        const char* name;
        std::function<void(std::function<void()> cb)> send;
        const char* action;
        Fields fields;
        bool spinner;
        std::function<void()> check;
    };
    // The evolution row expects exactly one quest raise since SetUp, so a row that raises the mark
    // cannot be put before it.
    const Case cases[] = {
        {"page", [](auto cb) { DMonLogic::dmonPage(cb); }, "dmon/DmonPage", {}, false,
         [] {
             EXPECT_TRUE(DmonDataSet::is_dmon_opened);
             EXPECT_EQ(DmonDataSet::daily_buy_egg_count, 0);
             EXPECT_EQ(DmonDataSet::adv_remain, 2);
             EXPECT_GT(DmonDataSet::adv_refresh_at, 1'700'000'000);
         }},
        {"main dmon", [](auto cb) { DMonLogic::setMainDmon("Mars", cb); }, "dmon/SetMainDmon",
         {{"dmon_type", "Mars"}}, false, [] { EXPECT_EQ(PlayerDataSet::player->main_dmon, "Mars"); }},
        {"evolution", [](auto cb) { DMonLogic::evolveDmon("Thorn", cb); }, "dmon/EvolveDmon",
         {{"dmon_type", "Thorn"}}, true,
         [this] {
             // Thorn starts at 3:45, so 45 - 40 leaves 5 and the phase goes up to 4.
             EXPECT_EQ(dmonState("Thorn"), "4:5") << "phase 3 costs 40 of 45";
             EXPECT_TRUE(QuestMarks::eventQuestAval);
             EXPECT_EQ(questRaises, 1);
         }},
        {"exchange", [](auto cb) { DMonLogic::buyDmonEggFragment("Gale", 3, cb); }, "dmon/BuyDmonEggFragment",
         {{"dmon_type", "Gale"}, {"egg_id", "3"}}, true,
         [] {
             // Gale pays 200 - 80 = 120 and keeps phase 6. Fatality goes from 0:60 to 1:60, so
             // hatching raises the phase and leaves the fragments alone.
             EXPECT_EQ(dmonState("Gale"), "6:120") << "the Publi egg's 80 fragments";
             EXPECT_EQ(dmonState("Fatality"), "1:60") << "the first Publi dmon, at phase 0 before";
             ASSERT_TRUE(DmonDataSet::buy_egg_dmon);
             EXPECT_EQ(DmonDataSet::buy_egg_dmon->dmon_type, "Fatality");
             // A stored record at phase 0 counts as not owned, so this stays false although
             // Fatality was already in the store.
             EXPECT_FALSE(DmonDataSet::buy_already_have_dmon);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int ran = 0;
        // Starts as the opposite of the expected value, so a continuation that never runs fails
        // the spinner check too.
        bool spinnerInContinuation = !c.spinner;
        // The lambda refers to locals of this loop pass, so the reply has to arrive within the
        // pass; settle() below sees to that.
        c.send([&] {
            ++ran;
            spinnerInContinuation = overlayShown();
        });
        // Read before settle(), which shows that the spinner goes up while sending and not with
        // the reply.
        EXPECT_EQ(overlayShown(), c.spinner) << "before the reply";
        ASSERT_TRUE(settle());
        // Compares the whole field set, so an extra field fails as well; the page request must
        // send none.
        EXPECT_EQ(server.lastFields(c.action), c.fields);
        EXPECT_EQ(ran, 1);
        EXPECT_EQ(spinnerInContinuation, c.spinner);
        EXPECT_FALSE(overlayShown());
        c.check();
    }
    EXPECT_TRUE(purchaseEvents().empty()) << "the exchange reports no purchase";
}

TEST_F(DMonLogicTest, EggPurchasesApplyThePlayerTheDmonTheCountersAndTheStampAndReportTheEgg) {
    // Starts true because a paid egg must report false; an untouched variable would then fail.
    bool stamped = true;
    int ran = 0;
    DMonLogic::buyDmonEgg(2, false, [&](bool s) {
        ++ran;
        stamped = s;
        // The spinner is still up at this point and is gone by the check after settle(), so it
        // ends after the continuation.
        EXPECT_TRUE(overlayShown());
    });
    ASSERT_TRUE(settle());
    // The flag travels as the text "False" or "True", with a capital letter.
    EXPECT_EQ(server.lastFields("dmon/BuyDmonEgg"), (Fields{{"egg_id", "2"}, {"is_ad", "False"}}));
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(stamped);
    EXPECT_FALSE(overlayShown());
    // The sample player has 3000 cash and egg 2 costs 500.
    EXPECT_EQ(PlayerDataSet::player->cash, 2500);
    // Sasquatch was at 5:0; a duplicate adds the 30 fragments of the constant row and leaves the
    // phase.
    EXPECT_EQ(dmonState("Sasquatch"), "5:30") << "owned: the duplicate's fragments";
    EXPECT_TRUE(DmonDataSet::buy_already_have_dmon);
    EXPECT_EQ(DmonDataSet::daily_buy_egg_count, 1);
    // Ten paid eggs a day less the one just bought.
    EXPECT_EQ(DmonDataSet::remainDailyBuyEggCount(), 9);
    // Stays in step with the continuation's argument: 3 after the unstamped paid egg, 4 after the
    // stamped ad egg.
    EXPECT_EQ(PlayerDataSet::playerStamp->stamp, 3);
    EXPECT_EQ(purchaseEvents(), (Names{"dmonworld_egg_patch_purchase"}));

    // The ad egg is the normal egg, reported as a normal purchase, with a stamp.
    DMonLogic::buyDmonEgg(1, true, [&](bool s) { stamped = s; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("dmon/BuyDmonEgg"), (Fields{{"egg_id", "1"}, {"is_ad", "True"}}));
    EXPECT_TRUE(stamped);
    EXPECT_EQ(PlayerDataSet::player->cash, 2500) << "free";
    EXPECT_EQ(PlayerDataSet::playerStamp->stamp, 4);
    // An ad egg is taken from adv_remain, 2 to 1, and leaves the count of paid eggs below at 1.
    EXPECT_EQ(DmonDataSet::adv_remain, 1);
    EXPECT_EQ(DmonDataSet::daily_buy_egg_count, 1);
    EXPECT_EQ(DmonDataSet::buy_egg_dmon->dmon_type, "Fatality") << "the run's second egg, any dmon";
    EXPECT_FALSE(DmonDataSet::buy_already_have_dmon);
    EXPECT_EQ(purchaseEvents(), (Names{"dmonworld_egg_patch_purchase", "dmonworld_egg_normal_purchase"}));
    // One raise for each of the two purchases.
    EXPECT_EQ(questRaises, 2);

    // Maps an egg id to its analytics event; ids without an egg, here 5 and 0, give an empty name.
    struct EventCase {
        int id;
        const char* event;
    };
    for (const EventCase c : {EventCase{1, "dmonworld_egg_normal_purchase"}, EventCase{3, "dmonworld_egg_publi_purchase"},
                              EventCase{4, "dmonworld_egg_cheat_purchase"}, EventCase{5, ""}, EventCase{0, ""}})
        EXPECT_EQ(DMonLogic::eggPurchaseEvent(c.id), c.event);
}

// The server's limits: two ad eggs a day, then "adv_limit"; ten paid eggs a day, then "daily_limit".
TEST_F(DMonLogicTest, TheAdEggsAndThePaidEggsStopAtTheirDailyLimits) {
    // Adding the bool counts the stamped purchases. The third request is refused and runs no
    // continuation, so the sum ends at 2.
    int stamps = 0;
    // One after another, so that the last reply applied is the last one sent.
    for (int i = 0; i < 3; ++i) {
        DMonLogic::buyDmonEgg(1, true, [&](bool s) { stamps += s; });
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(stamps, 2);
    EXPECT_EQ(DmonDataSet::adv_remain, 0);
    EXPECT_EQ(alerts, (Names{"SERVER_adv_limit"}));
    // The second half expects exactly one alert of its own.
    alerts.clear();
    int bought = 0;
    // Ten eggs at 300 use up the 3000 cash exactly, so the eleventh meets both an empty purse and
    // the daily limit; the expected answer is the limit.
    for (int i = 0; i < 11; ++i) {
        DMonLogic::buyDmonEgg(1, false, [&](bool) { ++bought; });
        ASSERT_TRUE(settle());
    }
    // All ten paid eggs go through although two ad eggs were taken before, so the two limits are
    // counted apart.
    EXPECT_EQ(bought, 10);
    EXPECT_EQ(PlayerDataSet::player->cash, 0);
    EXPECT_EQ(DmonDataSet::remainDailyBuyEggCount(), 0);
    EXPECT_EQ(alerts, (Names{"SERVER_daily_limit"}));
    EXPECT_FALSE(overlayShown());
}

// A refusal or a failure runs no continuation, changes nothing and ends the spinner.
TEST_F(DMonLogicTest, ARefusedOrFailedRequestRunsNoContinuationAndChangesNothing) {
    // The alert is "SERVER_" followed by the message of the reply, whether the server refuses by
    // itself or is set to fail.
    struct Case {
        const char* name;
        std::function<void(std::function<void()> cb)> send;
        const char* action;
        int status;  // 0: the server's own answer
        const char* alert;
    };
    // The refusals rest on the sample: Quill is at 4:0, Gale is at the last phase 6, Fatality at
    // phase 0 is not owned, and Goblet has 5 fragments where egg 1 costs 50.
    const Case cases[] = {
        {"evolution short of fragments", [](auto cb) { DMonLogic::evolveDmon("Quill", cb); }, "dmon/EvolveDmon", 0,
         "SERVER_not_enough_fragment"},
        {"evolution past the last phase", [](auto cb) { DMonLogic::evolveDmon("Gale", cb); }, "dmon/EvolveDmon", 0,
         "SERVER_max_phase"},
        {"main dmon not owned", [](auto cb) { DMonLogic::setMainDmon("Fatality", cb); }, "dmon/SetMainDmon", 0,
         "SERVER_not_owned_dmon"},
        {"exchange short of fragments", [](auto cb) { DMonLogic::buyDmonEggFragment("Goblet", 1, cb); },
         "dmon/BuyDmonEggFragment", 0, "SERVER_not_enough_fragment"},
        {"egg failing", [](auto cb) { DMonLogic::buyDmonEgg(2, false, [cb](bool) { cb(); }); }, "dmon/BuyDmonEgg",
         500, "SERVER_internal_server_error"},
        {"page failing", [](auto cb) { DMonLogic::dmonPage(cb); }, "dmon/DmonPage", 500,
         "SERVER_internal_server_error"},
    };
    // Sasquatch is included because the failing purchase of egg 2 would otherwise have given it
    // duplicate fragments.
    const Names before = {dmonState("Quill"), dmonState("Gale"), dmonState("Goblet"), dmonState("Sasquatch")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        // Only rows with a status override the server; for the others its own rules must produce
        // the refusal.
        if (c.status) server.setStatus(c.action, c.status, R"({"message":"internal_server_error"})");
        int ran = 0;
        c.send([&] { ++ran; });
        ASSERT_TRUE(settle());
        // Shows that the request was really sent, so the refusal comes from the server and not
        // from a check made before sending.
        EXPECT_EQ(server.receivedFor(c.action).empty(), false);
        EXPECT_EQ(ran, 0);
        EXPECT_FALSE(overlayShown());
        EXPECT_EQ(alerts, (Names{c.alert}));
        // Takes the forced status away again, so that it does not reach a later request for the
        // same action.
        server.clearReply(c.action);
    }
    EXPECT_EQ((Names{dmonState("Quill"), dmonState("Gale"), dmonState("Goblet"), dmonState("Sasquatch")}), before);
    // These checks cover all rows together: neither cash, main dmon, page flag nor newly got dmon
    // may have moved.
    EXPECT_EQ(PlayerDataSet::player->cash, 3000);
    EXPECT_EQ(PlayerDataSet::player->main_dmon, "Sasquatch");
    EXPECT_FALSE(DmonDataSet::is_dmon_opened);
    EXPECT_FALSE(DmonDataSet::buy_egg_dmon);
    EXPECT_TRUE(purchaseEvents().empty());
}

// A member the reply lacks skips its step; the continuation still runs and the spinner still ends. A reply
// without its response object runs no continuation but ends the spinner too.
TEST_F(DMonLogicTest, AShortReplySkipsItsStepsAndStillEndsTheSpinner) {
    // Opened before the request, since the skipped steps are logged while the reply is applied.
    platform::LogCapture log;
    // The reply does carry a readable count of 7, so the 0 expected below proves that the counters
    // are skipped along with the missing dmon.
    server.setReply("dmon/BuyDmonEgg",
                    json{{"dmon_buy_egg_response", {{"player_dmon_buy", {{"daily_buy_egg_Count", 7}}},
                                                    {"event_quest_aval", false}}}});
    // Starts true, because a reply without a stamp must pass false to the continuation.
    bool stamped = true;
    int ran = 0;
    DMonLogic::buyDmonEgg(1, false, [&](bool s) {
        ++ran;
        stamped = s;
    });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(stamped);
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(log.contains("dmon_buy_egg_response\twithout\tdmon\tstep skipped"));
    EXPECT_TRUE(log.contains("dmon_buy_egg_response\twithout\tplayer\tstep skipped"));
    EXPECT_EQ(DmonDataSet::daily_buy_egg_count, 0) << "no dmon: the counters stay";
    EXPECT_FALSE(DmonDataSet::buy_egg_dmon);
    EXPECT_EQ(PlayerDataSet::player->cash, 3000);
    EXPECT_FALSE(QuestMarks::eventQuestAval);
    EXPECT_EQ(questRaises, 0);
    // The event follows the egg id of the request, so it is reported even though the reply names
    // no dmon.
    EXPECT_EQ(purchaseEvents(), (Names{"dmonworld_egg_normal_purchase"}));

    // Set by hand so that a reply with false could be seen to clear it, which must not happen.
    QuestMarks::eventQuestAval = true;
    server.setReply("dmon/EvolveDmon", json{{"dmon_evolve_response", {{"event_quest_aval", false}}}});
    ran = 0;
    DMonLogic::evolveDmon("Thorn", [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(QuestMarks::eventQuestAval) << "false leaves the flag as it was";
    // The fixed reply carries no dmon record, so the client keeps 3:45 and does not work out the
    // evolution itself.
    EXPECT_EQ(dmonState("Thorn"), "3:45");

    // Here the response object itself is missing, not just a member of it, and that is what stops
    // the continuation.
    server.setReply("dmon/BuyDmonEggFragment", json{{"other_response", json::object()}});
    ran = 0;
    DMonLogic::buyDmonEggFragment("Gale", 1, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(dmonState("Gale"), "6:200");
}

// Two requests in flight each reach their own continuation, whichever reply comes first.
TEST_F(DMonLogicTest, TwoRequestsInFlightReachTheirOwnContinuations) {
    // Holds back the reply to the request sent first, so that later ones can overtake it.
    server.setDelay("dmon/DmonPage", 300);
    Names order;
    DMonLogic::dmonPage([&] { order.push_back("page"); });
    DMonLogic::setMainDmon("Gale", [&] { order.push_back("main"); });
    DMonLogic::evolveDmon("Mars", [&] { order.push_back("evolve Mars"); });
    DMonLogic::evolveDmon("Thorn", [&] { order.push_back("evolve Thorn"); });
    ASSERT_TRUE(settle());
    // Two requests for the same action are both sent; neither replaces the other.
    ASSERT_EQ(server.receivedFor("dmon/EvolveDmon").size(), 2u);
    // The order of arrival is not fixed, so only the set of continuations is compared.
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (Names{"evolve Mars", "evolve Thorn", "main", "page"}));
    EXPECT_EQ(PlayerDataSet::player->main_dmon, "Gale");
    // Mars starts at 1:12 and pays 10; Thorn starts at 3:45 and pays 40. Each reply changes its
    // own record.
    EXPECT_EQ(dmonState("Mars"), "2:2");
    EXPECT_EQ(dmonState("Thorn"), "4:5");
    EXPECT_FALSE(overlayShown());
}

// The world map's dmon button: the page request, then the dmon world below the menu; a failed page opens
// nothing.
TEST_F(DMonLogicTest, TheWorldMapsDmonButtonSendsThePageAndOpensTheDmonWorld) {
    // SetUp loads the dmon tables only, so this test adds the player tables before it sets a
    // level.
    const auto players = server::readFile(server.server().dataDir() + "/model/tables/player.json");
    ASSERT_TRUE(players);
    ASSERT_TRUE(PlayerDataSet::initModel(json::parse(*players)));
    // 30 is the lowest level that opens the button; the last part of the test uses 29.
    PlayerDataSet::player->level = 30;
    auto openMap = [] {
        UIManager::load(UI::Type::worldmap, WorldMapUI::makeParam(false, false, false, false, false, false));
        platform::FrameLoop::runFrames(1);
    };
    // Looks the view up at each use, because the map is loaded a second time further down.
    auto map = [] { return testing_support::screenView(UI::Type::worldmap); };
    openMap();
    server.setStatus("dmon/DmonPage", 500, R"({"message":"internal_server_error"})");
    ASSERT_TRUE(testing_support::press(map(), "DemonWorld/btn"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("dmon/DmonPage").size(), 1u);
    // A screen that must not appear can only be waited for, so this passes after the whole wait
    // has run out.
    EXPECT_FALSE(testing_support::runUntil([] { return testing_support::screenShown(UI::Type::dmon_world); }, 1.0));

    // The second press uses the same map, which shows that a failed page leaves the button usable.
    server.clearReply("dmon/DmonPage");
    ASSERT_TRUE(testing_support::press(map(), "DemonWorld/btn"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("dmon/DmonPage").size(), 2u);
    ASSERT_TRUE(testing_support::runUntil([] { return testing_support::screenShown(UI::Type::dmon_world); }, 2.0));
    EXPECT_TRUE(DmonDataSet::is_dmon_opened);

    // Below level 30 the button toasts its lock and sends nothing.
    UIManager::unload(UI::Type::dmon_world);
    PlayerDataSet::player->level = 29;
    openMap();
    ASSERT_TRUE(testing_support::press(map(), "DemonWorld/btn"));
    ASSERT_TRUE(settle());
    // The total is still 2, so the locked button stopped before sending.
    EXPECT_EQ(server.receivedFor("dmon/DmonPage").size(), 2u);
    EXPECT_EQ(toasts(), (Names{"CONTENT_OPEN_LIMIT_LEVEL"}));
}

// A claimed mail's reward names its dmon as newly got, judged before the grant stores it.
TEST_F(DMonLogicTest, AClaimedMailsDmonIsTheNewlyGotDmonJudgedBeforeTheGrant) {
    // The sample player holds no Onyx. The reply names it in the reward and carries the record to
    // store in reward_result.
    server.setReply("mail/RecvMail",
                    json{{"recv_mail_response",
                          {{"result", "success"},
                           {"reward", {{"reward_type", "dmon_egg"}, {"count", 1}, {"dmon_type", "Onyx"}}},
                           {"reward_result",
                            {{"dmon_list", {{{"player_id", 1001}, {"dmon_type", "Onyx"}, {"phase", 1}, {"fragment", 0}}}}}}}}});
    MailLogic::recvMail("notice", 2, "snapshot");
    ASSERT_TRUE(settle());
    ASSERT_TRUE(DmonDataSet::buy_egg_dmon);
    EXPECT_EQ(DmonDataSet::buy_egg_dmon->dmon_type, "Onyx");
    // The grant stores Onyx at phase 1, so a judgement made after it would have found the dmon
    // owned and given true.
    EXPECT_FALSE(DmonDataSet::buy_already_have_dmon);
    EXPECT_EQ(dmonState("Onyx"), "1:0") << "stored by the grant";
}

}  // namespace
}  // namespace game

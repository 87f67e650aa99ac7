// The dispatch requests against the local server's per-run slots: the fields sent, the reply stored
// before the continuation, the spinner, the analytics event, and what a refusal or failure leaves.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "core/net/CommUi.h"
#include "core/platform/PluginControl.h"
#include "dmons/DmonDataSet.h"
#include "dungeons/DispatchDataSet.h"
#include "dungeons/DispatchLogic.h"
#include "dungeons/DispatchTestSupport.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Analytics.h"
#include "platform/Engine.h"
#include "player/PlayerDataSet.h"
#include "shell/ui/CommLoading.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/ServerFaults.h"

namespace game {
namespace {

using nlohmann::json;
using namespace dispatch_test;
using State = Dispatch::DispatchState;

// Sends DispatchLogic requests to the local server and checks what each leaves behind: the fields
// received, the static data sets, the alerts, the events and the spinner. Replies arrive
// asynchronously, so a test sends, waits in settle(), and then reads the data sets. Continuations
// capture locals such as ran by reference, which is why settle() has to finish before those locals
// go out of scope.
class DispatchLogicTest : public testing_support::ScreenTest {
  protected:
    // The base set-up comes first because the rest relies on its server and engine. The toast hook
    // then diverts messages into alerts, which lets tests count refusals.
    void SetUp() override {
        ScreenTest::SetUp();
        CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        trackingObject = platform::GameObject::create("StartMain");
        PluginControl::init(trackingObject->addComponent<platform::Component>());
        // Frames run until analytics has no answer outstanding, so that no late one lands after
        // the clearing below and upsets a test's counts.
        ASSERT_TRUE(
            platform::FrameLoop::runUntil([] { return platform::Analytics::pendingAnswers() == 0; }, 20));
        const auto game = gameNow(server.server());
        loadDispatchSample(true, &game);
        // Has to stay last: tests expect exact event counts, and PiecesAssemble expects no event
        // of any name.
        platform::Analytics::clearCalls();
    }
    // A loading screen that does not exist yet counts as not shown; the null check has to precede
    // the activeInHierarchy call.
    static bool spinnerShown() {
        return UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeInHierarchy();
    }
    static int events(const std::string& name) {
        int n = 0;
        for (auto& e : platform::Analytics::events()) n += e.name == name;
        return n;
    }
    // Joins each pair as name=value in the order the server lists them, so comparing with a Names
    // literal checks field order as well as content.
    Names fields(const std::string& action) const {
        Names out;
        for (const auto& [n, v] : server.lastFields(action)) out.push_back(n + "=" + v);
        return out;
    }
    // Dereferences without a check: the slot has to be in the data set.
    static State state(int slot) { return DispatchDataSet::getDispatch(slot)->state; }

    // Keeps alive the object whose component was handed to PluginControl, for as long as the
    // fixture exists.
    std::shared_ptr<platform::GameObject> trackingObject;
};

TEST_F(DispatchLogicTest, ThePageStoresPlayerRecordAndSlotsBeforeItsContinuation) {
    int ran = 0;
    DispatchLogic::page([&] {
        ++ran;
        // The set-up leaves playerDispatch empty, as the failure test below confirms, so a value
        // here can only come from this reply. A failed ASSERT returns from the lambda alone; the
        // checks after settle() still run.
        ASSERT_TRUE(DispatchDataSet::playerDispatch) << "stored before the continuation";
        EXPECT_EQ(DispatchDataSet::playerDispatch->level, 3);
        EXPECT_EQ(events("island_dispatch_enter"), 0) << "the event follows the continuation";
    });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(server.lastFields("dispatch/DispatchPage").empty());
    EXPECT_EQ(DispatchDataSet::playerDispatch->exp, 400);
    // The data set keeps all five slots, the collected slot 5 included, although the board does
    // not list that one.
    EXPECT_EQ(DispatchDataSet::getDispatchList().size(), 5u);
    EXPECT_EQ(PlayerDataSet::player->cash, 3000);
    EXPECT_EQ(events("island_dispatch_enter"), 1);
    EXPECT_FALSE(spinnerShown());
}

TEST_F(DispatchLogicTest, ThePaidRefreshTakesDiamondsAndKeepsLockedAndRunningSlots) {
    int ran = 0;
    DispatchLogic::refresh([&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(server.lastFields("dispatch/DispatchRefresh").empty());
    // 3000 diamonds less the price of 100.
    EXPECT_EQ(PlayerDataSet::player->cash, 2900);
    // Asserts that the quest changed and not which one replaces it.
    EXPECT_NE(DispatchDataSet::getDispatch(1)->dispatch_id, 101) << "an open slot gets a new quest";
    // Slot 2 is running and slot 3 has ended but awaits collection. A refresh that replaced either
    // would lose a quest already under way.
    EXPECT_EQ(DispatchDataSet::getDispatch(2)->dispatch_id, 112);
    EXPECT_EQ(DispatchDataSet::getDispatch(3)->dispatch_id, 106);
    EXPECT_EQ(DispatchDataSet::getDispatch(4)->dispatch_id, 123) << "locked";
    EXPECT_EQ(state(5), State::AVAILABLE) << "a collected slot is refilled";
    // Slot 3's ended quest is still uncollected after the refresh, so the flag has to be true.
    EXPECT_TRUE(DispatchDataSet::isExistFinishDispatch()) << "the timer was recomputed";
    EXPECT_EQ(events("island_dispatch_refresh"), 1);
}

TEST_F(DispatchLogicTest, AStartSendsSlotAndTheTypesJoinedByCommas) {
    int ran = 0;
    // Slot 4 asks for one member of promotion rank 1 and two of one star or more, so the party has
    // to meet both for the server to accept it.
    DispatchLogic::dispatchStart(4, {"Mars", "Gale", "Sasquatch"}, [&] {
        ++ran;
        EXPECT_EQ(state(4), State::PROCESSING);
        EXPECT_TRUE(spinnerShown()) << "the spinner ends after the continuation";
    });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    // The whole party travels as one field; the names are not sent as repeated fields.
    EXPECT_EQ(fields("dispatch/DispatchStart"), (Names{"slot=4", "guardian_list=Mars,Gale,Sasquatch"}));
    EXPECT_EQ(DispatchDataSet::getDispatch(4)->cur_guardian_arr, (Names{"Mars", "Gale", "Sasquatch"}));
    EXPECT_TRUE(DispatchDataSet::isGuardianDispatching(*GuardianDataSet::getGuardian("Gale")));
    EXPECT_EQ(events("island_dispatch_play"), 1);
    EXPECT_FALSE(spinnerShown());
}

TEST_F(DispatchLogicTest, TheServerRefusesStartsItCannotTake) {
    // One start the server has to refuse: the slot asked for and the party sent to it.
    struct Case {
        const char* name;
        int slot;
        Names party;
    };
    // Each row breaks a different rule. The long party has nine names against a limit of eight; in
    // "a guardian away" Mars is free but Fatality is out, and one busy member is enough to refuse
    // them all.
    const Case cases[] = {
        {"a running slot", 2, {"Mars"}},
        {"a collected slot", 5, {"Mars"}},
        {"an empty party", 1, {}},
        {"more than eight",
         1,
         {"Sasquatch", "Mars", "Gale", "Onyx", "Pebble", "Ember", "Frost", "Vale", "Raven"}},
        {"a guardian not owned", 1, {"Wisp"}},
        {"a guardian away", 1, {"Mars", "Fatality"}},
        {"a condition unmet", 4, {"Mars"}},  // two members of one star or more
    };
    // The cases share one fixture without reloading it. That works because a refusal leaves slots
    // 1 and 4 open, which is asserted each round; a start accepted by mistake would make later
    // cases fail for another reason.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        int ran = 0;
        DispatchLogic::dispatchStart(c.slot, c.party, [&] { ++ran; });
        ASSERT_TRUE(settle());
        EXPECT_EQ(ran, 0);
        EXPECT_EQ(alerts.size(), 1u);
        EXPECT_EQ(state(1), State::AVAILABLE);
        EXPECT_EQ(state(4), State::AVAILABLE);
    }
    EXPECT_EQ(events("island_dispatch_play"), 0);
}

TEST_F(DispatchLogicTest, ACollectionStoresRewardResultExperienceAndTheSlot) {
    // Slot 3 ended before the login; its quest gives the guardian Lumen, not owned yet.
    int ran = 0;
    DispatchLogic::dispatchEnd(3, [&] {
        ++ran;
        // The reward has to be stored by now, since a caller decides from it which result to show.
        EXPECT_EQ(DispatchDataSet::dispatchReward.reward_type, Reward::Type::guardian);
    });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(fields("dispatch/DispatchEnd"), (Names{"slot=3"}));
    EXPECT_EQ(DispatchDataSet::dispatchReward.guardian_type, "Lumen");
    // The previous record still says not owned while the data set already says owned. Comparing
    // the two is what tells a new guardian from one the player had.
    ASSERT_TRUE(DispatchDataSet::dispatchPrevGuardian);
    EXPECT_FALSE(DispatchDataSet::dispatchPrevGuardian->is_has_ally);
    EXPECT_TRUE(GuardianDataSet::getGuardian("Lumen")->is_has_ally);
    EXPECT_EQ(state(3), State::DONE);
    // 400 plus 40 for the quest. Level 4 starts at 600, so the level stays at 3.
    EXPECT_EQ(DispatchDataSet::playerDispatch->exp, 440);
    EXPECT_EQ(DispatchDataSet::playerDispatch->level, 3);
    // Slot 3's party is free again once collected; slot 2 is the one still running, and these two
    // remain listed as away.
    EXPECT_EQ(DispatchDataSet::dispatchGList, (Names{"Fatality", "Nova"}));
    EXPECT_EQ(events("island_dispatch_done"), 1);

    // Slot 2 runs for another hour.
    DispatchLogic::dispatchEnd(2, [&] { ++ran; });
    ASSERT_TRUE(settle());
    // The counter is shared by the three collections of this test, so an unchanged 1 means the
    // refusal ran no continuation.
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(state(2), State::PROCESSING);
    EXPECT_EQ(events("island_dispatch_done"), 1);

    // A collection that grants a dmon leaves it as the newly got one, judged before the grant.
    EXPECT_FALSE(DmonDataSet::buy_egg_dmon) << "the guardian collection got none";
    // A prepared reply replaces the server's own answer. Slot 1 is merely open and could not be
    // collected otherwise, and the reply carries just the reward and its result.
    server.setReply("dispatch/DispatchEnd",
                    json{{"dispatch_end_response",
                          {{"reward", {{"reward_type", "dmon"}, {"count", 1}, {"dmon_type", "Wisp"}}},
                           {"reward_result", {{"dmon_list", json::array({{{"dmon_type", "Wisp"}, {"phase", 1}}})}}}}}});
    DispatchLogic::dispatchEnd(1, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 2);
    ASSERT_TRUE(DmonDataSet::buy_egg_dmon);
    EXPECT_EQ(DmonDataSet::buy_egg_dmon->dmon_type, "Wisp");
    // Had ownership been judged after storing dmon_list, Wisp would already be found and this
    // would be true.
    EXPECT_FALSE(DmonDataSet::buy_already_have_dmon);
}

TEST_F(DispatchLogicTest, PiecesAssembleOnceEnoughAreOwnedAndTheContinuationFollowsTheSpinner) {
    int ran = 0;
    DispatchLogic::pieceAssemble(1, [&] { ++ran; });  // 25 of 30
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 0);
    // A refused assembly takes no pieces.
    EXPECT_EQ(DispatchDataSet::getPlayerPiece(1)->count, 25);

    DispatchLogic::pieceAssemble(2, [&] {
        ++ran;
        // The order differs from dispatchStart, where the spinner is still up while the
        // continuation runs.
        EXPECT_FALSE(spinnerShown());
        // Six pieces were held, so this assembly used five and left one.
        EXPECT_EQ(DispatchDataSet::getPlayerPiece(2)->count, 1);
    });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(fields("dispatch/PieceAssemble"), (Names{"piece_id=2"}));
    EXPECT_EQ(DispatchDataSet::pieceAssembleReward.reward_type, Reward::Type::four_star_recruit);
    // Null means there was no earlier record at all. Lumen, in the collection test, had a record
    // that was marked not owned.
    EXPECT_FALSE(DispatchDataSet::pieceAssembleGuardian) << "Orbit was not held before the grant";
    ASSERT_TRUE(GuardianDataSet::getGuardian("Orbit"));
    EXPECT_TRUE(GuardianDataSet::getGuardian("Orbit")->is_has_ally);
    EXPECT_EQ(platform::Analytics::events().size(), 0u) << "no event";
}

TEST_F(DispatchLogicTest, TheLockTogglesAndReportsTheCollectionEvent) {
    int ran = 0;
    // The request names the slot but not the wanted state. The server flips what it holds, so
    // sending the same request twice ends where it began.
    DispatchLogic::dispatchRefreshLock(1, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(fields("dispatch/DispatchRefreshLock"), (Names{"slot=1"}));
    EXPECT_TRUE(DispatchDataSet::getDispatch(1)->lock_refresh);
    DispatchLogic::dispatchRefreshLock(1, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(DispatchDataSet::getDispatch(1)->lock_refresh);
    // Locking and unlocking each record the event name that a collection also uses, so a count of
    // it mixes both actions.
    EXPECT_EQ(events("island_dispatch_done"), 2);
}

TEST_F(DispatchLogicTest, AFailureOrAReplyWithoutItsObjectRunsNothingAndChangesNothing) {
    // Pairs an action path, used to install the fault, with the call that triggers it. The counter
    // is passed in so that each round can count on its own variable.
    struct Request {
        const char* action;
        std::function<void(int& ran)> send;
    };
    // Each request would succeed without the fault: slot 1 is open without conditions, slot 3 has
    // ended and piece 2 has enough pieces. What stops them is therefore the fault itself.
    const Request requests[] = {
        {"dispatch/DispatchPage", [](int& ran) { DispatchLogic::page([&ran] { ++ran; }); }},
        {"dispatch/DispatchRefresh", [](int& ran) { DispatchLogic::refresh([&ran] { ++ran; }); }},
        {"dispatch/DispatchStart",
         [](int& ran) { DispatchLogic::dispatchStart(1, {"Mars"}, [&ran] { ++ran; }); }},
        {"dispatch/DispatchEnd", [](int& ran) { DispatchLogic::dispatchEnd(3, [&ran] { ++ran; }); }},
        {"dispatch/PieceAssemble", [](int& ran) { DispatchLogic::pieceAssemble(2, [&ran] { ++ran; }); }},
        {"dispatch/DispatchRefreshLock",
         [](int& ran) { DispatchLogic::dispatchRefreshLock(1, [&ran] { ++ran; }); }},
    };
    // Every fault meets every request on the same fixture, with no reload in between. A change
    // leaked by one round therefore also shows up in the checks of the rounds after it.
    for (const auto& f : testing_support::serverFaults()) {
        for (const auto& r : requests) {
            SCOPED_TRACE(std::string(f.name) + " " + r.action);
            alerts.clear();
            f.set(server, r.action);
            int ran = 0;
            r.send(ran);
            ASSERT_TRUE(settle());
            EXPECT_EQ(ran, 0);
            EXPECT_FALSE(DispatchDataSet::playerDispatch);
            EXPECT_EQ(PlayerDataSet::player->cash, 3000);
            EXPECT_EQ(state(1), State::AVAILABLE);
            EXPECT_FALSE(DispatchDataSet::getDispatch(1)->lock_refresh);
            // Slot 3 has ended, but its stored state stays PROCESSING until a collection succeeds.
            EXPECT_EQ(state(3), State::PROCESSING);
            EXPECT_EQ(DispatchDataSet::getPlayerPiece(2)->count, 6);
            EXPECT_EQ(DispatchDataSet::dispatchReward.reward_type, Reward::Type::none);
            EXPECT_FALSE(spinnerShown());
            // The fault table says whether a fault is reported to the player; a reported one gives
            // exactly one message.
            EXPECT_EQ(alerts.size(), f.alerted ? 1u : 0u);
            EXPECT_TRUE(platform::Analytics::events().empty());
            // Removes the reply installed for this action so that it does not carry over into
            // later rounds.
            server.clearReply(r.action);
        }
    }
}

// Each request keeps its own continuation: two pages in flight, the first answered last.
TEST_F(DispatchLogicTest, TwoRequestsInFlightEachReachTheirOwnContinuation) {
    Names order;
    // The wait below counts received page requests, so earlier ones have to be dropped first.
    server.clearReceived();
    server.setDelay("dispatch/DispatchPage", 300);
    DispatchLogic::page([&] { order.push_back("page A"); });
    // The delay may change only after the server has received page A. Changed earlier, it could
    // apply to A as well, and the replies would not cross.
    ASSERT_TRUE(testing_support::runUntil(
        [&] { return server.receivedFor("dispatch/DispatchPage").size() == 1; }, 5.0));
    server.setDelay("dispatch/DispatchPage", 0);
    DispatchLogic::page([&] { order.push_back("page B"); });
    ASSERT_TRUE(settle());
    // B overtakes A, and each name appears once. A single shared continuation would show up here
    // as one name twice or one missing.
    EXPECT_EQ(order, (Names{"page B", "page A"}));
    EXPECT_EQ(events("island_dispatch_enter"), 2);
    EXPECT_FALSE(spinnerShown());
}

}  // namespace
}  // namespace game

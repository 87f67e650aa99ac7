// The limited dungeon requests over HTTP against the local server's per-run event, in the booted game
// scene: the fields each sends in order, the reply stored before its continuation, the spinner order, the
// start's guard and its own failure handling, the claim's event pages, and what a fault leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameServer.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "core/time/TimeControl.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/LimitedDungeonDataSet.h"
#include "dungeons/LimitedDungeonLogic.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "hub/EventRecords.h"
#include "hub/QuestDataSet.h"
#include "platform/Http.h"
#include "player/PlayerDataSet.h"
#include "player/Reward.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "support/GameSceneDriver.h"
#include "support/ServerFaults.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using Mode = GameMain::GAME_MODE;
using Names = std::vector<std::string>;
using Fields = server::Fields;
using LDS = LimitedDungeonDataSet;

// A file that can't be read gives a null json instead of an error, so a wrong path shows up later,
// where the data is used. Malformed text throws from parse.
json ldLogicData(const std::string& path) {
    const auto text = server::readFile(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    return text ? json::parse(*text) : json();
}

// Boots the game scene, points Comm at the local server and records what happens in one list,
// order. Spinner, toast, alert, continuation and quest flag all push their names there, so a test
// can compare their sequence as a whole. Tests clear the list before the step they measure.
class LimitedDungeonLogicTest : public testing::Test {
  protected:
    void SetUp() override {
        Reward::initType();
        // A fixed step makes a count of frames mean the same span of game time on a slow and a
        // fast machine. The waits below that count frames depend on it.
        platform::FrameLoop::setFixedStep(0.25);
        scene = std::make_unique<testing_support::GameSceneDriver>(7);
        ASSERT_TRUE(scene->boot());
        Comm::init(&scene->host);
        Comm::setSite(Comm::Type::main, server.baseUrl());
        // The four CommUi hooks are replaced, so the test sees the calls instead of the real
        // screens. They capture this and write to order.
        CommUi::toast = [this](const std::string& text) { order.push_back("toast " + text); };
        CommUi::alert = [this](const std::string& text, bool) { order.push_back("alert " + text); };
        // The delayed flag is part of the recorded name. An expected "spinner" therefore also
        // checks that the request asked for the delayed one; an undelayed start would read
        // "spinner at once" and fail the comparison.
        CommUi::startCommLoading = [this](bool delayed) { order.push_back(delayed ? "spinner" : "spinner at once"); };
        CommUi::endCommLoading = [this] { order.push_back("end"); };
        // The callback captures this, so it is registered under the fixture and the tag "ldl", and
        // TearDown removes it with the same pair. Left registered, it would point to a destroyed
        // fixture in the next test.
        Updater::addCallbackNoParam(Updater::CallbackKey::event_quest_aval, this, "ldl",
                                    [this] { order.push_back("event_quest_aval"); });
        // The player and the guardians come from the same login data the server ships, so names
        // such as Sasquatch and Mars exist on both sides.
        json login = ldLogicData("auth/Login.json")["login_data"]["game_data"];
        PlayerDataSet::setPlayer(login["player"]);
        GuardianDataSet::setGuardianData(login["guardian_data"], false);
        ASSERT_TRUE(DungeonDataSet::initModel(ldLogicData("model/tables/dungeon.json")));
        TimeControl::updateVar = false;
        // The client's server time is set from the server's own clock, so both sides compare the
        // event's dates with the same now.
        TimeControl::setServerTime(server::nowSeconds());
    }
    void TearDown() override { Updater::removeCallbackNoParam(Updater::CallbackKey::event_quest_aval, this, "ldl"); }

    // Waits until the server has seen at least count requests for the action and no request is in
    // flight. The count is a total since the test began, not since the last wait, so a second
    // request of one action needs 2. False means the wait timed out.
    bool settle(const std::string& action, size_t count) {
        const bool done = testing_support::runUntil(
            [&] { return server.receivedFor(action).size() >= count && platform::Http::inFlight() == 0; }, 60.0);
        // A few more frames after the last reply, so that work left for a following frame has run
        // before the test looks at the state.
        platform::FrameLoop::runFrames(3);
        return done;
    }
    Fields sent(const std::string& action) const { return server.lastFields(action); }
    GameMain& main() { return scene->main(); }
    // Reads through the current pointer on each call. A page must have been stored first, and the
    // reference shouldn't be kept across a request, since a reply can put another record in its
    // place.
    static const PlayerLimitedDungeon& pld() { return *LDS::playerLimitedDungeon; }
    // Gives a continuation that adds the name to order. It keeps the bare pointer, so the name
    // must outlive the request; the tests pass string literals.
    LimitedDungeonLogic::Action mark(const char* name) {
        return [this, name] { order.push_back(name); };
    }
    // Passes the current onInit, so the first call of a test asks for the lists and a later one
    // does not. A failed ASSERT in this helper returns from the helper alone and the calling test
    // runs on, unless the call is wrapped in ASSERT_NO_FATAL_FAILURE.
    void page() {
        LimitedDungeonLogic::page(LDS::onInit, nullptr);
        ASSERT_TRUE(settle("limited_dungeon/LimitedDungeonPage", ++pages));
    }
    // Puts one guardian into the entry's party; the leaving type stays empty.
    void deploy(int idx, const std::string& join) {
        LimitedDungeonLogic::deploy(idx, join, "", nullptr);
        ASSERT_TRUE(settle("limited_dungeon/LimitedDungeonDeploy", ++deploys));
    }
    // A won battle on the floor; the scene's mode as the floor list leaves it.
    void winFloor(int idx, int floor) {
        // A start halts the story and leaves isRun false, and in stage mode a start is refused
        // while it is false. Setting it here lets the helper be called several times in a row.
        // Floors must be won in order, since the server refuses a floor beyond the next one.
        GameMain::isRun = true;
        ASSERT_TRUE(LimitedDungeonLogic::start(idx, floor, false, nullptr));
        ASSERT_TRUE(settle("limited_dungeon/LimitedDungeonStart", ++starts));
        // The id comes from the start's reply, which the line before has waited for. Ending
        // earlier would send the id of a previous battle or 0.
        LimitedDungeonLogic::end(LDS::battleId, true, nullptr);
        ASSERT_TRUE(settle("limited_dungeon/LimitedDungeonEnd", ++ends));
    }

    // Declared before the scene, so it is destroyed after it and still listens while the scene
    // shuts down.
    testing_support::TestServer server;
    std::unique_ptr<testing_support::GameSceneDriver> scene;
    Names order;
    // Totals sent through the helpers, raised before each wait because settle counts from the
    // start of the test.
    size_t pages = 0, deploys = 0, starts = 0, ends = 0;
};

TEST_F(LimitedDungeonLogicTest, TheFirstPageAsksForTheListsAndStoresThemBeforeItsContinuation) {
    // The flag passed in becomes need_floor_info. It is still true inside the continuation, though
    // the lists are stored by then, and the next page sends False: the flag changes after the
    // continuation has run.
    LimitedDungeonLogic::page(LDS::onInit, [this] {
        order.push_back("cb");
        EXPECT_TRUE(LDS::onInit);
        EXPECT_EQ(LDS::getLimitedDungeonInfoList().size(), 3u);
    });
    // Checked before a frame has run, so the spinner is asked for within the call itself, not when
    // the request goes out.
    EXPECT_EQ(order, (Names{"spinner"}));
    ASSERT_TRUE(settle("limited_dungeon/LimitedDungeonPage", 1));
    EXPECT_EQ(sent("limited_dungeon/LimitedDungeonPage"), (Fields{{"need_floor_info", "True"}}));
    // The continuation runs while the spinner is still up; the sweep further down does it the
    // other way round.
    EXPECT_EQ(order, (Names{"spinner", "cb", "end"}));

    // Three entries of ten floors with their own rules, the event running for some days yet.
    const auto entries = LDS::getLimitedDungeonInfoList();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]->target_guardian, "Sasquatch");
    EXPECT_EQ(entries[0]->enter_group_arr, (std::vector<ZUtil::EntryLimitType>{ZUtil::EntryLimitType::patch,
                                                                                 ZUtil::EntryLimitType::cheat}));
    EXPECT_EQ(entries[1]->enter_group_arr, (std::vector<ZUtil::EntryLimitType>{ZUtil::EntryLimitType::patch,
                                                                                 ZUtil::EntryLimitType::melee}));
    EXPECT_EQ(entries[2]->enter_group_arr, (std::vector<ZUtil::EntryLimitType>{ZUtil::EntryLimitType::star3}));
    EXPECT_EQ(entries[0]->getName(), "Hungry Caves");
    for (int idx = 1; idx <= 3; ++idx) {
        SCOPED_TRACE(idx);
        ASSERT_TRUE(LDS::getLimitedDungeonFloorList(idx));
        EXPECT_EQ(LDS::getLimitedDungeonFloorList(idx)->size(), 10u);
    }
    EXPECT_EQ(LDS::getLimitedDungeonFloor(1, 10)->point, 100);
    EXPECT_EQ(LDS::getLimitedDungeonFloor(2, 2)->point, 35);
    EXPECT_EQ(LDS::getLimitedDungeonFloor(2, 1)->normal_immune_type, "P");
    EXPECT_EQ(LDS::getLimitedDungeonFloor(3, 1)->boss_status_effect_type, "Stun");
    EXPECT_EQ(pld().ticket_count, 5);
    EXPECT_EQ(pld().cash_start_count, 3);
    const int64_t now = server::nowSeconds();
    EXPECT_LT(LDS::limitedDungeon->start_date, now);
    // 86400 seconds are one day, so the event has more than a day left whatever time the test
    // runs.
    EXPECT_GT(LDS::limitedDungeon->dungeon_end_date, now + 86400);
    EXPECT_EQ(LDS::limitedDungeon->target_guardian_bonus, 50);
    EXPECT_FALSE(LDS::isRewardAval);

    // The next page asks for no lists and keeps the stored ones.
    page();
    EXPECT_EQ(sent("limited_dungeon/LimitedDungeonPage"), (Fields{{"need_floor_info", "False"}}));
    EXPECT_EQ(LDS::getLimitedDungeonInfoList().size(), 3u);
    EXPECT_EQ(LDS::getLimitedDungeonFloorList(3)->size(), 10u);
}

TEST_F(LimitedDungeonLogicTest, EachPartyChangeKeepsItsOwnContinuationAndEntry) {
    page();
    // Selects entry 1 as the one whose members fill partyGTypeList and standbyGTypeList, which are
    // read below.
    LDS::setParty(1);
    order.clear();
    // The second change is sent before the first is answered, so two requests are open together.
    // If the continuation or the entry index were kept in one shared place, the second call would
    // overwrite the first.
    LimitedDungeonLogic::deploy(1, "Sasquatch", "", mark("first"));
    LimitedDungeonLogic::deploy(2, "Mars", "", mark("second"));
    ASSERT_TRUE(settle("limited_dungeon/LimitedDungeonDeploy", 2));
    // Counts are compared instead of the whole sequence, because the steps of two overlapping
    // requests may mix. Each continuation has to run once and each spinner has to end.
    EXPECT_EQ(std::count(order.begin(), order.end(), "first"), 1);
    EXPECT_EQ(std::count(order.begin(), order.end(), "second"), 1);
    EXPECT_EQ(std::count(order.begin(), order.end(), "end"), 2);
    // Each entry has its own flag on the guardian, so a reply read for the wrong entry would show
    // here as a flag on the wrong party.
    EXPECT_TRUE(GuardianDataSet::getGuardian("Sasquatch")->limited_party1);
    EXPECT_TRUE(GuardianDataSet::getGuardian("Mars")->limited_party2);
    // The first reply was read for entry 1: Sasquatch is in its party.
    EXPECT_NE(std::find(LDS::partyGTypeList.begin(), LDS::partyGTypeList.end(), "Sasquatch"), LDS::partyGTypeList.end());
    EXPECT_EQ(std::find(LDS::standbyGTypeList.begin(), LDS::standbyGTypeList.end(), "Sasquatch"),
              LDS::standbyGTypeList.end());

    // Fields in order; removing sends the type as the leaving one; continuation before the spinner's end.
    order.clear();
    LimitedDungeonLogic::deploy(1, "", "Sasquatch", mark("cb"));
    ASSERT_TRUE(settle("limited_dungeon/LimitedDungeonDeploy", 3));
    EXPECT_EQ(sent("limited_dungeon/LimitedDungeonDeploy"),
              (Fields{{"target_party", "1"}, {"join_guardian_type", ""}, {"exit_guardian_type", "Sasquatch"}}));
    EXPECT_EQ(order, (Names{"spinner", "cb", "end"}));
    EXPECT_FALSE(GuardianDataSet::getGuardian("Sasquatch")->limited_party1);
    EXPECT_EQ(std::find(LDS::partyGTypeList.begin(), LDS::partyGTypeList.end(), "Sasquatch"), LDS::partyGTypeList.end());
    // A guardian taken out goes to the end of the waiting list, not back to an earlier place.
    EXPECT_EQ(LDS::standbyGTypeList.back(), "Sasquatch");
}

TEST_F(LimitedDungeonLogicTest, AStartIsGuardedSendsItsFieldsAndHaltsTheStoryUntilTheBattle) {
    page();
    // The toast's text is looked up by this code, so setting it makes the exact comparison below
    // independent of the loaded texts.
    Locale::codeDict["STAGE_CHANGING_TRY_LATER"] = "Try later";
    // Stage mode with isRun false is the state the guard refuses: start returns false, shows the
    // toast and drops the continuation.
    main().game_mode = Mode::STAGE;
    GameMain::isRun = false;
    order.clear();
    EXPECT_FALSE(LimitedDungeonLogic::start(1, 1, false, mark("cb")));
    // Runs some frames so that a request sent late would also be seen by the next two checks.
    platform::FrameLoop::runFrames(8);
    EXPECT_EQ(order, (Names{"toast Try later"}));
    EXPECT_TRUE(server.receivedFor("limited_dungeon/LimitedDungeonStart").empty());

    // Read before the start, because the start is expected to save this index in backupStage.
    const int story = GameMain::cur_stage_idx();
    GameMain::isRun = true;
    order.clear();
    ASSERT_TRUE(LimitedDungeonLogic::start(1, 1, false, [this] {
        order.push_back("cb");
        // The local server numbers its battles from 801 in each run, so the retry below gets 802.
        // The id is already stored when the continuation runs.
        EXPECT_EQ(LDS::battleId, 801);
    }));
    // The halt happens within the call, before a reply can arrive. After success isRun stays
    // false, and it is the failure path that turns it on again.
    EXPECT_FALSE(GameMain::isRun);
    EXPECT_EQ(GameMain::backupStage, story);
    ASSERT_TRUE(settle("limited_dungeon/LimitedDungeonStart", 1));
    EXPECT_EQ(sent("limited_dungeon/LimitedDungeonStart"),
              (Fields{{"idx", "1"}, {"floor", "1"}, {"is_cash", "False"}}));
    EXPECT_EQ(order, (Names{"spinner", "cb", "end"}));
    EXPECT_FALSE(GameMain::isRun);

    // From the result of a limited dungeon battle (its mode, not running) a retry is accepted.
    main().game_mode = Mode::LIMITED_DUNGEON;
    ASSERT_TRUE(LimitedDungeonLogic::start(1, 1, true, nullptr));
    ASSERT_TRUE(settle("limited_dungeon/LimitedDungeonStart", 2));
    // The last field is compared as a name and value pair, which also fixes its place at the end
    // of the request.
    EXPECT_EQ(sent("limited_dungeon/LimitedDungeonStart").back(), (std::pair<std::string, std::string>{"is_cash", "True"}));
    EXPECT_EQ(LDS::battleId, 802);
}

TEST_F(LimitedDungeonLogicTest, ARefusedOrFailedStartResumesTheStoryWithoutAnAlert) {
    page();
    // The first two cases need no arranged reply, since the server itself refuses them: with
    // nothing cleared only floor 1 is open, so 3 is too far, and 11 lies beyond the ten floors.
    // The others replace the server's answer for a valid floor 1.
    const struct {
        const char* name;
        std::function<void()> arrange;
        int floor;
    } cases[] = {
        {"unreachable floor", [] {}, 3},
        {"no such floor", [] {}, 11},
        {"403", [this] { server.setStatus("limited_dungeon/LimitedDungeonStart", 403, R"({"message":"no"})"); }, 1},
        {"500", [this] { server.setStatus("limited_dungeon/LimitedDungeonStart", 500); }, 1},
        {"no response object",
         [this] { server.setReply("limited_dungeon/LimitedDungeonStart", {{"other_response", json::object()}}); }, 1},
    };
    // Shared by both loops, because settle compares with the total of starts sent in this test.
    size_t count = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        order.clear();
        GameMain::isRun = true;
        ASSERT_TRUE(LimitedDungeonLogic::start(1, c.floor, false, mark("cb")));
        ASSERT_TRUE(settle("limited_dungeon/LimitedDungeonStart", ++count));
        EXPECT_TRUE(GameMain::isRun) << "the story goes on";
        EXPECT_EQ(order, (Names{"spinner", "end"})) << "no continuation, no alert";
        // No start of this test has succeeded, so the id still has its initial 0.
        EXPECT_EQ(LDS::battleId, 0);
        // Takes the arranged answer away, so that the next case doesn't meet it.
        server.clearReply("limited_dungeon/LimitedDungeonStart");
    }
    EXPECT_EQ(pld().ticket_count, 5);

    // From a finished limited dungeon battle's result the run stays off: nothing is resumed.
    main().game_mode = Mode::LIMITED_DUNGEON;
    // The same failures with isRun false beforehand. A handler that set it to true on each failure
    // would pass the first loop and fail here, so it has to restore what the start found.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("from a result: ") + c.name);
        c.arrange();
        order.clear();
        GameMain::isRun = false;
        ASSERT_TRUE(LimitedDungeonLogic::start(1, c.floor, false, mark("cb")));
        ASSERT_TRUE(settle("limited_dungeon/LimitedDungeonStart", ++count));
        EXPECT_FALSE(GameMain::isRun);
        EXPECT_EQ(order, (Names{"spinner", "end"}));
        server.clearReply("limited_dungeon/LimitedDungeonStart");
    }
}

TEST_F(LimitedDungeonLogicTest, TheEndAndTheSweepStoreThePointsAndTheRecordInTheirOrder) {
    page();
    // Sasquatch is entry 1's target guardian, so having it in the party brings the extra 5 points
    // checked below: half of floor 1's 10, in line with the event's bonus of 50.
    deploy(1, "Sasquatch");
    GameMain::isRun = true;
    ASSERT_TRUE(LimitedDungeonLogic::start(1, 1, false, nullptr));
    ASSERT_TRUE(settle("limited_dungeon/LimitedDungeonStart", 1));
    order.clear();
    LimitedDungeonLogic::end(LDS::battleId, true, [this] {
        order.push_back("cb");
        EXPECT_EQ(LDS::getRewardPoint, 10);
    });
    ASSERT_TRUE(settle("limited_dungeon/LimitedDungeonEnd", 1));
    EXPECT_EQ(sent("limited_dungeon/LimitedDungeonEnd"), (Fields{{"battle_id", "801"}, {"is_win", "True"}}));
    EXPECT_EQ(order, (Names{"cb"})) << "no spinner";
    EXPECT_TRUE(LDS::is_win);
    EXPECT_EQ(LDS::getRewardPoint, 10);
    EXPECT_EQ(LDS::getAddRewardPoint, 105) << "featured guardian 5 and first clear 100";
    // 10 for the floor plus 105 extra gives 115. That passes the 100 of the first product, so a
    // reward is available.
    EXPECT_EQ(pld().point, 115);
    EXPECT_EQ(pld().floor1, 1);
    EXPECT_EQ(pld().ticket_count, 4);
    // One of the five tickets is gone, so a refresh time lies ahead and the timer for it runs.
    EXPECT_GT(pld().refresh_at, server::nowSeconds());
    EXPECT_TRUE(LDS::isRewardAval) << "product 1 needs 100";
    EXPECT_TRUE(LDS::ticketTimer->is_tick);

    // The sweep hides the spinner before its continuation; no first clear bonus.
    order.clear();
    // The sweep adds 10 + 5 to the 115 from before, which makes 130. The record is stored ahead of
    // the continuation here too, although the spinner has already ended.
    LimitedDungeonLogic::Clear(1, 1, false, [this] {
        order.push_back("cb");
        EXPECT_EQ(pld().point, 130);
    });
    ASSERT_TRUE(settle("limited_dungeon/LimitedDungeonClear", 1));
    EXPECT_EQ(sent("limited_dungeon/LimitedDungeonClear"), (Fields{{"idx", "1"}, {"floor", "1"}, {"is_cash", "False"}}));
    EXPECT_EQ(order, (Names{"spinner", "end", "cb"}));
    EXPECT_EQ(LDS::getRewardPoint, 10);
    EXPECT_EQ(LDS::getAddRewardPoint, 5);
    EXPECT_EQ(pld().ticket_count, 3);

    // A diamond sweep takes a diamond start and the price from the player's diamonds.
    const int cash = PlayerDataSet::player->cash;
    LimitedDungeonLogic::Clear(1, 1, true, nullptr);
    ASSERT_TRUE(settle("limited_dungeon/LimitedDungeonClear", 2));
    EXPECT_EQ(pld().cash_start_count, 2);
    EXPECT_EQ(PlayerDataSet::player->cash, cash - 150);

    // A lost battle gives nothing.
    GameMain::isRun = true;
    ASSERT_TRUE(LimitedDungeonLogic::start(1, 2, false, nullptr));
    ASSERT_TRUE(settle("limited_dungeon/LimitedDungeonStart", 2));
    LimitedDungeonLogic::end(LDS::battleId, false, nullptr);
    ASSERT_TRUE(settle("limited_dungeon/LimitedDungeonEnd", 2));
    EXPECT_FALSE(LDS::is_win);
    // The two values hold the last battle's gain and are overwritten, not added up: the 10 and 5
    // of the sweep become 0.
    EXPECT_EQ(LDS::getRewardPoint, 0);
    EXPECT_EQ(LDS::getAddRewardPoint, 0);
    EXPECT_EQ(pld().floor1, 1);
}

TEST_F(LimitedDungeonLogicTest, ClaimsHandOutTheProductsInOrderAndReplaceTheEventPages) {
    page();
    // The wrapper stops the test when a helper's ASSERT fails. No guardian is deployed here, so
    // the totals hold no featured bonus.
    for (int floor = 1; floor <= 2; ++floor) ASSERT_NO_FATAL_FAILURE(winFloor(1, floor));
    EXPECT_EQ(pld().point, 230) << "10 + 100, then 20 + 100";
    order.clear();
    LimitedDungeonLogic::recv([this] {
        order.push_back("cb");
        EXPECT_EQ(pld().shop_idx, 1);
    });
    ASSERT_TRUE(settle("limited_dungeon/LimitedDungeonRecv", 1));
    // The claim names no product. The server picks the next one from the player's record, and
    // shop_idx shows how many have been handed out.
    EXPECT_TRUE(sent("limited_dungeon/LimitedDungeonRecv").empty());
    // The quest flag comes last, after the spinner's end, so listeners run once the new pages are
    // stored.
    EXPECT_EQ(order, (Names{"spinner", "cb", "end", "event_quest_aval"}));
    ASSERT_FALSE(QuestDataSet::event_page_view_list.empty());
    EXPECT_EQ(QuestDataSet::event_page_view_list.back()->type, EventPageView::EventPageType::limited_dungeon_shop);
    EXPECT_TRUE(QuestDataSet::event_page_view_list.back()->isAvail());
    EXPECT_EQ(LDS::getLimitedDungeonProductList().size(), 5u);
    EXPECT_TRUE(LDS::isRewardAval) << "product 2 needs 200";

    LimitedDungeonLogic::recv(nullptr);
    ASSERT_TRUE(settle("limited_dungeon/LimitedDungeonRecv", 2));
    EXPECT_EQ(pld().shop_idx, 2);
    EXPECT_FALSE(LDS::isRewardAval) << "product 3 needs 300";

    // Too few points: refused, nothing changes.
    order.clear();
    // Keeps the pointer, so the comparisons below ask whether the very same record object is still
    // in place, not whether an equal one is.
    const auto record = LDS::playerLimitedDungeon;
    LimitedDungeonLogic::recv(mark("cb"));
    ASSERT_TRUE(settle("limited_dungeon/LimitedDungeonRecv", 3));
    EXPECT_EQ(std::count(order.begin(), order.end(), "cb"), 0);
    EXPECT_EQ(LDS::playerLimitedDungeon, record);

    // Pages without the shop page leave the record and the products, and still raise the flag.
    server.setReply("limited_dungeon/LimitedDungeonRecv",
                    {{"limited_dungeon_recv_response",
                      {{"event_page_view_list",
                        json::array({{{"id", 3}, {"type", "event_banner"}, {"event_banner_view_list", json::array()}}})}}}});
    order.clear();
    LimitedDungeonLogic::recv(mark("cb"));
    ASSERT_TRUE(settle("limited_dungeon/LimitedDungeonRecv", 4));
    EXPECT_EQ(order, (Names{"spinner", "cb", "end", "event_quest_aval"}));
    EXPECT_EQ(LDS::playerLimitedDungeon, record);
    EXPECT_EQ(LDS::getLimitedDungeonProductList().size(), 5u);
    // The list is replaced as a whole: one page in the reply leaves one page, and the shop page
    // from the earlier claims is gone.
    EXPECT_EQ(QuestDataSet::event_page_view_list.size(), 1u);
}

TEST_F(LimitedDungeonLogicTest, FaultsRunNoContinuationAndChangeNothing) {
    page();
    LDS::setParty(1);
    // Each row pairs an action's name, used to arrange the fault and to count requests, with a
    // call of that request that would change something if it worked.
    const struct {
        const char* action;
        std::function<void(LimitedDungeonLogic::Action)> send;
    } requests[] = {
        {"limited_dungeon/LimitedDungeonPage", [](auto cb) { LimitedDungeonLogic::page(true, cb); }},
        {"limited_dungeon/LimitedDungeonDeploy", [](auto cb) { LimitedDungeonLogic::deploy(1, "Mars", "", cb); }},
        {"limited_dungeon/LimitedDungeonClear", [](auto cb) { LimitedDungeonLogic::Clear(1, 1, false, cb); }},
        {"limited_dungeon/LimitedDungeonRecv", [](auto cb) { LimitedDungeonLogic::recv(cb); }},
    };
    // The state before the faults. The record and the event are compared by pointer, the party and
    // the pages element by element.
    const auto record = LDS::playerLimitedDungeon;
    const auto event = LDS::limitedDungeon;
    const auto party = LDS::partyGTypeList;
    const auto pagesBefore = QuestDataSet::event_page_view_list;
    for (const auto& r : requests) {
        for (const auto& fault : testing_support::serverFaults()) {
            SCOPED_TRACE(std::string(r.action) + " " + fault.name);
            fault.set(server, r.action);
            // Requests add up in the server's log over all faults, so each wait is for one more
            // than there are now.
            const size_t before = server.receivedFor(r.action).size();
            order.clear();
            r.send(mark("cb"));
            ASSERT_TRUE(settle(r.action, before + 1));
            EXPECT_EQ(std::count(order.begin(), order.end(), "cb"), 0);
            EXPECT_EQ(std::count(order.begin(), order.end(), "event_quest_aval"), 0);
            EXPECT_EQ(std::count(order.begin(), order.end(), "end"), 1) << "the spinner ends once";
            EXPECT_EQ(LDS::playerLimitedDungeon, record);
            EXPECT_EQ(LDS::limitedDungeon, event);
            EXPECT_EQ(LDS::partyGTypeList, party);
            // Mars is the guardian the deploy request asks to add. A set flag would mean that a
            // failed reply was applied in part.
            EXPECT_FALSE(GuardianDataSet::getGuardian("Mars")->limited_party1);
            EXPECT_EQ(QuestDataSet::event_page_view_list, pagesBefore);
            server.clearReply(r.action);
        }
    }
    // The battle end: a refusal or an error runs nothing; a reply without its object still ends the
    // battle with the verdict sent.
    for (const auto& fault : testing_support::serverFaults()) {
        SCOPED_TRACE(fault.name);
        fault.set(server, "limited_dungeon/LimitedDungeonEnd");
        const size_t before = server.receivedFor("limited_dungeon/LimitedDungeonEnd").size();
        int ran = 0;
        // Reset for each fault, so a true below can have come from this reply alone and not from
        // the one before.
        LDS::is_win = false;
        LimitedDungeonLogic::end(801, true, [&] { ++ran; });
        ASSERT_TRUE(settle("limited_dungeon/LimitedDungeonEnd", before + 1));
        // For a fault with alerted set, the continuation doesn't run and is_win stays false. For
        // one without it, the continuation runs once and is_win becomes the true that was sent.
        // The record stays as it was in both cases.
        EXPECT_EQ(ran, fault.alerted ? 0 : 1);
        EXPECT_EQ(LDS::is_win, !fault.alerted);
        EXPECT_EQ(LDS::playerLimitedDungeon, record);
        server.clearReply("limited_dungeon/LimitedDungeonEnd");
    }
}

}  // namespace
}  // namespace game

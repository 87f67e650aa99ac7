// The weekday dungeon requests over HTTP against the local server's per-run dungeon record, in the
// booted game scene: the fields each sends, the reply stored before its continuation, the spinner, the
// start's guard and its own failure handling, and what a refusal or a failure leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameServer.h"
#include "battle/BattlePartyManager.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "core/platform/AnalyticsMessagingService.h"
#include "core/platform/NotiControl.h"
#include "core/time/TimeControl.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/DungeonLogic.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "hub/QuestDataSet.h"
#include "platform/Analytics.h"
#include "platform/Http.h"
#include "platform/LogSink.h"
#include "platform/Push.h"
#include "player/PlayerDataSet.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "support/GameSceneDriver.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using Mode = GameMain::GAME_MODE;
using Names = std::vector<std::string>;
using Fields = server::Fields;

// Drives the dungeon request functions against a local test server and checks what is left behind:
// the stored record, the fields sent, the spinner calls, the logged events and the scheduled
// notifications. A test sets up state, makes a call, runs frames until the reply has been handled,
// then compares. Checks placed inside a continuation see the state at that moment, which is how
// the order of storing, continuing and ending the spinner is proved. Much of the state is static,
// so the fixture loads the sample record again before a test. Request counts add up within a test,
// so a repeated action has to wait for a higher count.
json readDataJson(const std::string& path) {
    const auto text = server::readFile(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    return text ? json::parse(*text) : json();
}

// The weekday 0-6 of the server's clock, and a dungeon of the sample table closed on it.
int serverWeekday() { return static_cast<int>((server::nowSeconds() / 86400 + 4) % 7); }
// Indexed by serverWeekday, where 0 is Sunday: on a Monday, index 1 gives FightersFury, which
// opens on Tuesday and Friday. The table is written out by hand, so a change to the opening days
// in the sample data needs a change here too, or the closed day case would ask for an open
// dungeon.
std::string closedToday() {
    const char* byDay[] = {"HungryBird", "FightersFury", "HungryBird", "FightersFury",
                           "GuardiansGameRoom", "HungryBird", "FightersFury"};
    return byDay[serverWeekday()];
}

// Boots the scene, points the main site at its own server and swaps the user interface hooks for
// recorders. Tests read the results from shown and spinner, from the server's request log and from
// the static data sets.
class DungeonLogicTest : public testing::Test {
  protected:
    // The order matters: the scene must be up before its host is handed to Comm, and the dungeon
    // tables are loaded before the player's dungeon record is set.
    void SetUp() override {
        // A fixed step makes the frame loop advance by the same quarter second whatever the speed
        // of the machine, so frame counts such as the 8 used for the refused start mean the same
        // time on each run.
        platform::FrameLoop::setFixedStep(0.25);
        scene = std::make_unique<testing_support::GameSceneDriver>(7);
        ASSERT_TRUE(scene->boot());
        Comm::init(&scene->host);
        Comm::setSite(Comm::Type::main, server.baseUrl());
        // Toasts and alerts go into one list with a prefix, so a test can check both the kind of
        // message and the order, and an empty list proves that neither was shown.
        CommUi::toast = [this](const std::string& text) { shown.push_back("toast " + text); };
        CommUi::alert = [this](const std::string& text, bool) { shown.push_back("alert " + text); };
        // The spinner's start is recorded with its mode and its end as "end". Continuations add
        // "cb" to the same list, which turns the order of the three into a plain comparison.
        CommUi::startCommLoading = [this](bool delayed) { spinner.push_back(delayed ? "delayed" : "at once"); };
        CommUi::endCommLoading = [this] { spinner.push_back("end"); };
        AnalyticsMessagingService::isServiceInit = true;
        // The sample player first: another account's record drops the guardians held.
        json login = readDataJson("auth/Login.json")["login_data"]["game_data"];
        // Player, guardians and dungeon record come from the same login sample, so party members
        // named in the dungeon data are among the guardians held.
        PlayerDataSet::setPlayer(login["player"]);
        GuardianDataSet::setGuardianData(login["guardian_data"], false);
        ASSERT_TRUE(DungeonDataSet::initModel(readDataJson("model/tables/dungeon.json")));
        // The server's clock, and the next ticket 25 minutes ahead as the server moves the sample's clock fields.
        TimeControl::updateVar = false;
        TimeControl::setServerTime(server::nowSeconds());
        // Changed in the JSON before setDungeonData reads it. The time stored in the sample is
        // fixed, so without this the next ticket would not lie ahead of the clock set just above.
        login["dungeon_data"]["player_dungeon"]["ticket_update_at"] = server::nowSeconds() + 1500;
        DungeonDataSet::setDungeonData(login["dungeon_data"]);
    }

    // Frames until the server has had `count` requests of the action and none is in flight, then a few
    // more for the reply's handling.
    bool settle(const std::string& action, size_t count) {
        // The count is the total for the action since the server started, not since the last call:
        // a second request of the same action must wait for 2. Waiting on the count alone would
        // return while the reply was still on its way, hence the check for requests in flight.
        // After 60 without success the result is false.
        const bool done = testing_support::runUntil(
            [&] { return server.receivedFor(action).size() >= count && platform::Http::inFlight() == 0; }, 60.0);
        platform::FrameLoop::runFrames(3);
        return done;
    }
    // Fields of the latest request of the action, in the order sent. Comparisons with a Fields
    // list therefore check order as well as content.
    Fields sent(const std::string& action) const { return server.lastFields(action); }
    // The delays of the scheduled dungeon ticket notifications.
    static std::vector<int> ticketNotifications() {
        // Notifications with other ids are skipped, so the result can be compared as a whole: one
        // entry of 600 means one dungeon notification, and a leftover from an earlier schedule
        // would show up as a second entry.
        std::vector<int> out;
        for (const auto& n : platform::Push::scheduled())
            if (n.id == static_cast<int>(NotiControl::NotiEnum::dungeon)) out.push_back(n.delaySeconds);
        return out;
    }
    // Keeps the names in logged order and drops the rest of the event, which is enough to check
    // that a purchase comes before a play.
    static Names events() {
        Names out;
        for (const auto& e : platform::Analytics::events()) out.push_back(e.name);
        return out;
    }
    GameMain& main() { return scene->main(); }
    // Follows the static pointer at each call. A check made after a reply thus reads the record
    // held at that time, even if the reply put a new object in place.
    PlayerDungeon& pd() { return *DungeonDataSet::player_dungeon; }

    // Declared before the scene, so it is destroyed after it: members go in reverse order, and the
    // scene can shut down while the server it talks to still exists.
    testing_support::TestServer server;
    std::unique_ptr<testing_support::GameSceneDriver> scene;
    Names shown, spinner;
};

TEST_F(DungeonLogicTest, ThePageStoresTheRecordTheWeekdayAndTheDayChangeBeforeItsContinuation) {
    // Overwrites the sample's level so that the 3 expected in the continuation can have come from
    // nowhere but the reply.
    DungeonDataSet::player_dungeon->level = 0;
    int ran = 0;
    DungeonLogic::dungeonPage([&] {
        ++ran;
        EXPECT_EQ(pd().level, 3);
        EXPECT_EQ(DungeonDataSet::today, serverWeekday());
        // The five seconds give room for the clock moving between the reply and this check.
        EXPECT_GT(DungeonDataSet::nextDayAt, server::nowSeconds() - 5);
        spinner.push_back("cb");
    });
    // Checked before a frame has run: the spinner starts inside the call itself, not when the
    // request goes out or comes back.
    EXPECT_EQ(spinner, (Names{"delayed"}));
    ASSERT_TRUE(settle("dungeon/DungeonPage", 1));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(spinner, (Names{"delayed", "cb", "end"})) << "the spinner ends after the continuation";
    EXPECT_TRUE(sent("dungeon/DungeonPage").empty());
}

TEST_F(DungeonLogicTest, AStartSendsItsFieldsStoresTheBattleAndSplitsThePartyBeforeItsContinuation) {
    // CrackedHistory opens every day on the sample server; its best stage is 0.
    const int story = GameMain::cur_stage_idx();
    int ran = 0;
    DungeonLogic::dungeonStart("CrackedHistory", 1, false, [&] {
        ++ran;
        EXPECT_EQ(DungeonDataSet::battle_id, 1);
        // Still halted when the continuation runs: an accepted start does not resume the story
        // battle, unlike the refused ones tested further down.
        EXPECT_FALSE(GameMain::isRun);
        EXPECT_TRUE(events().empty()) << "the events follow the continuation";
        spinner.push_back("cb");
    });
    // No frame has run yet, so the halt cannot depend on the reply. The story battle must stand
    // still while the request is on its way.
    EXPECT_FALSE(GameMain::isRun) << "the story battle halts at once";
    EXPECT_EQ(GameMain::backupStage, story);
    ASSERT_TRUE(settle("dungeon/DungeonStart", 1));
    // Numbers and flags travel as text, and a flag is written with a capital: "True" or "False".
    EXPECT_EQ(sent("dungeon/DungeonStart"),
              (Fields{{"dungeon", "CrackedHistory"}, {"stage", "1"}, {"diamond_start", "False"}}));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(spinner, (Names{"delayed", "cb", "end"})) << "the spinner ends after the continuation";
    EXPECT_EQ(events(), (Names{"dungeon_play"}));
    EXPECT_EQ(DungeonLogic::play_dungeon, "CrackedHistory");
    // The sample party 1: Sasquatch, Fatality, Mars, Goblet; the advanced dungeon bans none.
    EXPECT_EQ(BattlePartyManager::totalGuardianList.size(), 4u);
    EXPECT_TRUE(shown.empty());
}

TEST_F(DungeonLogicTest, APaidStartLogsThePurchaseBeforeThePlay) {
    // A null continuation is accepted; the reply is still handled and the events are still logged.
    DungeonLogic::dungeonStart("CrackedHistory", 1, true, nullptr);
    ASSERT_TRUE(settle("dungeon/DungeonStart", 1));
    // The flag is the last of the three fields. The dungeon and stage fields are covered by the
    // unpaid start above.
    EXPECT_EQ(sent("dungeon/DungeonStart").back(), (std::pair<std::string, std::string>{"diamond_start", "True"}));
    EXPECT_EQ(events(), (Names{"dungeon_purchase", "dungeon_play"}));
}

// The guard turns on two values together, the mode and the run flag. STAGE with isRun false is
// refused, while DUNGEON with isRun false passes.
TEST_F(DungeonLogicTest, TheStartGuardRefusesWithAToastAndSendsNothing) {
    Locale::codeDict["STAGE_CHANGING_TRY_LATER"] = "Try later";
    main().game_mode = Mode::STAGE;
    GameMain::isRun = false;
    int ran = 0;
    DungeonLogic::dungeonStart("CrackedHistory", 1, false, [&] { ++ran; });
    // settle is of no use here, since it waits for a request that must not come. A fixed number of
    // frames gives a wrongly sent one the time to reach the server.
    platform::FrameLoop::runFrames(8);
    EXPECT_EQ(shown, (Names{"toast Try later"}));
    EXPECT_TRUE(server.receivedFor("dungeon/DungeonStart").empty());
    EXPECT_TRUE(spinner.empty());
    // Still 0: the guard acts before the start saves the stage, so a refusal leaves nothing to
    // undo.
    EXPECT_EQ(GameMain::backupStage, 0);
    EXPECT_EQ(ran, 0);

    // From a dungeon battle's result (dungeon mode, not running) the start is accepted.
    main().game_mode = Mode::DUNGEON;
    // Waits for a count of 1 although this is the second call, as the refused one never reached
    // the server.
    DungeonLogic::dungeonStart("CrackedHistory", 1, false, [&] { ++ran; });
    ASSERT_TRUE(settle("dungeon/DungeonStart", 1));
    EXPECT_EQ(ran, 1);
}

TEST_F(DungeonLogicTest, ARefusedOrFailedStartResumesTheStoryBattleWithoutAnAlert) {
    // Two cases are refused by the server's own rules and two are forced by the test.
    // CrackedHistory has a best stage of 0, so stage 1 is the next one and stage 2 is out of
    // reach. A dropped reply stands for a lost connection and must end the same way as an error
    // status.
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::string dungeon;
        int stage;
    } cases[] = {
        {"unreachable stage", [] {}, "CrackedHistory", 2},
        {"closed day", [] {}, closedToday(), 1},
        {"server error", [this] { server.setStatus("dungeon/DungeonStart", 500, R"({"message":"x"})"); },
         "CrackedHistory", 1},
        {"no reply", [this] { server.setDrop("dungeon/DungeonStart"); }, "CrackedHistory", 1},
    };
    // Runs on across the cases because the server's log is not emptied between them. The fourth
    // case waits for 4 requests.
    size_t count = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        shown.clear();
        spinner.clear();
        // Set again for each case so that the halt below is a real change from true to false.
        GameMain::isRun = true;
        int ran = 0;
        DungeonLogic::dungeonStart(c.dungeon, c.stage, false, [&] { ++ran; });
        // The halt comes before the outcome is known, so a failed start has to bring the run back
        // itself.
        EXPECT_FALSE(GameMain::isRun);
        ASSERT_TRUE(settle("dungeon/DungeonStart", ++count));
        EXPECT_TRUE(GameMain::isRun) << "the story battle goes on";
        EXPECT_EQ(ran, 0);
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(spinner, (Names{"delayed", "end"}));
        // The id stays at 0, so a failed start leaves no battle that an end could later be sent
        // for.
        EXPECT_EQ(DungeonDataSet::battle_id, 0);
        // Removes the forced status or drop. Left in place, it would decide the outcome of the
        // next case as well.
        server.clearReply("dungeon/DungeonStart");
    }
    // Four failed starts later the sample's 8 tickets are still there: the count moves with the
    // server's record, not with the attempt.
    EXPECT_EQ(pd().ticket_count, 8) << "the client changes no count";

    // From a finished dungeon battle's result the run stays off: nothing is resumed.
    main().game_mode = Mode::DUNGEON;
    GameMain::isRun = false;
    // Stage 2 is refused as before, but here isRun was already false when the start was made. The
    // failure handling must bring back the earlier state, not simply switch the run on.
    DungeonLogic::dungeonStart("CrackedHistory", 2, false, nullptr);
    ASSERT_TRUE(settle("dungeon/DungeonStart", ++count));
    EXPECT_FALSE(GameMain::isRun);
}

TEST_F(DungeonLogicTest, TheEndStoresTheServersVerdictTheRecordAndTheQuestFlagsBeforeItsContinuation) {
    // A real start comes first, so that battle_id holds an id the server knows and the win below
    // is accepted.
    DungeonLogic::dungeonStart("CrackedHistory", 1, false, nullptr);
    ASSERT_TRUE(settle("dungeon/DungeonStart", 1));
    // Set to true beforehand, since the reply carries false for it. From a false start one could
    // not tell a kept value from an overwritten one.
    QuestMarks::eventQuestAval = true;
    Names keys;
    // Registered under this and the name "test", the same pair that removes them later. The list
    // shows which of the two flags was announced.
    Updater::addCallbackNoParam(Updater::CallbackKey::quest_aval, this, "test", [&] { keys.push_back("quest_aval"); });
    Updater::addCallbackNoParam(Updater::CallbackKey::event_quest_aval, this, "test", [&] { keys.push_back("event"); });
    int ran = 0;
    spinner.clear();
    // Drops what the start may have scheduled, so that the notification found later belongs to the
    // end.
    platform::Push::cancelAll();
    DungeonLogic::dungeonEnd(DungeonDataSet::battle_id, true, [&] {
        ++ran;
        // The ticket notification follows the continuation; its tickets fill in ten minutes.
        EXPECT_TRUE(platform::Push::scheduled().empty());
        // The source is set inside the continuation on purpose. The delay of 600 found afterwards
        // can come from this source alone, which proves that the scheduling runs later.
        NotiControl::setFullTickSource(NotiControl::NotiEnum::dungeon, [] { return std::optional<int>(600); });
        EXPECT_TRUE(DungeonDataSet::is_win);
        EXPECT_EQ(pd().cracked_history_stage, 1);
        EXPECT_EQ(DungeonDataSet::get_exp, 10);
        EXPECT_EQ(DungeonDataSet::reward.reward_type, RewardType::yellow_gem);
        EXPECT_EQ(DungeonDataSet::reward.count, 200);
        EXPECT_EQ(DungeonDataSet::event_value, BigDouble::Zero) << "the reply has none";
    });
    ASSERT_TRUE(settle("dungeon/DungeonEnd", 1));
    EXPECT_EQ(sent("dungeon/DungeonEnd"), (Fields{{"battle_id", "1"}, {"is_win", "True"}, {"e_is_win", ""}}));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ticketNotifications(), (std::vector<int>{600}));
    EXPECT_TRUE(spinner.empty());
    EXPECT_TRUE(QuestMarks::questAval);
    EXPECT_TRUE(QuestMarks::eventQuestAval) << "false in the reply keeps it";
    EXPECT_EQ(keys, (Names{"quest_aval"}));
    // The callbacks write to keys, a local of this test. They must be gone before it returns, or a
    // later notification would write to a dead object.
    Updater::removeCallbackNoParam(Updater::CallbackKey::quest_aval, this, "test");
    Updater::removeCallbackNoParam(Updater::CallbackKey::event_quest_aval, this, "test");

    // The verdict is the reply's: a win reported for no started battle is no win there.
    server.setReply("dungeon/DungeonEnd",
                    json{{"dungeon_end_response", {{"is_win", false}, {"event_value", 2.5}, {"exp_gain", 0}}}});
    DungeonLogic::dungeonEnd(99, true, nullptr);
    ASSERT_TRUE(settle("dungeon/DungeonEnd", 2));
    EXPECT_FALSE(DungeonDataSet::is_win);
    EXPECT_EQ(DungeonDataSet::event_value, BigDouble(2.5));
    EXPECT_EQ(DungeonDataSet::reward.count, 200) << "a reply without reward keeps the last";
    EXPECT_EQ(pd().cracked_history_stage, 1) << "a reply without dungeon_data keeps the record";
}

TEST_F(DungeonLogicTest, EachSweepRunsItsOwnContinuationAndAPaidOneLogsThePurchaseAfterIt) {
    // HungryBird's best stage is 5 and it sweeps on its days only: the sample's days are checked by
    // the server, so the sweep uses a dungeon open today.
    const char* byDay[] = {"DragonGuest", "HungryBird", "FightersFury", "CrackedHistory",
                           "HungryBird",  "FightersFury", "CrackedHistory"};
    const std::string dungeon = byDay[serverWeekday()];
    // The sample's best stage of the chosen dungeon, since a sweep needs a cleared stage. The
    // value 0 stands for CrackedHistory, where nothing is cleared yet.
    const int stage = dungeon == "HungryBird" ? 5 : dungeon == "FightersFury" ? 2 : dungeon == "DragonGuest" ? 29 : 0;
    if (stage == 0) {
        // CrackedHistory's sample best stage is 0: clear its first stage first.
        DungeonLogic::dungeonStart("CrackedHistory", 1, false, nullptr);
        ASSERT_TRUE(settle("dungeon/DungeonStart", 1));
        DungeonLogic::dungeonEnd(DungeonDataSet::battle_id, true, nullptr);
        ASSERT_TRUE(settle("dungeon/DungeonEnd", 1));
        spinner.clear();  // the start and end show it; the sweeps below do not
    }
    // After the win above, CrackedHistory can be swept at stage 1. The others use their best
    // stage.
    const int at = stage == 0 ? 1 : stage;
    Names ran;
    size_t eventsAtSecond = 0;
    // Holds the replies back, so both sweeps are waiting at once and a continuation kept in one
    // shared place would be lost or run twice.
    server.setDelay("dungeon/DungeonClear", 100);
    // Each sweep's ticket notification follows its continuation and replaces the one before.
    platform::Push::cancelAll();
    // Called with ran.size() times 300 after the push, so the first continuation to run gives 300
    // and the second 600, whichever sweep it belongs to. That makes the final 600 independent of
    // the order of the replies.
    const auto fullIn = [](int seconds) {
        NotiControl::setFullTickSource(NotiControl::NotiEnum::dungeon,
                                       [seconds] { return std::optional<int>(seconds); });
    };
    DungeonLogic::dungeonClear(dungeon, at, false, [&] {
        ran.push_back("tickets");
        fullIn(static_cast<int>(ran.size()) * 300);
    });
    DungeonLogic::dungeonClear(dungeon, at, true, [&] {
        ran.push_back("diamonds");
        fullIn(static_cast<int>(ran.size()) * 300);
        // The number of events is taken inside the paid sweep's continuation and compared as a
        // difference. A fixed number would fail on days when the extra start has logged its own
        // play event.
        eventsAtSecond = events().size();
    });
    ASSERT_TRUE(settle("dungeon/DungeonClear", 2));
    EXPECT_EQ(ticketNotifications(), (std::vector<int>{600})) << "the second reply's, scheduled after its continuation";
    // Sorted because the replies may arrive in either order. A continuation that ran twice or not
    // at all would still change the list.
    std::sort(ran.begin(), ran.end());
    EXPECT_EQ(ran, (Names{"diamonds", "tickets"})) << "each its own, once";
    Names flags;
    for (const auto& r : server.receivedFor("dungeon/DungeonClear")) {
        ASSERT_EQ(r.fields.size(), 3u);
        EXPECT_EQ(r.fields[0], (std::pair<std::string, std::string>{"dungeon", dungeon}));
        EXPECT_EQ(r.fields[1], (std::pair<std::string, std::string>{"stage", std::to_string(at)}));
        flags.push_back(r.fields[2].first + " " + r.fields[2].second);
    }
    std::sort(flags.begin(), flags.end());
    EXPECT_EQ(flags, (Names{"diamond_start False", "diamond_start True"}));
    ASSERT_EQ(events().size(), eventsAtSecond + 1) << "logged after the continuation";
    EXPECT_EQ(events().back(), "dungeon_purchase");
    EXPECT_TRUE(spinner.empty());
    // The two replies may come back in either order, each with the tickets as of its own sweep: the page
    // tells what the server kept.
    const size_t pages = server.receivedFor("dungeon/DungeonPage").size();
    DungeonLogic::dungeonPage(nullptr);
    ASSERT_TRUE(settle("dungeon/DungeonPage", pages + 1));
    EXPECT_EQ(pd().ticket_count, 0) << "the ticket sweep took whole entries";
}

TEST_F(DungeonLogicTest, RefusedAndFailedRequestsRunNothingAndChangeNothing) {
    // Status 0 leaves the refusal to the server's own rules: stage 3 of CrackedHistory is not
    // cleared, and Sasquatch is already in party 1. The other rows force an error status. The
    // actions differ, so a wait for one request is enough in each row.
    const struct {
        const char* action;
        std::function<void(DungeonLogic::Action)> send;
        int status;
    } cases[] = {
        {"dungeon/DungeonClear", [](auto cb) { DungeonLogic::dungeonClear("CrackedHistory", 3, false, cb); }, 0},
        {"dungeon/ChangeParty", [](auto cb) { DungeonLogic::changeParty(2, cb); }, 500},
        {"dungeon/GuardianDungeonDeploy",
         [](auto cb) { DungeonLogic::guardianDungeonDeploy(1, "Sasquatch", "", cb); }, 0},
        {"dungeon/DungeonRewardAd", [](auto cb) { DungeonLogic::RewardAd(cb); }, 500},
        {"dungeon/DungeonEnd", [](auto cb) { DungeonLogic::dungeonEnd(1, true, cb); }, 403},
        {"dungeon/DungeonPage", [](auto cb) { DungeonLogic::dungeonPage(cb); }, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        if (c.status) server.setStatus(c.action, c.status, R"({"message":"refused"})");
        shown.clear();
        int ran = 0;
        c.send([&] { ++ran; });
        ASSERT_TRUE(settle(c.action, 1));
        EXPECT_EQ(ran, 0);
        EXPECT_EQ(shown.size(), 1u) << "the central handling's message";
        // The sample's own values. The ad, party and deployment requests would have changed these
        // had they been accepted, so they show that nothing was applied ahead of the reply.
        EXPECT_EQ(pd().current_party, 1);
        EXPECT_EQ(pd().ticket_count, 8);
        EXPECT_EQ(pd().adv_remain_count, 2);
        EXPECT_EQ(DungeonDataSet::partyGuardianTypeList.size(), 4u);
        server.clearReply(c.action);
    }
}

TEST_F(DungeonLogicTest, DeploymentsAndThePartySwitchRebuildTheParties) {
    Names party;
    // The party is read inside the continuation, so the rebuilt list has to be in place by then.
    // Goblet leaves the sample's four and Thorn takes the place.
    DungeonLogic::guardianDungeonDeploy(1, "Thorn", "Goblet", [&] {
        for (const auto& g : DungeonDataSet::partyList()) party.push_back(g->guardian_type);
        spinner.push_back("cb");
    });
    EXPECT_EQ(spinner, (Names{"delayed"}));
    ASSERT_TRUE(settle("dungeon/GuardianDungeonDeploy", 1));
    EXPECT_EQ(spinner, (Names{"delayed", "end", "cb"})) << "the deployment ends the spinner before its continuation";
    EXPECT_EQ(sent("dungeon/GuardianDungeonDeploy"),
              (Fields{{"target_party", "1"}, {"join_guardian_type", "Thorn"}, {"exit_guardian_type", "Goblet"}}));
    std::sort(party.begin(), party.end());
    EXPECT_EQ(party, (Names{"Fatality", "Mars", "Sasquatch", "Thorn"}));
    // The flag on the guardian itself is cleared too, not just the entry in the party list.
    EXPECT_FALSE(GuardianDataSet::getGuardian("Goblet")->dungeon_one);

    int ran = 0;
    spinner.clear();
    DungeonLogic::changeParty(2, [&] {
        ++ran;
        EXPECT_EQ(pd().current_party, 2);
        spinner.push_back("cb");
    });
    ASSERT_TRUE(settle("dungeon/ChangeParty", 1));
    EXPECT_EQ(sent("dungeon/ChangeParty"), (Fields{{"party", "2"}}));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(spinner, (Names{"delayed", "cb", "end"})) << "the switch ends the spinner after its continuation";
    Names second;
    for (const auto& g : DungeonDataSet::partyList()) second.push_back(g->guardian_type);
    std::sort(second.begin(), second.end());
    // Sasquatch and Thorn are in both parties, so joining one does not remove a guardian from the
    // other.
    EXPECT_EQ(second, (Names{"Gale", "Quill", "Sasquatch", "Thorn"}));
}

TEST_F(DungeonLogicTest, TheAdRewardShowsItsToastBeforeItsContinuationAndStoresTheRecord) {
    Locale::codeDict["OBTAINED_BY_POST"] = "Got {0}";
    Names order;
    // Replaces the fixture's hook so that the toast and the continuation land in the same list,
    // where their order can be compared.
    CommUi::toast = [&](const std::string& text) { order.push_back("toast " + text); };
    DungeonLogic::RewardAd([&] {
        order.push_back("continuation");
        // From the sample's 2 ads and 8 tickets: one ad is used up and two tickets are added.
        EXPECT_EQ(pd().adv_remain_count, 1);
        EXPECT_EQ(pd().ticket_count, 10);
    });
    ASSERT_TRUE(settle("dungeon/DungeonRewardAd", 1));
    EXPECT_TRUE(spinner.empty());
    // The prefix "toast Got " is 10 characters long, and the rest of the line is taken from the
    // toast itself. The check thus fixes the template and the order but leaves the reward's
    // wording open.
    EXPECT_EQ(order, (Names{"toast Got " + order.front().substr(10), "continuation"}));
}

}  // namespace
}  // namespace game

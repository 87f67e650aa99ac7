// Story progress reports over real HTTP, the away-time decision around pause and resume, and the
// offline progress figures.
#include "player/StoryLogic.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "core/config/SettingInfo.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "core/time/TickGenerator.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "guardians/data/Guardian.h"
#include "core/foundation/Updater.h"
#include "headquarters/CommandCenterDataSet.h"
#include "hub/mail/MailDataSet.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "player/GoldboxManager.h"
#include "player/PlayerDataSet.h"
#include "player/StageAbsentManager.h"
#include "player/StoryDataSet.h"
#include "shell/data/DataManager.h"
#include "support/Settle.h"
#include "support/SnapshotRead.h"
#include "support/TestServer.h"

namespace game {
namespace {

using nlohmann::json;

// Every stamp in these tests is this moment plus or minus some seconds, so an expected away time
// can be read straight off the offset.
constexpr int64_t kStoryLogicNow = 1'800'000'000;

// Runs the story code against a local HTTP server on a fixed clock. Requests run on host, which
// settle() drives until they are done. The ticks get their own tickHost: their routine has no end,
// so on host it would keep settle() from finishing. Timers are therefore fired by hand with
// onTick() after the clock has been advanced.
class StoryLogicTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Clock::setFixed(static_cast<double>(kStoryLogicNow));
        // With no difference between server and local time the fixed clock is also the server
        // time. These are statics, so they are set again for each test and not left as an earlier
        // one had them.
        TimeControl::diffServerLocalSecondsVar = 0;
        TimeControl::updateVar = true;
        Comm::init(&host);
        Comm::setSite(Comm::Type::main, server.baseUrl());
        TickGenerator::init(tickHost);
        // Alerts and toasts go into one list, so a test that counts messages does not depend on
        // which of the two ways was used.
        CommUi::alert = [this](const std::string& text, bool) { alerts.push_back(text); };
        CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        // The id is the prefix of the saved keys read below, such as 1001_last_sent_time. Level 10
        // gives an offline speed of 1.18 stages a minute and a maximum stage of 695, the figures
        // behind most expected values here.
        PlayerDataSet::setPlayer(json{{"id", 1001}, {"name", "Sample"}, {"level", 10}});
        PlayerDataSet::player->set_stage(600);
    }

    // To be called before looking at what the server received or what a reply stored; until then a
    // request may still be on its way.
    bool settle() { return testing_support::settle(host); }
    size_t sent(const std::string& action) const { return server.receivedFor(action).size(); }
    std::string field(const std::string& action, const std::string& name) const {
        for (const auto& [n, v] : server.lastFields(action))
            if (n == name) return v;
        return "<none>";
    }
    // Sets the answer to the server time check that a resume makes. Without a renewed time a
    // resume grants nothing.
    void serverTimeIs(int64_t tick) {
        server.setReply("etc/CheckServerTime", json{{"check_server_time_response", {{"current_tick", tick}}}});
    }

    testing_support::TestServer server;
    platform::RoutineHost host;
    platform::RoutineHost tickHost;  // the one-second tick runs for ever
    std::vector<std::string> alerts;
};

// Sends the same report twice, first refused and then accepted, so that the stored stamp can be
// seen to move only with the second.
TEST_F(StoryLogicTest, AReportSendsTheSnapshotAndAppliesTheReplyStoringTheSentStampOnlyOnSuccess) {
    PlayerDataSet::player->set_sfg_update_at(kStoryLogicNow - 10);
    // The earlier value is read instead of assumed, so the check holds even if the store already
    // has a stamp for this player.
    const std::string before = DataManager::GetString("1001_last_sent_time", "none");
    server.setStatus("story/Stage", 500);
    StoryLogic::stage();
    ASSERT_TRUE(settle());
    EXPECT_EQ(DataManager::GetString("1001_last_sent_time", "none"), before);
    EXPECT_EQ(StoryLogic::reportsAcknowledged, 0);

    server.clearReply("story/Stage");
    StoryLogic::stage();
    ASSERT_TRUE(settle());
    EXPECT_EQ(field("story/Stage", "is_sync"), "False");
    // The snapshot travels packed in one field, so it has to be read back before it can be parsed
    // as JSON.
    const auto snapshot = json::parse(testing_support::readBack(field("story/Stage", "sfggm")));
    EXPECT_EQ(snapshot["stage"], 600);
    // The snapshot's time is the player's progress stamp, ten seconds before now, and not the
    // moment of sending. The same number is stored as the last sent time once the server has
    // accepted it.
    EXPECT_EQ(snapshot["time"], kStoryLogicNow - 10);
    EXPECT_EQ(DataManager::GetString("1001_last_sent_time", "none"), std::to_string(kStoryLogicNow - 10));
    // The refused report counts as sent but not as acknowledged: two out, one confirmed.
    EXPECT_EQ(StoryLogic::reportsSent, 2);
    EXPECT_EQ(StoryLogic::reportsAcknowledged, 1);
}

TEST_F(StoryLogicTest, AReportReplySetsTheNewMailFlag) {
    // True comes first, so the second pass starts with the flag set and shows that a reply also
    // clears it.
    for (bool flag : {true, false}) {
        SCOPED_TRACE(flag);
        server.setReply("story/Stage", {{"stage_update_response",
                                         {{"new_mail", flag},
                                          {"urgent_notice", ""},
                                          {"current_tick", kStoryLogicNow},
                                          {"guild_level", 0}}}});
        StoryLogic::stage();
        ASSERT_TRUE(settle());
        EXPECT_EQ(MailDataSet::new_mail_exist(), flag);
    }
}

// Both syncs are let through because the cool-down starts with a reply, and none has arrived when
// the second is made.
TEST_F(StoryLogicTest, TheManualSyncSendsTheSyncFlagAndRunsItsAction) {
    int done = 0;
    StoryLogic::stageSync([&] { ++done; });
    StoryLogic::stageSync([&] { done += 10; });  // a second sync replaces the action
    ASSERT_TRUE(settle());
    EXPECT_EQ(field("story/Stage", "is_sync"), "True");
    // Two replies each run the action held at that time, the second one: 10 + 10 = 20. Had the
    // first action run for its own reply, the sum would be 11.
    EXPECT_EQ(done, 20);
}

// Walks the cool-down from its start through its last second to its end, and then checks that a
// failure leaves it as it was.
TEST_F(StoryLogicTest, AManualSyncIsRefusedForFiveMinutesAfterTheLastSyncReply) {
    int done = 0;
    EXPECT_TRUE(StoryLogic::stageSync([&] { ++done; }));
    ASSERT_TRUE(settle());
    // The 300 seconds count from the successful reply. The clock does not move while the test
    // settles, so the end is exactly now + 300.
    EXPECT_EQ(StoryDataSet::syncCooldownEndAt, kStoryLogicNow + 300);

    // One second before the end the sync is still refused: it returns false, sends nothing and
    // drops its action.
    platform::Clock::advance(299);
    EXPECT_FALSE(StoryLogic::stageSync([&] { done += 10; }));
    StoryLogic::stage();  // the periodic report is not held back
    ASSERT_TRUE(settle());
    // The first sync and the periodic report. The refused sync would have made it three.
    EXPECT_EQ(sent("story/Stage"), 2u);
    EXPECT_EQ(done, 1);

    // A failed sync starts no cool-down.
    platform::Clock::advance(1);
    server.setStatus("story/Stage", 500);
    // At exactly 300 seconds the sync is allowed again, so the end moment itself no longer belongs
    // to the cool-down.
    EXPECT_TRUE(StoryLogic::stageSync([&] { done += 10; }));
    ASSERT_TRUE(settle());
    // The end still stands at the old moment, which is now reached, so the next sync goes out
    // without a wait.
    EXPECT_EQ(StoryDataSet::syncCooldownEndAt, kStoryLogicNow + 300);
    server.clearReply("story/Stage");
    EXPECT_TRUE(StoryLogic::stageSync([&] { done += 100; }));
    ASSERT_TRUE(settle());
    // 1 from the first sync and 100 from the last. Neither the refused nor the failed sync has
    // added its 10.
    EXPECT_EQ(done, 101);
    // The last sync succeeded 300 seconds into the test, and its own 300 are added to that.
    EXPECT_EQ(StoryDataSet::syncCooldownEndAt, kStoryLogicNow + 600);
}

// The end stage is the start plus whole minutes times speed, rounded down and capped at the
// level's maximum. For 7200 s at 1.18 that is 120 x 1.18 = 141.6, so 141; 600 + 141 = 741 is cut
// to 695.
TEST_F(StoryLogicTest, OfflineProgressFigures) {
    struct Case {
        int level;
        int start;
        int64_t seconds;
        float spd;  // forced speed, or 0 for the level's
        int end;
    };
    // In the second row 359 s is one second short of six minutes and counts as five: 100 + 5 =
    // 105. In the last row two days are 2880 minutes, far more than needed to reach level 4's
    // maximum of 95.
    const Case cases[] = {
        {10, 600, 7200, 0, 695},  // 141 stages earned, capped at the maximum
        {10, 100, 359, 1.0f, 105},  // whole minutes only
        {10, 100, 7200, 0, 241},    // 120 minutes x 1.18
        {4, 10, 86400 * 2, 1.0f, 95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The level must be set before the speed and the maximum are asked for, as both are worked
        // out from the held player.
        PlayerDataSet::player->level = c.level;
        const float spd = c.spd > 0 ? c.spd : StoryLogic::getAbsentSpd();
        EXPECT_EQ(StoryLogic::absentEndStage(c.start, StoryLogic::getAbsentMaxStage(), spd, c.seconds), c.end);
    }
    PlayerDataSet::player->level = 10;
    EXPECT_FLOAT_EQ(StoryLogic::getAbsentSpd(), 1.18f);
    EXPECT_FLOAT_EQ(StoryLogic::absentFlask(600, 695), 5263.0f);
    // From level 2 up the maximum is 100 times the level less 305: level 3 gives -5, level 4 gives
    // 95. Level 1 has the same -105 as level 2. A maximum below zero means that no stage can be
    // earned offline at that level.
    for (auto [level, max] : {std::pair{1, -105}, {2, -105}, {3, -5}, {4, 95}, {10, 695}}) {
        PlayerDataSet::player->level = level;
        EXPECT_EQ(StoryLogic::getAbsentMaxStage(), max) << level;
    }
}

// Whatever a research adds to the speed, from its first level to the last 32-bit one, at the largest
// table value and beyond, the grant stops at the level's maximum (695 at level 10).
TEST_F(StoryLogicTest, TheOfflineGrantKeepsItsCapWhateverTheResearchLevel) {
    // The research starts at 1 and adds its growth for each level after the first, so with a
    // growth of 1 its value equals its level: 1 at level 1, 20 at level 20.
    ResearchModel offline;
    offline.init_effect_value = 1;
    struct Case {
        const char* what;
        float incre;  // the row's growth per level
        int level;
        int end;  // from stage 100 after 301 s: five whole minutes
    };
    // The rows go from ordinary values to ones where the speed is far beyond any stage number, so
    // the cap has to work before the result becomes an integer stage. In the last row the speed is
    // hugely negative, and the end stays at the start, 100, instead of falling below it.
    const Case cases[] = {
        {"level 1", 1, 1, 110},    // 5 x 2.18
        {"level 20", 1, 20, 205},  // 5 x 21.18
        {"level 2^31-1", 1, 2147483647, 695},
        {"the bound's growth at 2^31-1", 1e6f, 2147483647, 695},
        {"a growth past the float range", 3e38f, 2147483647, 695},
        {"a falling growth", -1, 2147483647, 100},
    };
    PlayerDataSet::player->level = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        offline.effect_value_incre = c.incre;
        // The first two terms are level 10's own speed, 1 + 0.02 x 9 = 1.18, and the research's
        // value comes on top. At research level 1 this makes 2.18, and five minutes earn 10.9, so
        // 10 stages.
        const float spd = 1.0f + 0.02f * 9 + offline.getEffectValue(c.level);
        const int end = StoryLogic::absentEndStage(100, StoryLogic::getAbsentMaxStage(), spd, 301);
        EXPECT_EQ(end, c.end);
    }
}

// The mine's gold per second counts for one day at most, however long the player was away.
TEST_F(StoryLogicTest, OfflineGoldIsCappedAtOneDay) {
    CommandCenterDataSet::curWorkforce = BigDouble(50.0);  // a five-second beat: 10 gold a second
    // The stage is 695 in every row because even the shortest absence earns more than the 95
    // stages left. Only the gold tells the rows apart.
    const struct {
        int64_t seconds;
        double gold;
        int stage;
    } cases[] = {
        {7200, 72000, 695},        // 141 stages earned, capped at the maximum
        {86399, 863990, 695},      // one second short of a day
        {86400, 864000, 695},      // one day
        {86401, 864000, 695},      // one second more pays nothing more
        {7 * 86400, 864000, 695},  // a week away pays one day
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Gold and stage go back to their start for each row. The row before left the stage at
        // 695, and at the maximum nothing is granted at all, not even gold.
        PlayerDataSet::player->set_gold(BigDouble(0.0));
        PlayerDataSet::player->set_stage(600);
        // The arguments are the seconds away, the present moment and the stamp of leaving. The
        // result is true when something was granted.
        EXPECT_TRUE(StoryLogic::absentTime(c.seconds, kStoryLogicNow, kStoryLogicNow - c.seconds));
        EXPECT_EQ(PlayerDataSet::player->gold(), BigDouble(c.gold));
        EXPECT_EQ(PlayerDataSet::player->stage(), c.stage);
        ASSERT_TRUE(settle());
        // The report carries the real time away, not the capped one: the week is sent as 604800
        // although it pays for 86400.
        EXPECT_EQ(field("story/AbsentTime", "absent_time"), std::to_string(c.seconds));
    }
    EXPECT_EQ(sent("story/AbsentTime"), 5u);
}

// Covers a maximum below any stage (level 3, -5), a stage exactly at the maximum and one beyond
// it. The player at 900 must not be pulled back to 695.
TEST_F(StoryLogicTest, NothingIsGrantedBelowTheMaximumOrAtIt) {
    for (auto [level, stage] : {std::pair{3, 1}, {10, 695}, {10, 900}}) {
        PlayerDataSet::player->level = level;
        PlayerDataSet::player->set_stage(stage);
        EXPECT_FALSE(StoryLogic::absentTime(7200, kStoryLogicNow, kStoryLogicNow - 7200));
        EXPECT_EQ(PlayerDataSet::player->stage(), stage);
    }
    ASSERT_TRUE(settle());
    // Without a grant a plain story report goes out in place of the away-time report, one for each
    // of the three rows.
    EXPECT_EQ(sent("story/Stage"), 3u);
    EXPECT_EQ(sent("story/AbsentTime"), 0u);
}

// Checks both sides of the 300-second term: 301 seconds away grants, exactly 300 does not.
TEST_F(StoryLogicTest, AwayLongerThanTheTermGrantsAndReportsTheAwayTime) {
    PlayerDataSet::player->set_gold(BigDouble(0.0));
    StageAbsentManager::set_absent_timer(kStoryLogicNow - 301);
    EXPECT_TRUE(StageAbsentManager::init());
    ASSERT_TRUE(settle());
    EXPECT_EQ(PlayerDataSet::player->stage(), 605);  // 5 whole minutes x 1.18
    EXPECT_EQ(field("story/AbsentTime", "absent_time"), "301");
    EXPECT_EQ(field("story/AbsentTime", "now_long"), std::to_string(kStoryLogicNow));
    EXPECT_EQ(field("story/AbsentTime", "last_absent_timer_long"), std::to_string(kStoryLogicNow - 301));
    // The snapshot already has the new stage, so the grant must be applied before the report is
    // put together. In the other order the server would be told of stage 600.
    EXPECT_EQ(json::parse(testing_support::readBack(field("story/AbsentTime", "sfggm")))["stage"], 605);
    // A grant uses up the away stamp, and -1 stands for none. If the stamp stayed, the next check
    // would pay the same absence again.
    EXPECT_EQ(StageAbsentManager::absent_timer(), -1);
    EXPECT_FALSE(StageAbsentManager::init());  // once per process

    // Exactly the term: a plain report.
    StageAbsentManager::set_absent_timer(kStoryLogicNow - 300);
    EXPECT_FALSE(StageAbsentManager::checkStageAbsent());
    ASSERT_TRUE(settle());
    // This one report comes from the check at exactly the term. The grant sent only its away-time
    // report, and the repeated init() sent nothing.
    EXPECT_EQ(sent("story/Stage"), 1u);
    EXPECT_EQ(sent("story/AbsentTime"), 1u);
}

// Follows the number of snapshot entries through two refusals with status 413: four in the first
// report, two in the second, one in the third. Entries leave the waiting list only when the server
// has accepted the report that carried them.
TEST_F(StoryLogicTest, AReportRefusedAsTooLargeKeepsItsEntriesAndTheNextOnesCarryHalf) {
    SettingInfo::snapshotMaxEntries = 4;
    std::vector<std::shared_ptr<Guardian>> held;
    for (const char* type : {"G1", "G2", "G3", "G4"}) {
        // Raising a guardian's level puts it on the list of entries to report. The vector owns the
        // four guardians for the length of the test.
        held.push_back(std::make_shared<Guardian>());
        held.back()->guardian_type = type;
        held.back()->set_level(9);
    }
    // Lists the guardian types in the last request's snapshot in the order sent, which shows both
    // how many entries went out and which.
    auto sentTypes = [&](const std::string& action) {
        std::vector<std::string> types;
        const json snapshot = json::parse(testing_support::readBack(field(action, "sfggm")));
        for (const auto& e : snapshot["guardian"]) types.push_back(e["type"].get<std::string>());
        return types;
    };
    using Types = std::vector<std::string>;
    // Two different requests carry the snapshot and share one refusal count, so the refusal of the
    // first already shrinks the second.
    const struct {
        const char* action;
        std::function<void()> send;
    } reports[] = {
        {"story/Stage", [] { StoryLogic::stage(); }},
        {"story/AbsentTime", [] { StoryLogic::absentTime(301, kStoryLogicNow, kStoryLogicNow - 301); }},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(r.action);
        server.setStatus(r.action, 413, "");
        alerts.clear();
        // The count is compared with its value just before, so each round checks its own single
        // step.
        const int refusals = ZUtil::snapshot_refusals;
        r.send();
        ASSERT_TRUE(settle());
        EXPECT_EQ(alerts.size(), 1u) << "the central handling tells of it";
        EXPECT_EQ(ZUtil::snapshot_refusals, refusals + 1);
        EXPECT_EQ(ZUtil::level_up_guardian_dict.size(), 4u) << "nothing taken off";
    }
    // This request was sent after one refusal, so it carries half of four. It takes the first two
    // entries, and its own refusal halves the budget again.
    EXPECT_EQ(sentTypes("story/AbsentTime"), (Types{"G1", "G2"}));
    // Two refusals: the next report carries one entry, and the server's answer takes it off.
    server.clearReply("story/Stage");
    StoryLogic::stage();
    ASSERT_TRUE(settle());
    EXPECT_EQ(sentTypes("story/Stage"), (Types{"G1"}));
    // Only the accepted entry, G1, is taken off; the other three wait for later reports.
    EXPECT_EQ(ZUtil::level_up_guardian_dict.size(), 3u);
    // Another failure leaves the size alone.
    server.setStatus("story/Stage", 500, "{}");
    StoryLogic::stage();
    ASSERT_TRUE(settle());
    // Status 500 says nothing about size, so the budget neither shrinks further nor returns to
    // four.
    EXPECT_EQ(ZUtil::snapshotEntryBudget(), 1);
}

// The gold box request carries the snapshot too, so its 413 counts. The ping gets the same status
// but has no snapshot, and must not make later reports smaller.
TEST_F(StoryLogicTest, EveryRequestCarryingTheSnapshotCountsARefusalAndNoOtherDoes) {
    server.setStatus("story/GoldBox", 413, "");
    EXPECT_TRUE(StoryLogic::goldBox(false, nullptr, false));
    ASSERT_TRUE(settle());
    EXPECT_EQ(ZUtil::snapshot_refusals, 1);
    // A refusal has to clear the in-flight mark as well, or each later box request would be turned
    // away.
    EXPECT_FALSE(StoryLogic::goldBoxInFlight);
    server.setStatus("etc/Ping", 413, "");
    Comm::request(Comm::Type::main, "etc/Ping", [](const Response&) {}, {"note", "big"});
    ASSERT_TRUE(settle());
    EXPECT_EQ(ZUtil::snapshot_refusals, 1);
    // One refusal has halved the budget once. If the ping had counted, it would have been halved
    // again.
    EXPECT_EQ(ZUtil::snapshotEntryBudget(), 50);
}

// Each callback writes down the stage and flask it finds when it is called. That shows not only
// that the screens are told, but that what they read is already complete.
TEST_F(StoryLogicTest, TheGrantTellsTheOpenScreensOfTheNewStageAndAmountsAtOnce) {
    using Key = Updater::CallbackKey;
    PlayerDataSet::player->set_flask(BigDouble(100.0));
    std::vector<std::string> heard;
    // Only the address of this variable matters: with the key and the name it identifies the
    // callbacks when they are removed.
    const int tag = 0;
    for (auto [key, name] : {std::pair{Key::stage_change, "stage"}, {Key::resource_change_flask, "flask"},
                             {Key::resource_change_gold, "gold"}}) {
        Updater::addCallbackNoParam(key, &tag, name, [&heard, name = std::string(name)] {
            const auto& p = *PlayerDataSet::player;
            heard.push_back(name + " " + std::to_string(p.stage()) + " " + p.flask().ToString("F1"));
        });
    }
    // Level 10 from stage 600 for 301 s: five minutes at 1.18 stages a minute reach 605 and
    // F(605) - F(600) - 2.5 = 268 flask more.
    EXPECT_TRUE(StoryLogic::absentTime(301, kStoryLogicNow, kStoryLogicNow - 301));
    // All three lines show the final 605 and 368, so stage and flask are both written before the
    // first callback runs. The list is checked before settle(), so the callbacks have run inside
    // absentTime() and do not wait for the server.
    EXPECT_EQ(heard, (std::vector<std::string>{"stage 605 368.0", "flask 605 368.0", "gold 605 368.0"}));
    // The callbacks hold a reference to the local list, so they have to be removed before the test
    // returns.
    for (auto [key, name] : {std::pair{Key::stage_change, "stage"}, {Key::resource_change_flask, "flask"},
                             {Key::resource_change_gold, "gold"}})
        Updater::removeCallbackNoParam(key, &tag, name);
    ASSERT_TRUE(settle());
}

// At level 10,000,004 the formula gives 1,000,000,400 - 305 = 1,000,000,095, which is cut to the
// highest stage of 1,000,000,000. For the largest level 100 times the level no longer fits in 32
// bits, and the result must still be that same stage.
TEST_F(StoryLogicTest, TheOfflineMaximumOfAnyHeldLevelStaysAStage) {
    struct Case {
        int level;
        int max;
    };
    for (const auto& c : {Case{1, -105}, Case{2, -105}, Case{4, 95}, Case{10'000'000, 999'999'695},
                          Case{10'000'004, 1'000'000'000}, Case{2147483647, 1'000'000'000}}) {
        PlayerDataSet::player->level = c.level;
        EXPECT_EQ(StoryLogic::getAbsentMaxStage(), c.max) << c.level;
    }
    // From the highest stage nothing more is granted, and nothing overflows on the way.
    PlayerDataSet::player->set_stage(Player::MAX_STAGE);
    EXPECT_EQ(PlayerDataSet::player->stage(), 1'000'000'000);
    EXPECT_FALSE(StoryLogic::absentTime(86400, kStoryLogicNow, kStoryLogicNow - 86400));
    EXPECT_EQ(PlayerDataSet::player->stage(), 1'000'000'000);
    ASSERT_TRUE(settle());
}

// An absence may be paid only on a time the server has confirmed. The first resume fails to get
// one and pays nothing, the second gets it and pays the whole absence, and further checks find
// nothing left to pay.
TEST_F(StoryLogicTest, PauseAndResumeGrantOnceAndOnlyWithARenewedServerTime) {
    EXPECT_FALSE(StageAbsentManager::init());
    StageAbsentManager::onAppPause(true);
    EXPECT_EQ(StageAbsentManager::absent_timer(), kStoryLogicNow);

    // The server time check fails; the countdown ends first: a plain report, the stamp stays.
    platform::Clock::advance(1200);
    server.setStatus("etc/CheckServerTime", 500);
    StageAbsentManager::onAppPause(false);
    ASSERT_TRUE(settle());
    // The report countdown ran out while the clock was advanced, so this tick fires it. It must
    // send a plain report and not grant by itself.
    StageAbsentManager::absent_stage_timer->onTick();
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("story/AbsentTime"), 0u);
    EXPECT_EQ(sent("story/Stage"), 2u);
    // The stamp still marks the moment of the pause, so the time away is not lost and the next
    // resume can pay it in full.
    EXPECT_EQ(StageAbsentManager::absent_timer(), kStoryLogicNow);
    EXPECT_EQ(PlayerDataSet::player->stage(), 600);

    // The next resume renews the time and grants 20 minutes, once.
    serverTimeIs(kStoryLogicNow + 1200);
    StageAbsentManager::onAppPause(false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("story/AbsentTime"), 1u);
    // 20 minutes at 1.18 are 23.6, so 23 stages on top of 600.
    EXPECT_EQ(PlayerDataSet::player->stage(), 623);
    StageAbsentManager::absent_stage_timer->onTick();  // not due: nothing more
    StageAbsentManager::checkStageAbsent();
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("story/AbsentTime"), 1u);
}

// 100 seconds away is less than the term, so the resume sends a plain report without waiting for
// the countdown.
TEST_F(StoryLogicTest, AResumeWithinTheTermReportsAtOnce) {
    StageAbsentManager::init();
    StageAbsentManager::onAppPause(true);
    platform::Clock::advance(100);
    serverTimeIs(kStoryLogicNow + 100);
    StageAbsentManager::onAppPause(false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("story/Stage"), 2u);
    EXPECT_EQ(sent("story/AbsentTime"), 0u);
    // The countdown starts again from its full 300 after the report; it does not go on from the
    // 200 that were left.
    EXPECT_EQ(StageAbsentManager::absent_stage_timer->getRemainCount(), 300);
}

// One login value sets both the report term and the away term. Zero and negative values are
// ignored, and the last good value, 60, stays.
TEST_F(StoryLogicTest, ALoginTickBelowOneKeepsTheTerms) {
    StageAbsentManager::setSfggTick(60);
    EXPECT_EQ(StageAbsentManager::STAGE_TERM, 60);
    StageAbsentManager::setSfggTick(0);
    StageAbsentManager::setSfggTick(-5);
    EXPECT_EQ(StageAbsentManager::STAGE_TERM, 60);
    EXPECT_EQ(StageAbsentManager::ABSENT_TERM, 60);
}

// The stamp only moves forward. The second server stamp is 400 seconds older, and taking it would
// pay the player for 400 seconds more than the time away.
TEST_F(StoryLogicTest, TheLoginTakesTheLaterServerProgressStampAsAwayStamp) {
    Player::sfg_update_at_server[1001] = kStoryLogicNow - 500;
    StageAbsentManager::chkLoginSfgUpdateAt(*PlayerDataSet::player);
    EXPECT_EQ(StageAbsentManager::absent_timer(), kStoryLogicNow - 500);
    Player::sfg_update_at_server[1001] = kStoryLogicNow - 900;
    StageAbsentManager::chkLoginSfgUpdateAt(*PlayerDataSet::player);
    EXPECT_EQ(StageAbsentManager::absent_timer(), kStoryLogicNow - 500);
}

TEST_F(StoryLogicTest, AGoldBoxShowsForItsWindowAndComesBackAfterTheWait) {
    GoldboxManager::init();
    // The wait is different from run to run, so the test checks its range and then advances the
    // clock by the value it was given.
    const int64_t wait = GoldboxManager::boxOnTimer->getRemainCount();
    EXPECT_GE(wait, 90);
    EXPECT_LE(wait, 119);
    platform::Clock::advance(static_cast<double>(wait));
    GoldboxManager::boxOnTimer->onTick();
    EXPECT_TRUE(GoldboxManager::isOn);
    EXPECT_FLOAT_EQ(GoldboxManager::getBoxAnimNormalizedTime(), 0.0f);
    // The window lasts 23 seconds, and the normalized time runs from 0 at its start to 1 at its
    // end.
    platform::Clock::advance(23);
    EXPECT_FLOAT_EQ(GoldboxManager::getBoxAnimNormalizedTime(), 1.0f);
    GoldboxManager::boxOffTimer->onTick();
    EXPECT_FALSE(GoldboxManager::isOn);
    // An end time of 0 means that no box is showing. The next wait has begun in the same step.
    EXPECT_EQ(GoldboxManager::nextBoxEndTime, 0);
    EXPECT_GE(GoldboxManager::boxOnTimer->getRemainCount(), 90);

    // Opened (or declined): the window ends at once and the next wait starts.
    GoldboxManager::setBoxOn();
    GoldboxManager::setBoxOpen();
    EXPECT_FALSE(GoldboxManager::isOn);
    // The closing timer must stop with the window. Left running, it would later fire for a box
    // that is already gone.
    EXPECT_FALSE(GoldboxManager::boxOffTimer->is_tick);
    // The box that came by the timer and the one switched on by hand.
    EXPECT_EQ(GoldboxManager::boxesShown, 2);
}

// Sends one box request while another is in flight, then one after it, and then two that follow
// each other across a failure.
TEST_F(StoryLogicTest, GoldBoxPrizesComeInTurnAndASecondRequestInFlightIsRefused) {
    std::vector<std::pair<int, int>> prizes;
    // The wait cover shows from the send until the prize's continuation has run.
    bool cover = false;
    std::vector<bool> coveredAtPrize;
    // These hooks stand in for the real cover and only note whether it would be up at the moment.
    CommUi::startCommLoading = [&cover](bool) { cover = true; };
    CommUi::endCommLoading = [&cover] { cover = false; };
    const auto keep = [&](int cash, int multiply) {
        prizes.emplace_back(cash, multiply);
        coveredAtPrize.push_back(cover);
    };
    EXPECT_TRUE(StoryLogic::goldBox(true, keep, true));
    // The refused call returns false and sends nothing, and its continuation is not kept: only two
    // prizes arrive in the end, one for each accepted request.
    EXPECT_FALSE(StoryLogic::goldBox(false, keep, false));
    ASSERT_TRUE(settle());
    EXPECT_EQ(field("story/GoldBox", "ad"), "True");
    EXPECT_EQ(field("story/GoldBox", "show_adv"), "True");
    EXPECT_EQ(sent("story/GoldBox"), 1u);
    EXPECT_EQ(PlayerDataSet::player->cash, 3030);  // the reply's player record
    EXPECT_TRUE(StoryLogic::goldBox(false, keep, false));
    ASSERT_TRUE(settle());
    // The ad chest pays its cash, the plain box the first of its prizes.
    EXPECT_EQ(prizes, (std::vector<std::pair<int, int>>{{30, 0}, {0, 3}}));
    EXPECT_EQ(coveredAtPrize, (std::vector<bool>{true, true}));
    EXPECT_FALSE(cover);
    // The cash comes from the player record in each reply and is not added up here, so the second
    // reply's 3000 replaces the 3030.
    EXPECT_EQ(PlayerDataSet::player->cash, 3000);

    // A failed request runs nothing and frees the next one.
    server.setStatus("story/GoldBox", 500);
    EXPECT_TRUE(StoryLogic::goldBox(false, keep, false));
    ASSERT_TRUE(settle());
    EXPECT_EQ(prizes.size(), 2u);
    EXPECT_TRUE(StoryLogic::goldBox(false, keep, false));
    ASSERT_TRUE(settle());
    // The hooks refer to the local cover flag, so they are taken off before it goes out of scope.
    CommUi::startCommLoading = nullptr;
    CommUi::endCommLoading = nullptr;
}

// Cash goes before the multiplier: the row with 5 cash and multiplier 2 pays the cash and no gold.
// With no cash the gold is multiplier times workforce, 3 x 400 = 1200, which takes 1000 to 2200.
// With neither, nothing is paid and no screen is told, but the box still closes.
TEST_F(StoryLogicTest, AnOpenedBoxPaysCashOrMineGoldAndClosesTheBox) {
    GoldboxManager::init();
    CommandCenterDataSet::curWorkforce = BigDouble(400.0);  // gold per five-second tick
    int cashRaised = 0, goldRaised = 0;
    Updater::addCallbackNoParam(Updater::CallbackKey::resource_change_cash, this, "cash", [&] { ++cashRaised; });
    Updater::addCallbackNoParam(Updater::CallbackKey::resource_change_gold, this, "gold", [&] { ++goldRaised; });
    struct Case {
        int cash, multiply;
        double gold;    // client-held gold after, from 1000
        // In these rows the count falls by one for 50 and for 11 cash, and stays at 2 for the 5
        // cash with a multiplier and for the rows without cash.
        int boxesLeft;  // from 2
        int cashRaised, goldRaised;
    };
    for (const Case& c : {Case{0, 3, 2200, 2, 0, 1}, Case{50, 0, 1000, 1, 1, 0}, Case{5, 2, 1000, 2, 1, 0},
                          Case{11, 0, 1000, 1, 1, 0}, Case{0, 0, 1000, 2, 0, 0}}) {
        SCOPED_TRACE(c.cash * 100 + c.multiply);
        // Each row starts from the same gold, box count and zeroed counters, so its expected
        // values do not depend on the row before.
        PlayerDataSet::player->set_gold(BigDouble(1000.0));
        PlayerDataSet::goldBoxLeft = 2;
        cashRaised = goldRaised = 0;
        GoldboxManager::setBoxOn();
        const auto prize = GoldboxManager::receivePrize(c.cash, c.multiply);
        EXPECT_FALSE(GoldboxManager::isOn);
        EXPECT_FALSE(GoldboxManager::boxOffTimer->is_tick);
        EXPECT_EQ(PlayerDataSet::player->gold(), BigDouble(c.gold));
        EXPECT_EQ(prize.gold, BigDouble(c.gold - 1000));
        EXPECT_EQ(prize.cash, c.cash >= 1 ? c.cash : 0);
        EXPECT_EQ(PlayerDataSet::goldBoxLeft, c.boxesLeft);
        EXPECT_EQ(cashRaised, c.cashRaised);
        EXPECT_EQ(goldRaised, c.goldRaised);
    }
    // Both callbacks count into locals of this test and must be gone before it ends.
    Updater::removeCallbackNoParam(Updater::CallbackKey::resource_change_cash, this, "cash");
    Updater::removeCallbackNoParam(Updater::CallbackKey::resource_change_gold, this, "gold");
}

// The gold of a box reaches the save file at once: a new process reads it back.
TEST_F(StoryLogicTest, TheGoldOfABoxIsSavedAtOnce) {
    CommandCenterDataSet::curWorkforce = BigDouble(400.0);
    PlayerDataSet::player->set_gold(BigDouble(1000.0));
    // A finished save with 1000 gold comes first, so the file holds a known older value. There is
    // no Save() call after the prize: the new amount can only get there through receivePrize(),
    // 1000 + 2 x 400 = 1800.
    DataManager::Save();
    DataManager::waitForSave();
    GoldboxManager::receivePrize(0, 2);
    DataManager::waitForSave();
    // Drops what is held in memory, so the value read next comes from the file.
    testing_support::restartProcess();
    std::string gold;
    EXPECT_TRUE(DataManager::FileLoad("1001_player_gold", std::string("none"), gold));
    EXPECT_EQ(gold, "1.800000E+003");
}

}  // namespace
}  // namespace game

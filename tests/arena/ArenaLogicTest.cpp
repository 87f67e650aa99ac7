// The arena requests over HTTP against the local server's per-run arena, in the booted game scene: the
// fields each sends, what the reply stores before its continuation, the cover, the analytics, and what
// a refusal or a failure leaves; the end report's resends.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameServer.h"
#include "LogicTestBase.h"
#include "arena/ArenaDataSet.h"
#include "arena/ArenaLogic.h"
#include "core/foundation/SimpleRoutine.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "core/platform/AnalyticsMessagingService.h"
#include "core/time/TimeControl.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "hub/QuestDataSet.h"
#include "market/CashDataSet.h"
#include "platform/Analytics.h"
#include "platform/Http.h"
#include "player/PlayerDataSet.h"
#include "shell/game/GameMain.h"
#include "support/GameSceneDriver.h"
#include "support/Settle.h"
#include "support/TestServer.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;
using Fields = server::Fields;

// Each test boots the game scene, sends requests through ArenaLogic and runs frames until settle
// has seen the wanted number of requests on a path, then compares the sent fields, ArenaDataSet
// and the reported events. The numbers given to settle are totals for the test, so the second
// request to a path waits for 2. Continuations add "cb" to the spinner list, which also records
// the cover, so the order of the two can be checked. Scores, cleared slots and battle ids build up
// within a test, and the expected values follow from the earlier fights.
const auto arenaDataJson = serverDataJson;
const auto typesOf = guardianTypesOf;

class ArenaLogicTest : public ArenaLogicTestBase {
  protected:
    // The order matters: the scene has to be booted before its host is handed to SimpleRoutine,
    // and a failed boot ends the setup before scene is used.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(bootWithSampleLogin());
        SimpleRoutine::init(&scene->host);
        ASSERT_TRUE(ArenaDataSet::initModel(arenaDataJson("model/tables/arena.json")));
        // Paid starts take their price from this table; without it arenaStart returns false, as
        // the test of refused starts shows.
        ASSERT_TRUE(CashDataSet::initModel(arenaDataJson("model/tables/cash.json")));
        holdServerTime();
        // The callbacks capture the fixture, so TearDown removes them under the same owner and
        // name; left in place, they would point to a destroyed object in the next test.
        Updater::addCallbackNoParam(Updater::CallbackKey::quest_aval, this, "quest",
                                    [this] { raised.push_back("quest_aval"); });
        Updater::addCallbackNoParam(Updater::CallbackKey::event_quest_aval, this, "event",
                                    [this] { raised.push_back("event_quest_aval"); });
    }
    void TearDown() override {
        Updater::removeCallbackNoParam(Updater::CallbackKey::quest_aval, this, "quest");
        Updater::removeCallbackNoParam(Updater::CallbackKey::event_quest_aval, this, "event");
    }

    // A start on slot (paid with diamonds, or a credit) and its end with the result.
    void fight(const std::string& slot, bool win, bool diamonds = false) {
        // The counts are taken before the requests, so the helper works at any point of a test,
        // whatever was sent earlier.
        const size_t starts = server.receivedFor("arena/ArenaStart").size();
        const size_t ends = server.receivedFor("arena/ArenaEnd").size();
        ASSERT_TRUE(ArenaLogic::arenaStart(false, slot, diamonds, nullptr));
        ASSERT_TRUE(settle("arena/ArenaStart", starts + 1));
        // The end sends the stored battle id, so a start that was refused must stop the helper
        // here. A failed assertion leaves only the helper, not the calling test.
        ASSERT_NE(ArenaDataSet::battle_id, 0) << "started";
        ArenaLogic::arenaEnd(win, nullptr);
        ASSERT_TRUE(settle("arena/ArenaEnd", ends + 1));
    }
    // Needs a stored record: call it only after a reply that brings one, such as a page or a
    // start.
    PlayerArena& record() { return *ArenaDataSet::player_arena; }

    Names raised;
};

TEST_F(ArenaLogicTest, ThePageStoresTheRecordAndSeasonAndClearsAPendingResultBeforeItsContinuation) {
    // A pending result is put in place first, so that finding none in the continuation shows that
    // the reply cleared it.
    ArenaDataSet::setPreseasonResult(json{{"pre_season_league_id", 4}});
    ASSERT_TRUE(ArenaDataSet::getPreseasonResult());
    ArenaLogic::arenaPage([&] {
        spinner.push_back("cb");
        ASSERT_TRUE(ArenaDataSet::player_arena);
        EXPECT_EQ(record().score, 1000);
        EXPECT_EQ(record().credit_count, 5);
        EXPECT_EQ(record().cash_start_count, 10);
        EXPECT_EQ(record().arena_slot_dict.size(), 8u);
        EXPECT_FALSE(record().isCountryCleared(PlayerArena::Country::Korea));
        ASSERT_TRUE(ArenaDataSet::arena_season);
        EXPECT_EQ(ArenaDataSet::arena_season->state, ArenaSeason::SeasonState::running);
        EXPECT_FALSE(ArenaDataSet::getPreseasonResult());
        EXPECT_EQ(events(), Names{}) << "the page is reported after the continuation";
    });
    ASSERT_TRUE(settle("arena/ArenaPage", 1));
    // The page request carries no fields of its own.
    EXPECT_EQ(server.lastFields("arena/ArenaPage"), Fields{});
    // The continuation runs while the cover is still up, so the page can be filled before the
    // player sees it.
    EXPECT_EQ(spinner, (Names{"delayed", "cb", "end"}));
    EXPECT_EQ(events(), Names{"pvp_enter"});
    EXPECT_FALSE(ArenaDataSet::isSeasonClosed());
    // The parties come again from the owned guardians' flags.
    EXPECT_EQ(typesOf(ArenaDataSet::partyList()).size(), 5u);
}

TEST_F(ArenaLogicTest, StartsSendTheSlotStoreTheOpponentAndReportADiamondStartOnce) {
    int ran = 0;
    ASSERT_TRUE(ArenaLogic::arenaStart(false, "Korea", true, [&] {
        ++ran;
        EXPECT_EQ(ArenaDataSet::battle_id, 1);
        ASSERT_TRUE(ArenaDataSet::target_data_view);
        EXPECT_EQ(ArenaDataSet::target_data_view->target_name, "Rival of Korea");
        EXPECT_EQ(ArenaDataSet::target_data_view->getArenaPartyList().size(), 5u);
        // The diamond start costs 50, and the reply's player already replaces the old one when the
        // continuation runs.
        EXPECT_EQ(PlayerDataSet::player->cash, 3000 - 50) << "the reply's player is stored";
    }));
    ASSERT_TRUE(settle("arena/ArenaStart", 1));
    EXPECT_EQ(server.lastFields("arena/ArenaStart"),
              (Fields{{"reload", "False"}, {"target_slot", "Korea"}, {"diamond_start", "True"}}));
    EXPECT_EQ(ran, 1);
    // A paid start reports the purchase in addition to the play, after it.
    EXPECT_EQ(events(), (Names{"pvp_play", "pvp_purchase"}));
    EXPECT_EQ(spinner, (Names{"delayed", "end"}));

    // Each start keeps its own flag: a normal one right after reports only the play.
    ArenaLogic::arenaEnd(true, nullptr);
    ASSERT_TRUE(settle("arena/ArenaEnd", 1));
    ASSERT_TRUE(ArenaLogic::arenaStart(false, "Japan", false, nullptr));
    ASSERT_TRUE(settle("arena/ArenaStart", 2));
    EXPECT_EQ(events(), (Names{"pvp_play", "pvp_purchase", "pvp_play"}));
    // The server numbers the battles of a run one after another, so the second start gets 2.
    EXPECT_EQ(ArenaDataSet::battle_id, 2);
}

TEST_F(ArenaLogicTest, RefusedStartsSendNothingOrRunNoContinuation) {
    // No price for a paid start: nothing is sent.
    CashDataSet::reset();
    EXPECT_FALSE(ArenaLogic::arenaStart(false, "Korea", true, [] { ADD_FAILURE() << "no continuation"; }));
    // A few frames give a wrongly sent request time to reach the server; without them the empty
    // list would prove nothing.
    platform::FrameLoop::runFrames(8);
    EXPECT_TRUE(server.receivedFor("arena/ArenaStart").empty());
    // A cleared slot is refused by the server (403): nothing changes, and the caller's failure runs.
    fight("Korea", true);
    ASSERT_TRUE(record().isCountryCleared(PlayerArena::Country::Korea));
    // The score already includes the win, so the comparison below shows what the refused start
    // alone changed.
    const int score = record().score;
    int failed = 0;
    ASSERT_TRUE(ArenaLogic::arenaStart(false, "Korea", false, [] { ADD_FAILURE() << "no continuation"; },
                                       [&] { ++failed; }));
    ASSERT_TRUE(settle("arena/ArenaStart", 2));
    EXPECT_EQ(failed, 1);
    // The won end had set the id back to 0, and a refused start stores no new one.
    EXPECT_EQ(ArenaDataSet::battle_id, 0);
    EXPECT_EQ(record().score, score);
    // The single play comes from the fight; a refused start is not reported.
    EXPECT_EQ(events(), (Names{"pvp_play"}));
}

TEST_F(ArenaLogicTest, AWonEndScoresClearsTheSlotAndRaisesTheQuestFlagBeforeItsContinuation) {
    ASSERT_TRUE(ArenaLogic::arenaStart(false, "Spain", false, nullptr));
    ASSERT_TRUE(settle("arena/ArenaStart", 1));
    // Drops the cover entries of the start, leaving only those of the end to compare.
    spinner.clear();
    // Set to false by hand, so that a flag still false at the end shows the reply did not touch
    // it.
    QuestMarks::eventQuestAval = false;
    ArenaLogic::arenaEnd(true, [&] {
        spinner.push_back("cb");
        EXPECT_EQ(ArenaDataSet::battle_id, 0);
        // A win is worth 30 points on top of the 1000 at the start.
        EXPECT_EQ(record().score, 1030);
        EXPECT_EQ(record().season_battle_count, 4) << "three battles before the run";
        EXPECT_TRUE(record().isCountryCleared(PlayerArena::Country::Spain));
        EXPECT_FALSE(ArenaDataSet::world_reward);
        EXPECT_EQ(raised, Names{"quest_aval"});
    });
    ASSERT_TRUE(settle("arena/ArenaEnd", 1));
    EXPECT_EQ(server.lastFields("arena/ArenaEnd"), (Fields{{"battle_id", "1"}, {"is_win", "True"}, {"e_is_win", ""}}));
    EXPECT_EQ(spinner, (Names{"delayed", "cb", "end"}));
    EXPECT_TRUE(QuestMarks::questAval);
    EXPECT_FALSE(QuestMarks::eventQuestAval) << "the reply holds no event flag";
}

TEST_F(ArenaLogicTest, TheWholeTourPaysTheWorldRewardAndTheLeagueReachedIsReportedOnce) {
    const char* slots[] = {"US", "UK", "Spain", "Russia", "China", "Korea", "Japan", "Mexico"};
    // Five credits, then diamond starts.
    int fought = 0;
    for (const char* slot : slots) {
        SCOPED_TRACE(slot);
        // The counter goes up before the comparison: fights 1 to 5 use credits, and fights 6 to 8
        // pass true and pay with diamonds.
        fight(slot, true, ++fought > 5);
        // Mexico is the last slot of the list, and only its win completes the tour, so no earlier
        // win may leave a world reward.
        if (std::string(slot) != "Mexico") {
            EXPECT_FALSE(ArenaDataSet::world_reward);
        }
    }
    ASSERT_TRUE(ArenaDataSet::world_reward);
    EXPECT_EQ(ArenaDataSet::world_reward->reward_type, Reward::Type::cash);
    EXPECT_EQ(ArenaDataSet::world_reward->count, 60) << "the world reward of league 4";
    EXPECT_EQ(ArenaDataSet::event_extra_world_reward, 1);
    EXPECT_FALSE(record().isCountryCleared(PlayerArena::Country::US)) << "the tour opens again";
    // Eight wins of 30 points each: 1000 + 240 = 1240.
    EXPECT_EQ(record().score, 1240);
    EXPECT_EQ(record().league_id, 4);
    // 1,120 after the fourth win reaches league 4.
    Names tiers;
    for (const auto& e : events())
        if (e.rfind("pvp_tier", 0) == 0) tiers.push_back(e);
    // The league is reported when it is reached, and the four later wins within it add no further
    // event.
    EXPECT_EQ(tiers, Names{"pvp_tier_2"});
    // A loss afterwards leaves no world reward pending.
    fight("US", false, true);
    EXPECT_FALSE(ArenaDataSet::world_reward);
    // The loss takes 20 points, 1240 - 20 = 1220. US can be fought again only because the full
    // tour cleared the slots, and it is paid with diamonds since the credits are used up.
    EXPECT_EQ(record().score, 1220);
}

TEST_F(ArenaLogicTest, AnEndForAnotherBattleIsRefusedAndResentThenGivenUp) {
    // The id is set by hand without a start, so the server knows no such battle and refuses the
    // end.
    ArenaDataSet::battle_id = 77;
    int ran = 0, gaveUp = 0;
    ArenaLogic::onEndGivenUp = [&] { ++gaveUp; };
    ArenaLogic::arenaEnd(false, [&] { ++ran; });
    ASSERT_TRUE(settle("arena/ArenaEnd", 1));
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(ArenaDataSet::battle_id, 77) << "a refused end leaves the battle open";
    // Five resends, three seconds apart, with the same id and result; then the battle is given up.
    ASSERT_TRUE(testing_support::runUntil([&] { return gaveUp == 1; }, 30.0));
    // By now the end is given up, and the extra frames would show a resend that still followed.
    platform::FrameLoop::runFrames(40);
    const auto sent = server.receivedFor("arena/ArenaEnd");
    // The first request and its five resends make six.
    ASSERT_EQ(sent.size(), 6u);
    for (const auto& r : sent)
        EXPECT_EQ(r.fields, (Fields{{"battle_id", "77"}, {"is_win", "False"}, {"e_is_win", ""}}));
    EXPECT_EQ(gaveUp, 1);
    EXPECT_EQ(ran, 0);
}

TEST_F(ArenaLogicTest, AResentEndThatGetsThroughRunsItsContinuationOnce) {
    ASSERT_TRUE(ArenaLogic::arenaStart(false, "UK", false, nullptr));
    ASSERT_TRUE(settle("arena/ArenaStart", 1));
    // The forced 500 makes the first end fail although the battle is real, so the client has to
    // resend it.
    server.setStatus("arena/ArenaEnd", 500, "{}");
    int ran = 0;
    ArenaLogic::arenaEnd(true, [&] { ++ran; });
    ASSERT_TRUE(settle("arena/ArenaEnd", 1));
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(ArenaDataSet::battle_id, 1);
    // From here the server answers by itself again, and the next resend is handled as an ordinary
    // end.
    server.clearReply("arena/ArenaEnd");
    ASSERT_TRUE(settle("arena/ArenaEnd", 2));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ArenaDataSet::battle_id, 0);
    EXPECT_TRUE(record().isCountryCleared(PlayerArena::Country::UK));
    // Runs on after the success to show that the resending has stopped: the count stays at 2.
    platform::FrameLoop::runFrames(40);
    EXPECT_EQ(server.receivedFor("arena/ArenaEnd").size(), 2u);
}

TEST_F(ArenaLogicTest, HistoriesReplaceTheirListsBeforeTheirContinuations) {
    // Adds a known battle to the history: the loss takes the score from 1000 to 980, the values
    // expected in the first row.
    fight("China", false);
    int ran = 0;
    ArenaLogic::arenaBattleHistory([&] {
        ++ran;
        // The new battle first, then the five of the server's history.
        ASSERT_EQ(ArenaDataSet::battle_history_list.size(), 6u);
        EXPECT_EQ(ArenaDataSet::battle_history_list[1]->opponent_name, "Ranker010");
        const auto& row = *ArenaDataSet::battle_history_list[0];
        EXPECT_EQ(row.opponent_name, "Rival of China");
        EXPECT_EQ(row.result, "Lose");
        EXPECT_EQ(row.score_change, -20);
        EXPECT_EQ(row.score, 980);
    });
    ArenaLogic::arenaSeasonHistory([&] {
        ++ran;
        ASSERT_EQ(ArenaDataSet::season_history_list.size(), 3u);
        EXPECT_EQ(ArenaDataSet::season_history_list[0]->season_id, 1);
        EXPECT_EQ(ArenaDataSet::season_history_list[2]->winner_name, "Ranker001");
        EXPECT_EQ(ArenaDataSet::season_history_list[2]->league_id, 16);
    });
    // Both requests are sent before either is awaited, so a reply must reach the list and
    // continuation of its own request; ran is 2 only if both continuations ran.
    ASSERT_TRUE(settle("arena/ArenaBattleHistory", 1));
    ASSERT_TRUE(settle("arena/ArenaSeasonHistory", 1));
    EXPECT_EQ(ran, 2);
}

TEST_F(ArenaLogicTest, ADeployMovesTheGuardiansBetweenTheListsAndEndsTheCoverBeforeItsContinuation) {
    // Fills the party and standby lists from the owned guardians, so there is a full party to
    // compare with before any request.
    ArenaDataSet::setPartyList();
    const Names party = typesOf(ArenaDataSet::partyList());
    ASSERT_EQ(party.size(), 5u);
    // A full party takes nobody without someone leaving: 403, nothing changes.
    ArenaLogic::guardianArenaDeploy("Quill", "", [] { ADD_FAILURE() << "no continuation"; });
    ASSERT_TRUE(settle("arena/GuardianArenaDeploy", 1));
    EXPECT_EQ(typesOf(ArenaDataSet::partyList()), party);
    spinner.clear();
    ArenaLogic::guardianArenaDeploy("Quill", "Thorn", [&] { spinner.push_back("cb"); });
    ASSERT_TRUE(settle("arena/GuardianArenaDeploy", 2));
    EXPECT_EQ(server.lastFields("arena/GuardianArenaDeploy"),
              (Fields{{"join_guardian_type", "Quill"}, {"exit_guardian_type", "Thorn"}}));
    // Here the cover ends before the continuation, the reverse of the page and the battle end.
    EXPECT_EQ(spinner, (Names{"delayed", "end", "cb"}));
    const Names now = typesOf(ArenaDataSet::partyList());
    // Counting the names, rather than just finding them, also catches a guardian that was added
    // twice or left in both lists.
    EXPECT_EQ(std::count(now.begin(), now.end(), "Quill"), 1);
    EXPECT_EQ(std::count(now.begin(), now.end(), "Thorn"), 0);
    const Names standby = typesOf(ArenaDataSet::standbyList());
    EXPECT_EQ(std::count(standby.begin(), standby.end(), "Thorn"), 1);
    EXPECT_EQ(std::count(standby.begin(), standby.end(), "Quill"), 0);
    // The flag on the guardian itself has to change too, since the party is built again from these
    // flags on the next page.
    EXPECT_TRUE(GuardianDataSet::getGuardian("Quill")->arena_party);
}

TEST_F(ArenaLogicTest, ABattleCountRewardIsTakenOnceAndOnlyWhenReached) {
    // The server's record: three battles fought, reward 1 (one battle) received; 2 needs three, 3 ten.
    const auto claim = [&](int id, size_t count) {
        // Returns how often the continuation ran: 1 for a reward taken, 0 for a refusal. The count
        // is the total of claims sent, refused ones included, so it rises with every call. EXPECT
        // is used because ASSERT cannot stand in a lambda that returns a value.
        int ran = 0;
        ArenaLogic::getBattleCountReward(id, [&] { ++ran; });
        EXPECT_TRUE(settle("arena/GetArenaSeasonBattleCountReward", count));
        return ran;
    };
    ArenaLogic::arenaPage(nullptr);
    ASSERT_TRUE(settle("arena/ArenaPage", 1));
    ASSERT_TRUE(record().get_reward_arr);
    EXPECT_EQ(*record().get_reward_arr, std::vector<int32_t>{1});
    EXPECT_EQ(claim(3, 1), 0) << "not reached";
    EXPECT_EQ(claim(1, 2), 0) << "received before";
    // Neither refusal may leave a reward to show.
    EXPECT_FALSE(ArenaDataSet::battleCountReward);
    // Read before the claim, so the check below measures only the 100 coins added by it.
    const int honor = PlayerDataSet::player->honor_coin;
    EXPECT_EQ(claim(2, 3), 1);
    EXPECT_EQ(server.lastFields("arena/GetArenaSeasonBattleCountReward"), (Fields{{"id", "2"}}));
    EXPECT_EQ(*record().get_reward_arr, (std::vector<int32_t>{1, 2}));
    ASSERT_TRUE(ArenaDataSet::battleCountReward);
    EXPECT_EQ(ArenaDataSet::battleCountReward->reward_type, Reward::Type::honor_coin);
    EXPECT_EQ(ArenaDataSet::battleCountReward->count, 100);
    EXPECT_EQ(PlayerDataSet::player->honor_coin, honor + 100) << "the reward result is applied";
    // Three battles would still be enough for reward 2, so this refusal comes from its having been
    // received.
    EXPECT_EQ(claim(2, 4), 0) << "taken already";
}

TEST_F(ArenaLogicTest, AFailedPageRunsNoContinuationAndKeepsTheRecord) {
    ArenaLogic::arenaPage(nullptr);
    ASSERT_TRUE(settle("arena/ArenaPage", 1));
    // Keeps the record of the first page; the comparison after the failure shows that the data set
    // still holds the same one.
    const auto held = ArenaDataSet::player_arena;
    server.setStatus("arena/ArenaPage", 500, "{}");
    ArenaLogic::arenaPage([] { ADD_FAILURE() << "no continuation"; });
    ASSERT_TRUE(settle("arena/ArenaPage", 2));
    EXPECT_EQ(ArenaDataSet::player_arena, held);
    // The single event belongs to the first page; the failed one is not reported.
    EXPECT_EQ(events(), Names{"pvp_enter"});
}

}  // namespace
}  // namespace game

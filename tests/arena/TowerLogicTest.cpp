// The tower requests over HTTP against the local server's per-run tower, in the booted game scene: the
// fields each sends, what the reply stores before its continuation, the cover, the analytics, the
// start's refusal, running flag and own failure, and what a refusal or a failure leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameServer.h"
#include "LogicTestBase.h"
#include "arena/TowerDataSet.h"
#include "arena/TowerLogic.h"
#include "battle/BattlePartyManager.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "core/platform/AnalyticsMessagingService.h"
#include "core/platform/NotiControl.h"
#include "core/time/TimeControl.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "hub/QuestDataSet.h"
#include "platform/Analytics.h"
#include "platform/Http.h"
#include "platform/Push.h"
#include "player/PlayerDataSet.h"
#include "shell/game/GameMain.h"
#include "support/GameSceneDriver.h"
#include "support/Settle.h"
#include "support/TestServer.h"

namespace game {
namespace {

using nlohmann::json;
using Mode = GameMain::GAME_MODE;
using Names = std::vector<std::string>;
using Fields = server::Fields;

// Local name for the shared loader, so the table reads in this file all go through one place.
const auto towerDataJson = serverDataJson;
const auto towerTypes = guardianTypesOf;

class TowerLogicTest : public ArenaLogicTestBase {
  protected:
    // The boot comes first because it fills login, whose tower_data is stored last, after both
    // model tables are loaded. A fatal assertion inside a helper leaves only that helper, so the
    // wrapper is what stops SetUp when the boot fails.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(bootWithSampleLogin());
        ASSERT_TRUE(GuardianDataSet::initModel(towerDataJson("model/tables/guardian.json")));
        ASSERT_TRUE(TowerDataSet::initModel(towerDataJson("model/tables/tower.json")));
        holdServerTime();
        TowerDataSet::setTowerData(login["tower_data"]);
    }

    // Follows the static pointer afresh on every call, so a check made after a reply reads the
    // record held at that moment. A reference kept across a reply could belong to a replaced
    // record. The pointer must not be null.
    PlayerTower& record() { return *TowerDataSet::player_tower; }
    // A running story stage, so that a start is taken.
    void running() {
        // Both values matter: the refusal test below has the same STAGE mode with isRun false, and
        // its start is turned away.
        scene->main().game_mode = Mode::STAGE;
        GameMain::isRun = true;
    }

};

TEST_F(TowerLogicTest, ThePageStoresTheRecordAndSeasonWithoutTheCoverAndClearsAPendingResult) {
    // A stand-alone result is put in beforehand, since a pointer that was already null could not
    // show that the page clears it.
    TowerDataSet::prevSeasonResult = std::make_shared<TowerPrevSeason>();
    int ran = 0;
    // The checks sit inside the continuation to prove that the reply is stored before it runs. A
    // failed ASSERT here leaves only the lambda, and the test goes on.
    TowerLogic::towerPage([&] {
        ++ran;
        EXPECT_EQ(record().floor, 3);
        EXPECT_EQ(record().best_floor, 4);
        ASSERT_TRUE(TowerDataSet::currentSeason);
        EXPECT_EQ(TowerDataSet::currentSeason->state, TowerSeason::SeasonState::running);
        EXPECT_FALSE(TowerDataSet::prevSeasonResult);
    });
    ASSERT_TRUE(settle("tower/TowerPage", 1));
    // The counter catches both a continuation that never ran and one that ran twice; the checks
    // inside it would stay silent if it were skipped.
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(server.lastFields("tower/TowerPage"), Fields{});
    EXPECT_TRUE(spinner.empty());
    EXPECT_EQ(events(), Names{"pyramid_enter"});
    EXPECT_FALSE(TowerDataSet::isSeasonClosed());
    Names party = towerTypes(TowerDataSet::partyList());
    // Sorted first, so the check depends on who is in the party and not on the list's order.
    std::sort(party.begin(), party.end());
    EXPECT_EQ(party, (Names{"Gale", "Mars", "Onyx", "Pebble", "Quill"})) << "party 1 of the record";
}

TEST_F(TowerLogicTest, AStartWhileTheBattlefieldChangesIsRefusedAndSendsNothing) {
    scene->main().game_mode = Mode::STAGE;
    GameMain::isRun = false;
    EXPECT_FALSE(TowerLogic::towerStart([] { ADD_FAILURE() << "no continuation"; }, false, false));
    // Frames are run before looking at the server, so that a request sent late would still be
    // seen.
    platform::FrameLoop::runFrames(8);
    EXPECT_TRUE(server.receivedFor("tower/TowerStart").empty());
    EXPECT_EQ(shown, Names{"toast STAGE_CHANGING_TRY_LATER"});
    // A refused start leaves the flag as it was; it must not be switched on as a side effect.
    EXPECT_FALSE(GameMain::isRun);
    EXPECT_TRUE(spinner.empty());
}

TEST_F(TowerLogicTest, AStartStoresTheBattleAndSplitsThePartyByTheFloorsBan) {
    running();
    int ran = 0;
    // True means only that the request went out. The stored battle, the tickets and the party
    // lists are checked in the continuation, once the reply has arrived.
    ASSERT_TRUE(TowerLogic::towerStart([&] {
        ++ran;
        EXPECT_FALSE(GameMain::isRun) << "the screen's battle start sets it again";
        EXPECT_EQ(TowerDataSet::battle_id, 1);
        EXPECT_EQ(record().try_count, 7);
        EXPECT_EQ(record().ticket_count, 5) << "a diamond start keeps the tickets";
        // The party of five without floor 3's banned Publi group.
        EXPECT_EQ(BattlePartyManager::totalGuardianList.size(), 5u);
        EXPECT_EQ(towerTypes(BattlePartyManager::banGuardianList).size(), 3u);
        Names fighting = towerTypes(BattlePartyManager::noBanGuardianList);
        std::sort(fighting.begin(), fighting.end());
        EXPECT_EQ(fighting, (Names{"Mars", "Quill"}));
        EXPECT_TRUE(QuestMarks::questAval);
    }, true, false));
    // Checked before settle runs, so the flag is already down while the reply is outstanding.
    EXPECT_FALSE(GameMain::isRun) << "cleared from the send";
    ASSERT_TRUE(settle("tower/TowerStart", 1));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(server.lastFields("tower/TowerStart"), (Fields{{"diamond_start", "True"}, {"is_ad", "False"}}));
    EXPECT_EQ(spinner, (Names{"delayed", "end"}));
    // The diamond start adds the purchase event; the ticket start in the won-end test below
    // reports pyramid_play alone.
    EXPECT_EQ(events(), (Names{"pyramid_play", "pyramid_purchase"}));
    EXPECT_EQ(record().cash_start_count, 2);
}

TEST_F(TowerLogicTest, AFailedStartRestoresTheRunningFlagSilently) {
    // A server error and a refusal, both carrying the same message body, must end the same way.
    for (const int status : {500, 403}) {
        SCOPED_TRACE(status);
        running();
        shown.clear();
        server.setStatus("tower/TowerStart", status, R"({"message": "not_enough_ticket"})");
        // The server keeps its request list across the two passes, so settle needs a running
        // total: 0 + 1 in the first pass, 1 + 1 in the second.
        const size_t before = server.receivedFor("tower/TowerStart").size();
        ASSERT_TRUE(TowerLogic::towerStart([] { ADD_FAILURE() << "no continuation"; }, false, false));
        EXPECT_FALSE(GameMain::isRun);
        ASSERT_TRUE(settle("tower/TowerStart", before + 1));
        // Without this restoration the player would stay in a stage whose running flag is off, and
        // the next start would be refused.
        EXPECT_TRUE(GameMain::isRun);
        EXPECT_TRUE(shown.empty()) << "no message";
        EXPECT_EQ(TowerDataSet::battle_id, 0);
        EXPECT_EQ(record().ticket_count, 5);
        EXPECT_EQ(events(), Names{});
    }
}

TEST_F(TowerLogicTest, AWonEndMovesTheFloorStoresTheRewardAndReportsTheMilestone) {
    running();
    ASSERT_TRUE(TowerLogic::towerStart(nullptr, false, false));
    ASSERT_TRUE(settle("tower/TowerStart", 1));
    // Drops the start's cover entries, so the later check sees only what the end request adds.
    spinner.clear();
    int ran = 0;
    TowerLogic::towerEnd(true, "", "snap", "", [&] {
        ++ran;
        EXPECT_EQ(record().floor, 4);
        EXPECT_EQ(record().best_floor, 4);
        EXPECT_EQ(record().score, 150);
        ASSERT_TRUE(TowerDataSet::reward);
        EXPECT_EQ(TowerDataSet::reward->reward_type, Reward::Type::honor_coin);
        // The stored reward and the earned coins are separate values, 13 and 15 here, so one
        // cannot stand in for the other.
        EXPECT_EQ(TowerDataSet::reward->count, 13) << "the floor's count";
        EXPECT_EQ(TowerDataSet::earn_honor_coin, 15);
        EXPECT_TRUE(TowerDataSet::is_win);
    });
    ASSERT_TRUE(settle("tower/TowerEnd", 1));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(server.lastFields("tower/TowerEnd"),
              (Fields{{"battle_id", "1"}, {"is_win", "True"}, {"e_is_win", ""}, {"sfggm", "snap"}, {"e_sfgg", ""}}));
    EXPECT_TRUE(spinner.empty());
    // The tickets-full notification is renewed from the new record: one ticket short, the next due in 600 s.
    std::vector<int> delays;
    // Other notifications may be scheduled as well, so only those with the tower id are collected;
    // the size check then shows that the renewal left no duplicate.
    for (const auto& n : platform::Push::scheduled())
        if (n.id == static_cast<int>(NotiControl::NotiEnum::tower)) delays.push_back(n.delaySeconds);
    ASSERT_EQ(delays.size(), 1u);
    EXPECT_NEAR(delays[0], 600, 2);
    // A lost end keeps the pending reward; an end reply naming floor 10 reports its milestone.
    server.setReply("tower/TowerEnd", {{"tower_end_response", {{"is_win", false}, {"check_tracking", 10}}}});
    // This reply carries no reward, which is why the one from the won end must still be there. The
    // settle count is 2 because it includes the first end.
    TowerLogic::towerEnd(false, "", "snap", "", nullptr);
    ASSERT_TRUE(settle("tower/TowerEnd", 2));
    ASSERT_TRUE(TowerDataSet::reward);
    EXPECT_FALSE(TowerDataSet::is_win);
    // The milestone follows the reply's check_tracking of 10, not the record, whose floor was 4
    // after the win. That first end reported no event of its own.
    EXPECT_EQ(events(), (Names{"pyramid_play", "pyramid_floor_10"}));
}

TEST_F(TowerLogicTest, ClearTrainDeployAndPartyChangeStoreTheirReplies) {
    // Floor 3 was reached before: a clear passes it and floor 4.
    int ran = 0;
    // The floor moves from 3 to 5, and the reward adds up to 2 x 13 = 26.
    TowerLogic::towerClear(false, [&] {
        ++ran;
        EXPECT_EQ(record().floor, 5);
        ASSERT_TRUE(TowerDataSet::reward);
        EXPECT_EQ(TowerDataSet::reward->count, 26) << "floor 3's 13 for each of the two floors";
    });
    ASSERT_TRUE(settle("tower/TowerClear", 1));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(server.lastFields("tower/TowerClear"), (Fields{{"diamond_start", "False"}}));
    EXPECT_EQ(spinner, (Names{"delayed", "end"}));
    // Floor 5 was never reached: training spends the four tickets left.
    spinner.clear();
    TowerLogic::towerTrain(false, [&] {
        ++ran;
        EXPECT_EQ(TowerDataSet::used_ticket, 4);
        EXPECT_EQ(TowerDataSet::prev_bonus, BigDouble(1.05));
        // Four tickets raise the bonus by 0.04, from 1.05 to 1.09.
        EXPECT_EQ(TowerDataSet::cur_bonus, BigDouble(1.09));
        EXPECT_EQ(record().tower_bonus, BigDouble(1.09)) << "the reward result's record";
        EXPECT_EQ(record().ticket_count, 0);
    });
    ASSERT_TRUE(settle("tower/TowerTrain", 1));
    EXPECT_EQ(ran, 2);
    // Training shows no cover, unlike the clear before it, which left a delayed and an end entry.
    EXPECT_TRUE(spinner.empty());
    EXPECT_EQ(events(), (Names{"pyramid_play", "pyramid_play"}));
    // Party 2, then a swap in it.
    TowerLogic::changeParty(2, [&] { ++ran; });
    ASSERT_TRUE(settle("tower/ChangeParty", 1));
    EXPECT_EQ(record().current_party, 2);
    const Names party2 = towerTypes(TowerDataSet::partyList());
    EXPECT_EQ(party2.size(), 4u);
    // Quill joins party 2 and Frost leaves it. The counts below check both sides of the swap:
    // Quill exactly once, Frost gone from the party and present once on standby.
    TowerLogic::guardianTowerDeploy(2, "Quill", "Frost", [&] { ++ran; });
    ASSERT_TRUE(settle("tower/GuardianTowerDeploy", 1));
    EXPECT_EQ(server.lastFields("tower/GuardianTowerDeploy"),
              (Fields{{"target_party", "2"}, {"join_guardian_type", "Quill"}, {"exit_guardian_type", "Frost"}}));
    const Names now = towerTypes(TowerDataSet::partyList());
    EXPECT_EQ(std::count(now.begin(), now.end(), "Quill"), 1);
    EXPECT_EQ(std::count(now.begin(), now.end(), "Frost"), 0);
    const Names standby = towerTypes(TowerDataSet::standbyList());
    EXPECT_EQ(std::count(standby.begin(), standby.end(), "Frost"), 1);
    // One run for each of the clear, the training, the party change and the deployment.
    EXPECT_EQ(ran, 4);
}

TEST_F(TowerLogicTest, TheAdRewardAppliesItsResultAndShowsTheToast) {
    int ran = 0;
    TowerLogic::RewardAd([&] { ++ran; });
    ASSERT_TRUE(settle("tower/TowerRewardAd", 1));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(record().ticket_count, 7);
    EXPECT_EQ(record().adv_remain_count, 2);
    ASSERT_EQ(shown.size(), 1u);
    // Only the prefix is compared: rfind with position 0 can match nowhere but at the start, so
    // the toast's wording stays free.
    EXPECT_EQ(shown[0].rfind("toast ", 0), 0u);
}

TEST_F(TowerLogicTest, RefusedRequestsRunNoContinuationAndChangeNothing) {
    // Holds a share of the current record, so its address cannot be reused. The pointer comparison
    // at the end therefore shows that no new record was stored, even one with equal contents.
    const auto held = TowerDataSet::player_tower;
    // Floor 3 was reached before: no training there.
    TowerLogic::towerTrain(true, [] { ADD_FAILURE() << "no continuation"; });
    // The training request does reach the server; it is the answer that keeps the continuation
    // from running.
    ASSERT_TRUE(settle("tower/TowerTrain", 1));
    server.setStatus("tower/ChangeParty", 500, "{}");
    TowerLogic::changeParty(2, [] { ADD_FAILURE() << "no continuation"; });
    ASSERT_TRUE(settle("tower/ChangeParty", 1));
    EXPECT_EQ(TowerDataSet::player_tower, held);
    EXPECT_EQ(record().current_party, 1);
    // A training that succeeds reports pyramid_play, so an empty list shows that analytics wait
    // for success.
    EXPECT_EQ(events(), Names{});
}

}  // namespace
}  // namespace game

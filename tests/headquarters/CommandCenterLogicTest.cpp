// The headquarters requests against the local server's per-run vault, miners and researches: what each
// sends, what its reply changes before the continuation, the spinner, and what a fault leaves.
#include "headquarters/CommandCenterLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "core/util/ZUtil.h"
#include "headquarters/CommandCenterDataSet.h"
#include "hub/QuestDataSet.h"
#include "platform/LogSink.h"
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

// Drives CommandCenterLogic against a local server and checks the order in which a reply takes
// effect: data stored, price taken and callbacks raised, then the continuation, then the spinner
// hidden. SetUp loads the device's data from the server's own files and replaces the alert and
// toast hooks with a recorder, while Updater callbacks record which events were raised. The state
// is static and shared by the data sets, so the small readers below look at it directly, from
// inside continuations as well as after settle. Delays hold a reply back to observe a request in
// flight; canned replies and faults stand in for the normal answers.
class CommandCenterLogicTest : public testing::Test {
  protected:
    void SetUp() override {
        canvas = testing_support::openScreenCanvas(host, server.baseUrl());
        ASSERT_TRUE(canvas);
        // Alerts and toasts go into one list, so an empty list means that neither was shown and a
        // count covers both.
        CommUi::alert = [this](const std::string& text, bool) { alerts.push_back(text); };
        CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        // The starting data comes from the files the server itself uses, so ids, levels and coins
        // match on both sides.
        const auto login = server::readFile(server.server().dataDir() + "/auth/Login.json");
        const auto tables = server::readFile(server.server().dataDir() + "/model/tables/command_center.json");
        ASSERT_TRUE(login && tables);
        ASSERT_TRUE(CommandCenterDataSet::initModel(json::parse(*tables)));
        const json game = json::parse(*login)["login_data"]["game_data"];
        PlayerDataSet::setPlayer(game["player"]);
        ASSERT_TRUE(PlayerDataSet::player);
        // A round amount makes each price easy to follow: 1000 less 500 leaves 500, less 120
        // leaves 880.
        PlayerDataSet::player->set_flask(BigDouble(1000.0));
        CommandCenterDataSet::setMineData(game["mine_data"]);
        CommandCenterDataSet::setResearchData(game["research_data"]);
        // Only these two events are recorded, each as its number, in the order they are raised.
        for (auto key : {Updater::CallbackKey::resource_change_flask, Updater::CallbackKey::event_quest_aval})
            Updater::addCallbackNoParam(key, this, "seen", [this, key] { raised.push_back(static_cast<int>(key)); });
        ASSERT_TRUE(settle());
    }

    bool settle() { return testing_support::settle(host); }
    // False also when there is no loading overlay at all. activeInHierarchy takes the parents into
    // account, so an overlay under a hidden parent does not count as shown.
    static bool overlayShown() {
        return UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeInHierarchy();
    }
    static double flask() { return static_cast<double>(PlayerDataSet::player->flask()); }
    // -1 means the player does not hold the research, which keeps a locked one apart from any real
    // level; an unlock takes it from -1 to 1.
    static int researchLevel(const std::string& type) {
        const auto r = CommandCenterDataSet::GetPlayerResearch(type);
        return r ? r->level : -1;
    }
    // The tier follows from the miner's transcendence flags: 0 with none, 2 with both set. -1
    // stands for an unknown miner.
    static int tier(const std::string& type) {
        const auto m = CommandCenterDataSet::getMineWorkerByType(type);
        return m ? m->tier() : -1;
    }
    static int vaultCount() {
        return CommandCenterDataSet::player_mine ? CommandCenterDataSet::player_mine->harvest_count : -1;
    }
    int raisedCount(Updater::CallbackKey key) const {
        return static_cast<int>(std::count(raised.begin(), raised.end(), static_cast<int>(key)));
    }

    // Members are destroyed in reverse order, so the canvas is released before the routine host,
    // and the server goes last.
    testing_support::TestServer server;
    platform::RoutineHost host;
    std::shared_ptr<platform::GameObject> canvas;
    Names alerts;
    std::vector<int> raised;
};

constexpr auto kFlaskKey = Updater::CallbackKey::resource_change_flask;
constexpr auto kQuestKey = Updater::CallbackKey::event_quest_aval;

TEST_F(CommandCenterLogicTest, HarvestsStoreTheVaultRaiseTheFirstEventQuestAndHandTheCountOn) {
    // The sample vault's next box time has long passed: the server counts it full (10 boxes).
    server.setDelay("command_center/Harvest", 200);
    std::vector<int> got;
    // The device starts with a count of 3, so the 9 can only come from the reply: the server's 10
    // less the one box harvested.
    CommandCenterLogic::harvest([&](int n) {
        got.push_back(n);
        EXPECT_EQ(vaultCount(), 9) << "stored before the continuation";
        EXPECT_TRUE(QuestMarks::eventQuestAval);
        EXPECT_TRUE(overlayShown()) << "the spinner ends after the continuation";
    });
    // The 200 ms delay keeps the reply back long enough for the spinner to be seen; settle alone
    // would return only after it was gone.
    EXPECT_TRUE(testing_support::runUntil([] { return overlayShown(); }, 2.0));
    ASSERT_TRUE(settle());
    EXPECT_EQ(got, (std::vector<int>{1}));
    // No field is sent, so the server alone decides what is in the vault.
    EXPECT_TRUE(server.lastFields("command_center/Harvest").empty());
    EXPECT_GT(CommandCenterDataSet::player_mine->harvest_update_at, 1'700'000'000);
    EXPECT_EQ(raisedCount(kQuestKey), 1);

    // The rest at once; the event quest flag came with the run's first harvest only.
    QuestMarks::eventQuestAval = false;
    // The continuation gets the number of boxes taken, here the 9 that were left, where harvest
    // above handed on 1.
    CommandCenterLogic::HarvestAll([&](int n) {
        got.push_back(n);
        EXPECT_EQ(vaultCount(), 0);
        EXPECT_TRUE(overlayShown());
    });
    ASSERT_TRUE(settle());
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(got, (std::vector<int>{1, 9}));
    EXPECT_FALSE(QuestMarks::eventQuestAval);
    EXPECT_EQ(raisedCount(kQuestKey), 1);
    EXPECT_TRUE(alerts.empty());

    // An empty vault is refused by the server: nothing runs, the vault stays empty.
    const auto updateAt = CommandCenterDataSet::player_mine->harvest_update_at;
    // Both can be sent without a settle between them, because the vault is empty for either one.
    // The saved update time shows that a refusal does not touch the stored vault, and each refusal
    // adds one alert.
    CommandCenterLogic::harvest([&](int n) { got.push_back(n); });
    CommandCenterLogic::HarvestAll([&](int n) { got.push_back(n); });
    ASSERT_TRUE(settle());
    EXPECT_EQ(got, (std::vector<int>{1, 9}));
    EXPECT_EQ(vaultCount(), 0);
    EXPECT_EQ(CommandCenterDataSet::player_mine->harvest_update_at, updateAt);
    EXPECT_EQ(alerts.size(), 2u);
}

TEST_F(CommandCenterLogicTest, HarvestRepliesWithoutTheirMembers) {
    // No vault: the vault stays, the continuation still gets 1; a harvest-all count as given.
    server.setReply("command_center/Harvest", json{{"harvest_response", {{"event_quest_aval", false}}}});
    server.setReply("command_center/HarvestAll", json{{"harvest_all_response", {{"harvest_count", 7}}}});
    std::vector<int> got;
    CommandCenterLogic::harvest([&](int n) { got.push_back(n); });
    CommandCenterLogic::HarvestAll([&](int n) { got.push_back(n); });
    ASSERT_TRUE(settle());
    // Both requests are in flight together and may finish in either order, so the results are
    // sorted before comparing.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<int>{1, 7}));
    // 3 is the device's own starting count, which stays because neither reply brought a vault to
    // replace it.
    EXPECT_EQ(vaultCount(), 3);
    EXPECT_FALSE(QuestMarks::eventQuestAval);
    EXPECT_EQ(raisedCount(kQuestKey), 0);
}

TEST_F(CommandCenterLogicTest, AResearchUnlockSendsTheSnapshotAndTakesItsPriceBeforeTheContinuation) {
    // A miner levelled on the device waits for a delivered snapshot.
    CommandCenterDataSet::getMineWorkerByType("Pick")->set_level(13);
    // set_level has entered the miner in this dictionary, which is where a change made on the
    // device waits. The check proves the entry exists, so its absence after the unlock means
    // something.
    ASSERT_TRUE(ZUtil::level_up_miner_dict.find("Pick"));
    server.setDelay("command_center/ResearchUnlock", 200);
    int ran = 0;
    // The price is handed in by the caller and taken on the device once the reply is there: 1000 -
    // 500 = 500.
    CommandCenterLogic::researchUnlock("MinerDiscount", [&] {
        ++ran;
        EXPECT_EQ(researchLevel("MinerDiscount"), 1);
        EXPECT_DOUBLE_EQ(flask(), 500.0);
        EXPECT_EQ(raisedCount(kFlaskKey), 1) << "raised before the continuation";
        EXPECT_TRUE(overlayShown()) << "the spinner ends after the continuation";
    }, BigDouble(500.0));
    EXPECT_TRUE(testing_support::runUntil([] { return overlayShown(); }, 2.0));
    // A second unlock while the first waits is refused on the device.
    platform::LogCapture log;
    // Another research and a lower price do not help: the guard is for the kind of request, not
    // for the type. The single request received and ran staying at 1 show that this call was
    // dropped and not queued.
    CommandCenterLogic::researchUnlock("VaultSize", [&] { ++ran; }, BigDouble(1.0));
    EXPECT_TRUE(log.contains("multiple"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(overlayShown());
    ASSERT_EQ(server.receivedFor("command_center/ResearchUnlock").size(), 1u);
    const auto fields = server.lastFields("command_center/ResearchUnlock");
    // Just the type and the snapshot are sent. The price is not among the fields, so the server
    // cannot check it.
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0], (std::pair<std::string, std::string>{"research_type", "MinerDiscount"}));
    EXPECT_EQ(fields[1].first, "sfggm");
    EXPECT_FALSE(fields[1].second.empty());
    EXPECT_DOUBLE_EQ(flask(), 500.0);
    // An unlock is paid from the flask; the honor coins keep their starting 120.
    EXPECT_EQ(PlayerDataSet::player->honor_coin, 120);
    EXPECT_FALSE(ZUtil::level_up_miner_dict.find("Pick")) << "the snapshot was delivered";
    EXPECT_TRUE(alerts.empty());

    // Accepted again after the reply; the server refuses an unlock twice, an unknown type and a
    // research above the hero's level (12).
    for (const char* type : {"MinerDiscount", "NoSuch", "LabDiscount"}) {
        SCOPED_TRACE(type);
        // A price of 1 is enough to show a wrong deduction, since the flask would then read 499.
        CommandCenterLogic::researchUnlock(type, [&] { ++ran; }, BigDouble(1.0));
        ASSERT_TRUE(settle());
        EXPECT_EQ(ran, 1);
        EXPECT_DOUBLE_EQ(flask(), 500.0);
    }
    // One accepted unlock and three refused ones all reached the server, so the guard on the
    // device had opened again after each reply, refusals included.
    EXPECT_EQ(server.receivedFor("command_center/ResearchUnlock").size(), 4u);
    EXPECT_EQ(researchLevel("LabDiscount"), -1);
}

TEST_F(CommandCenterLogicTest, AResearchLevelUpIsSentOnceUntilItsReplyAndAFailureShowsNoAlert) {
    server.setDelay("command_center/ResearchLevelUp", 200);
    int ran = 0;
    // The sample holds MineBoost at level 3, so one step gives 4, and 1000 - 120 leaves 880.
    CommandCenterLogic::researchLevelUp("MineBoost", [&] {
        ++ran;
        EXPECT_EQ(researchLevel("MineBoost"), 4);
        EXPECT_DOUBLE_EQ(flask(), 880.0);
        EXPECT_TRUE(overlayShown());
    }, BigDouble(120.0));
    EXPECT_TRUE(testing_support::runUntil([] { return overlayShown(); }, 2.0));
    // False only while a level-up is under way. The test reads it here, during the delay, and
    // again after settle, when the next level-up must be possible.
    EXPECT_FALSE(CommandCenterLogic::isServConnecEnd());
    platform::LogCapture log;
    CommandCenterLogic::researchLevelUp("MineBoost", [&] { ++ran; }, BigDouble(1.0));
    EXPECT_TRUE(log.contains("multiple"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(CommandCenterLogic::isServConnecEnd());
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(server.lastFields("command_center/ResearchLevelUp")[0].second, "MineBoost");
    // The fields are compared by position: the type, then the amount, then the snapshot.
    EXPECT_EQ(server.lastFields("command_center/ResearchLevelUp")[1],
              (std::pair<std::string, std::string>{"amount", "1"}));
    EXPECT_EQ(server.lastFields("command_center/ResearchLevelUp")[2].first, "sfggm");
    ASSERT_EQ(server.receivedFor("command_center/ResearchLevelUp").size(), 1u);

    // Refusals (a locked research, an unknown one) show nothing and let the next one through.
    server.setDelay("command_center/ResearchLevelUp", 0);
    for (const char* type : {"VaultSize", "NoSuch"}) {
        CommandCenterLogic::researchLevelUp(type, [&] { ++ran; }, BigDouble(1.0));
        ASSERT_TRUE(settle());
        // A refusal has to open the guard as well; otherwise the next type would be stopped on the
        // device and never reach the server.
        EXPECT_TRUE(CommandCenterLogic::isServConnecEnd());
    }
    EXPECT_EQ(ran, 1);
    EXPECT_DOUBLE_EQ(flask(), 880.0);
    EXPECT_TRUE(alerts.empty()) << "no alert for a failed level-up";
    EXPECT_FALSE(overlayShown());
    // The accepted one and the two refusals make 3; the call made during the delay was never sent.
    EXPECT_EQ(server.receivedFor("command_center/ResearchLevelUp").size(), 3u);
}

TEST_F(CommandCenterLogicTest, AnUnlockAndALevelUpInFlightEachTakeTheirOwnPriceAndContinuation) {
    // Holding the unlock back keeps it in flight while the level-up is sent. Each kind has its own
    // guard, so neither blocks the other, and a price or continuation kept in a shared place would
    // show up here as a mix-up.
    server.setDelay("command_center/ResearchUnlock", 300);
    Names order;
    CommandCenterLogic::researchUnlock("MinerDiscount", [&] {
        order.push_back("unlock");
        EXPECT_EQ(researchLevel("MinerDiscount"), 1);
    }, BigDouble(500.0));
    CommandCenterLogic::researchLevelUp("OfflineSpeed", [&] {
        order.push_back("level-up");
        EXPECT_EQ(researchLevel("OfflineSpeed"), 3);
    }, BigDouble(280.0));
    ASSERT_TRUE(settle());
    // Either reply may be handled first, so only the set of continuations is compared, not their
    // order.
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (Names{"level-up", "unlock"}));
    EXPECT_DOUBLE_EQ(flask(), 220.0) << "1000 - 500 - 280";
    EXPECT_EQ(raisedCount(kFlaskKey), 2);
}

TEST_F(CommandCenterLogicTest, AResearchPriceAboveTheFlaskLeavesItAtZero) {
    PlayerDataSet::player->set_flask(BigDouble(40.0));
    platform::LogCapture log;
    int ran = 0;
    // The server accepts the unlock although the flask holds 40 of the 500, so the continuation
    // still runs. The deduction stops at 0 instead of going to -460.
    CommandCenterLogic::researchUnlock("MinerDiscount", [&] { ++ran; }, BigDouble(500.0));
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    EXPECT_DOUBLE_EQ(flask(), 0.0);
    EXPECT_TRUE(log.contains("flask set to 0"));
}

TEST_F(CommandCenterLogicTest, ATranscendenceShowsNoSpinnerAndStoresTheCoinsAndTheMinerBeforeItsContinuation) {
    server.setDelay("command_center/WorkerTranscend", 200);
    int ran = 0;
    // One transcendence takes the coins from 120 to 60 and the miner from tier 0 to 1. The flask
    // event is raised too, although no flask price is passed.
    CommandCenterLogic::workerTranscend("Pick", [&] {
        ++ran;
        EXPECT_EQ(PlayerDataSet::player->honor_coin, 60);
        EXPECT_EQ(tier("Pick"), 1);
        EXPECT_EQ(raisedCount(kFlaskKey), 1);
    });
    // There is no spinner to wait for, so the test waits until the server has the request. The
    // reply is still held back then, which makes the overlay check below a check during the
    // flight.
    EXPECT_TRUE(testing_support::runUntil(
        [&] { return server.receivedFor("command_center/WorkerTranscend").size() == 1; }, 2.0));
    EXPECT_FALSE(overlayShown());
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    // Unlike the research requests, this one carries no snapshot field.
    EXPECT_EQ(server.lastFields("command_center/WorkerTranscend"), (server::Fields{{"worker_type", "Pick"}}));
    // Miners can be looked up by type and by index; both ways must give the updated miner, and
    // Pick has index 1.
    EXPECT_EQ(CommandCenterDataSet::getMineWorkerByIdx(1)->tier(), 1) << "both maps";

    // Refused: the second tier of Coin costs 100 coins (60 left), both tiers held, an unknown type.
    server.setDelay("command_center/WorkerTranscend", 0);
    // This canned reply sets both flags, which makes tier 2. It has no player data, so the coins
    // stay at 60.
    server.setReply("command_center/WorkerTranscend",
                    json{{"worker_transcend_response",
                          {{"mine_worker", {{"index", 1}, {"worker_type", "Pick"}, {"transcendence", 1},
                                            {"transcendence_2", 1}, {"level", 1}}}}}});
    CommandCenterLogic::workerTranscend("Pick", [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(tier("Pick"), 2);
    // Without this the two calls below would get Pick's canned success instead of the server's
    // refusal.
    server.clearReply("command_center/WorkerTranscend");
    for (const char* type : {"Coin", "NoSuch"}) {
        CommandCenterLogic::workerTranscend(type, [&] { ++ran; });
        ASSERT_TRUE(settle());
    }
    // One real transcendence and the canned one; the two refusals ran nothing and gave one alert
    // each.
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(tier("Coin"), 1);
    EXPECT_EQ(PlayerDataSet::player->honor_coin, 60);
    EXPECT_EQ(alerts.size(), 2u);
}

// Each request under each fault: no continuation, no change; the level-up alone alerts for none.
TEST_F(CommandCenterLogicTest, AFaultRunsNoContinuationAndChangesNothing) {
    // send receives the counter of the current pass by reference, so one table of requests serves
    // every fault. alerts tells whether a failure of that request may show an alert.
    struct Req {
        const char* action;
        std::function<void(int&)> send;
        bool alerts;
    };
    const std::vector<Req> reqs = {
        {"command_center/Harvest", [](int& ran) { CommandCenterLogic::harvest([&ran](int) { ++ran; }); }, true},
        {"command_center/HarvestAll", [](int& ran) { CommandCenterLogic::HarvestAll([&ran](int) { ++ran; }); },
         true},
        {"command_center/ResearchUnlock",
         [](int& ran) { CommandCenterLogic::researchUnlock("MinerDiscount", [&ran] { ++ran; }, BigDouble(5.0)); },
         true},
        {"command_center/ResearchLevelUp",
         [](int& ran) { CommandCenterLogic::researchLevelUp("MineBoost", [&ran] { ++ran; }, BigDouble(5.0)); },
         false},
        {"command_center/WorkerTranscend",
         [](int& ran) { CommandCenterLogic::workerTranscend("Pick", [&ran] { ++ran; }); }, true},
    };
    // Done once before the loops: the entry has to survive each pass, since a failed request must
    // not mark the snapshot as delivered.
    CommandCenterDataSet::getMineWorkerByType("Pick")->set_level(13);
    for (const auto& fault : testing_support::serverFaults()) {
        for (const auto& req : reqs) {
            SCOPED_TRACE(std::string(fault.name) + " " + req.action);
            fault.set(server, req.action);
            // Alerts and events are counted per pass, so both lists start empty. The game data is
            // not reset, because no pass may change it.
            alerts.clear();
            raised.clear();
            int ran = 0;
            req.send(ran);
            ASSERT_TRUE(settle());
            EXPECT_EQ(ran, 0);
            // The expected values are the ones SetUp loaded. A change that slipped through in one
            // pass would therefore also fail the passes after it, so the first trace reported is
            // the one to look at.
            EXPECT_EQ(vaultCount(), 3);
            EXPECT_DOUBLE_EQ(flask(), 1000.0);
            EXPECT_EQ(researchLevel("MineBoost"), 3);
            EXPECT_EQ(researchLevel("MinerDiscount"), -1);
            EXPECT_EQ(tier("Pick"), 0);
            EXPECT_EQ(PlayerDataSet::player->honor_coin, 120);
            EXPECT_TRUE(raised.empty());
            EXPECT_FALSE(overlayShown());
            // One alert is expected only if both the fault and the request call for it. A level-up
            // under an alerting fault still expects 0.
            EXPECT_EQ(alerts.size(), fault.alerted && req.alerts ? 1u : 0u);
            // Both guards must be open again, or the same request under the next fault would be
            // dropped on the device and that fault would go untested.
            EXPECT_TRUE(CommandCenterLogic::isServConnecEnd());
            EXPECT_TRUE(CommandCenterLogic::isUnlockEnd());
            EXPECT_TRUE(ZUtil::level_up_miner_dict.find("Pick")) << "no snapshot delivered";
            // Removes the reply set for this action, so that it does not carry over into later
            // passes.
            server.clearReply(req.action);
        }
    }
}

}  // namespace
}  // namespace game

// The once-per-run reconciliation of the client-held progress and of guardian and miner levels with
// the server's copy, driven by login replies over HTTP, per player id.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/foundation/Lock.h"
#include "core/login/GameLogin.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "headquarters/CommandCenterDataSet.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "shell/data/DataManager.h"
#include "support/Settle.h"
#include "support/TestServer.h"

namespace game {
namespace {

using nlohmann::json;

// Runs whole logins against a local test server and checks which side's stage, gold, flask and
// levels survive. Each test writes a device state under id-prefixed keys with device(), builds a
// reply with login() and passes it to loginWith(), which lets the routines finish before anything
// is read. The outcome is then looked up in the static data sets and in the level-up queues of
// ZUtil. Because that state is static and a reconciliation counts once per run, the tests that
// loop over cases reset the platform and repeat SetUp before each case.
constexpr int64_t kReconcileNow = 1'700'000'000;

// The reply's form of a big number, significand times ten to the exponent: big(1.5, 3) stands for
// 1500.
json big(double significand, int exponent) { return {{"significand", significand}, {"exponent", exponent}}; }

class ReconcileTest : public testing::Test {
protected:
    // Also called by hand after platform::resetAll() in the looping tests, so it must stay
    // repeatable within one test.
    void SetUp() override {
        // With the clock fixed and the server offset at zero, a stamp taken during a login equals
        // kReconcileNow exactly and can be compared.
        platform::Clock::setFixed(kReconcileNow);
        TimeControl::diffServerLocalSecondsVar = 0;
        Comm::init(&host);
        Comm::setSite(Comm::Type::main, server.baseUrl());
        CommUi::alert = [](const std::string&, bool) {};
    }

    // The device of a player: stage 500, gold 9000, flask 700, Sasquatch at level 30, the stored
    // progress stamp and the last sent stamp.
    static void device(int id, int64_t stored, int64_t lastSent) {
        // The id prefix keeps accounts apart in one store, which lets a test set up players 7 and
        // 8 side by side.
        const std::string p = std::to_string(id);
        DataManager::SetInt(p + "_player_stage", 500);
        DataManager::SetString(p + "_player_gold", "9.000000E+003");
        DataManager::SetString(p + "_player_flask", "7.000000E+002");
        DataManager::SetString(p + "_sfg_update_at", std::to_string(stored));
        DataManager::SetString(p + "_last_sent_time", std::to_string(lastSent));
        DataManager::SetInt(p + "_Sasquatch_glevel", 30);
    }

    // A login reply for player id: stage 480, gold 1500, flask 200, Sasquatch at level 25.
    static json login(int id, std::optional<int64_t> serverStamp, bool differentDevice) {
        json player = {{"id", id},     {"name", "P" + std::to_string(id)}, {"cash", 10},
                       {"stage", 480}, {"gold", big(1.5, 3)},              {"flask", big(2.0, 2)}};
        // Without a stamp the key is left out altogether, which is a different input from a stamp
        // of 0 or null.
        if (serverStamp) player["sfg_update_at"] = *serverStamp;
        // The extra pair of braces makes the list an array with one object in it; tests reach that
        // record as guardian_list[0].
        json guardians = {{"guardian_list",
                           {{{"guardian_type", "Sasquatch"}, {"level", 25}, {"awaken", 0}, {"is_has_ally", true}}}}};
        return {{"login_data",
                 {{"game_data",
                   {{"is_different_device", differentDevice}, {"player", player}, {"guardian_data", guardians}}}}}};
    }

    // Puts the reply in place before the login asks for it, then lets the host's routines run to
    // their end. Returns what settle() reports, so callers assert on it before they read any
    // result. May be called again in one test for a second login.
    bool loginWith(const json& reply) {
        Lock::start("title");
        server.setReply("auth/Login", reply);
        GameLogin::gameServerLogin();
        return testing_support::settle(host);
    }

    // Declared before host and so destroyed after it: the host goes first, while the server is
    // still there.
    testing_support::TestServer server;
    platform::RoutineHost host;
};

// The device's progress is kept when it is the same device and the server stamp is above neither
// the last sent nor the stored stamp; an absent server stamp counts as 0. With stored 1010, last
// sent 1000 and server 1005 the server wins, since 1005 is above 1000. The guardian follows a rule
// of its own that ignores the last sent stamp.
TEST_F(ReconcileTest, TheFirstLoginKeepsOrTakesTheProgressByDeviceAndStamps) {
    struct Case {
        const char* what;
        bool differentDevice;
        int64_t stored, lastSent;
        std::optional<int64_t> server;
        bool keeps;
    } cases[] = {
        {"server not newer than what the device sent and holds", false, 1005, 1000, 1000, true},
        {"server newer than the stored stamp", false, 1005, 1000, 1006, false},
        {"all three stamps equal", false, 1000, 1000, 1000, true},
        {"last sent below the server stamp", false, 1005, 999, 1000, false},
        {"server between last sent and stored", false, 1010, 1000, 1005, false},
        {"another device, the device's stamps newer", true, 2000, 2000, 1000, false},
        {"no server stamp", false, 1005, 1000, std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case logs in player 7, and only the first fill of an id in a run reconciles, so
        // the state of the previous case has to go first.
        platform::resetAll();
        SetUp();
        device(7, c.stored, c.lastSent);
        ASSERT_TRUE(loginWith(login(7, c.server, c.differentDevice)));
        ASSERT_TRUE(PlayerDataSet::player);
        const Player& p = *PlayerDataSet::player;
        EXPECT_EQ(p.stage(), c.keeps ? 500 : 480);
        EXPECT_EQ(p.gold(), BigDouble(c.keeps ? 9000.0 : 1500.0));
        EXPECT_EQ(p.flask(), BigDouble(c.keeps ? 700.0 : 200.0));
        // The guardian takes the server's level when the server's progress is at least the device's,
        // through its setters: the record is queued and the progress time stamped.
        const bool guardianTakes = c.differentDevice || c.server.value_or(0) >= c.stored;
        // The two rules can part ways. With all stamps at 1000 the progress is kept but the
        // guardian takes level 25, which stamps the time as now. With stored 1005, last sent 999
        // and server 1000 the progress is taken, the guardian keeps 30, and the stamp is the
        // server's 1000.
        EXPECT_EQ(p.sfg_update_at(),
                  guardianTakes ? kReconcileNow : (c.keeps ? c.stored : c.server.value_or(0)));
        // Holds the stamp the device had before the reconciliation, whichever side won.
        EXPECT_EQ(Player::last_sfg_update_at.at(7), c.stored);
        EXPECT_EQ(Player::sfg_update_at_server.at(7), c.server.value_or(0));
        const auto g = GuardianDataSet::getGuardian("Sasquatch");
        ASSERT_TRUE(g);
        EXPECT_EQ(g->level(), guardianTakes ? 25 : 30);
        // Queued either way: the server's level to confirm, or the device's that differs from it.
        EXPECT_EQ(ZUtil::level_up_guardian_dict.size(), 1u);
        EXPECT_TRUE(p.guardianSfgProcessed("Sasquatch"));
    }
}

// Spoils one member per case in a reply whose stamp 1006 beats the stored 1005, so every other
// value must come from the server. The spoiled member alone falls back to the device's value,
// without stopping the read.
TEST_F(ReconcileTest, AValueThatCannotBeReadOrIsOutOfItsBoundsKeepsTheDevicesAndTheRestIsTaken) {
    struct Case {
        const char* what;
        const char* key;  // of the player object; "level" of Sasquatch when guardian is set
        json value;
        bool guardian = false;
    } cases[] = {
        {"stage below 1", "stage", -5},
        {"stage 0", "stage", 0},
        {"stage past the bound", "stage", 1'000'000'001},
        {"stage near the int maximum", "stage", 2147483640},
        {"stage a word", "stage", "four"},
        {"stage an object", "stage", json{{"n", 3}}},
        {"gold exponent 400", "gold", big(1.5, 400)},
        {"gold negative", "gold", big(-1.5, 3)},
        {"gold text", "gold", "NaN"},
        {"gold significand text", "gold", json{{"significand", "NaN"}, {"exponent", 3}}},
        {"gold without exponent", "gold", json{{"significand", 1.5}}},
        {"gold a number", "gold", -1.5},
        {"flask exponent 1e300", "flask", json{{"significand", 2.0}, {"exponent", 1e300}}},
        {"flask null", "flask", nullptr},
        {"guardian level below 1", "level", -5, true},
        {"guardian level past the bound", "level", 1'000'000'001, true},
        {"guardian level a fraction", "level", 25.5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::resetAll();
        SetUp();
        // Created anew for each case, so the log check at the end cannot be met by a line from an
        // earlier one.
        platform::LogCapture logs;
        device(7, 1005, 1000);
        json reply = login(7, 1006, false);  // the server's progress is newer: its values are taken
        // A reference into reply, so the edits below change what the server will send.
        auto& game = reply["login_data"]["game_data"];
        if (c.guardian)
            game["guardian_data"]["guardian_list"][0][c.key] = c.value;
        else
            game["player"][c.key] = c.value;
        ASSERT_TRUE(loginWith(reply));
        ASSERT_TRUE(PlayerDataSet::player);
        const Player& p = *PlayerDataSet::player;
        // For a guardian case the key is blank and matches none of the names below, so all three
        // progress values are expected from the server.
        const std::string key = c.guardian ? "" : c.key;
        EXPECT_EQ(p.stage(), key == "stage" ? 500 : 480);
        EXPECT_EQ(p.gold(), BigDouble(key == "gold" ? 9000.0 : 1500.0));
        EXPECT_EQ(p.flask(), BigDouble(key == "flask" ? 700.0 : 200.0));
        EXPECT_EQ(p.cash, 10);
        EXPECT_EQ(GuardianDataSet::getGuardian("Sasquatch")->level(), c.guardian ? 30 : 25);
        EXPECT_TRUE(logs.contains("the held one kept"));
    }
}

// A login for an id that has had its first fill updates plain fields and the server stamp but
// leaves progress alone. The second reply claims another device and a stamp of 5000, which on a
// first fill would have made the server win.
TEST_F(ReconcileTest, ALaterPlayerObjectLeavesProgressAndIdAlone) {
    device(7, 1005, 1000);
    ASSERT_TRUE(loginWith(login(7, 1006, false)));
    ASSERT_EQ(PlayerDataSet::player->stage(), 480);
    // 481 occurs in neither reply, so finding it later proves that the stage was left alone and
    // not set again.
    PlayerDataSet::player->set_stage(481);

    // The same id again, with other progress and a newer stamp: fields change, progress does not.
    json again = login(7, 5000, true);
    again["login_data"]["game_data"]["player"]["stage"] = 10;
    again["login_data"]["game_data"]["player"]["cash"] = 77;
    again["login_data"]["game_data"]["guardian_data"]["guardian_list"][0]["level"] = 40;
    ASSERT_TRUE(loginWith(again));
    const Player& p = *PlayerDataSet::player;
    EXPECT_EQ(p.id, 7);
    EXPECT_EQ(p.cash, 77);
    EXPECT_EQ(p.stage(), 481);
    EXPECT_EQ(p.gold(), BigDouble(1500.0));
    // The server's stamp is still recorded, although no progress is taken with it.
    EXPECT_EQ(Player::sfg_update_at_server.at(7), 5000);
    // A guardian read again after its first read keeps the level the device holds.
    EXPECT_EQ(GuardianDataSet::getGuardian("Sasquatch")->level(), 25);

    // A player object without an id refills the same record.
    PlayerDataSet::setPlayer(json{{"name", "Renamed"}, {"stage", 3}});
    EXPECT_EQ(PlayerDataSet::player->id, 7);
    EXPECT_EQ(PlayerDataSet::player->name, "Renamed");
    EXPECT_EQ(PlayerDataSet::player->stage(), 481);
}

// Both accounts have equal stored stamps and differ in the server stamp: 1000 keeps stage 500 for
// player 7, and 1006 takes 480 for player 8. The once-per-run mark thus belongs to the id, not to
// the run as a whole.
TEST_F(ReconcileTest, ASecondAccountReconcilesItsOwnProgressAndGuardians) {
    device(7, 1005, 1000);  // keeps: nothing newer on the server
    device(8, 1005, 1000);
    ASSERT_TRUE(loginWith(login(7, 1000, false)));
    EXPECT_EQ(PlayerDataSet::player->stage(), 500);
    // Kept to compare the two records and to read the first account's stage after the second
    // login.
    const auto first = PlayerDataSet::player;

    // Account 8 on the same run: a record of its own, whose first fill reconciles (here: takes).
    ASSERT_TRUE(loginWith(login(8, 1006, false)));
    ASSERT_NE(PlayerDataSet::player, first);
    EXPECT_EQ(PlayerDataSet::player->id, 8);
    EXPECT_EQ(PlayerDataSet::player->stage(), 480);
    EXPECT_EQ(first->stage(), 500);
    // Its guardian read is its first too, and the other account's guardians are gone.
    EXPECT_EQ(GuardianDataSet::getGuardian("Sasquatch")->level(), 25);
    // Account 8 took level 25, yet the level stored for account 7 is still its own 30.
    EXPECT_EQ(DataManager::GetInt("7_Sasquatch_glevel", 0), 30);
    EXPECT_TRUE(PlayerDataSet::player->guardianSfgProcessed("Sasquatch"));
    EXPECT_EQ(GuardianDataSet::guardian_dict.size(), 1u);
}

// Server stamp 1006 is above 1005, so a sent level is normally taken; the two added records are
// the exceptions. Mars sends no level and falls back to 12. Venus carries another player's id and
// must leave this player's stored level, processed mark and queue untouched.
TEST_F(ReconcileTest, GuardiansWithoutLevelsOrOfAnotherPlayerKeepTheStoredValues) {
    device(7, 1005, 1000);
    DataManager::SetInt("7_Mars_glevel", 12);
    DataManager::SetInt("7_Venus_glevel", 40);
    json reply = login(7, 1006, false);  // the server wins where it has a value
    auto& list = reply["login_data"]["game_data"]["guardian_data"]["guardian_list"];
    list.push_back({{"guardian_type", "Mars"}, {"awaken", 100}, {"is_has_ally", true}});
    list.push_back({{"player_id", 99}, {"guardian_type", "Venus"}, {"level", 3}, {"awaken", 0}, {"is_has_ally", true}});
    ASSERT_TRUE(loginWith(reply));
    const auto mars = GuardianDataSet::getGuardian("Mars");
    const auto venus = GuardianDataSet::getGuardian("Venus");
    ASSERT_TRUE(mars && venus);
    EXPECT_EQ(mars->level(), 12) << "no level: the stored one";
    EXPECT_EQ(mars->awaken(), 100);
    EXPECT_EQ(venus->level(), 3) << "another player's record holds its own";
    EXPECT_EQ(DataManager::GetInt("7_Venus_glevel", 0), 40);
    EXPECT_FALSE(PlayerDataSet::player->guardianSfgProcessed("Venus"));
    EXPECT_EQ(ZUtil::level_up_guardian_dict.find("Venus"), nullptr);
}

// Building a Player straight from JSON, without PlayerDataSet::setPlayer() or a login, must not
// use up the one reconciliation of its id.
TEST_F(ReconcileTest, AccountListRecordsDoNotTakeTheFirstFill) {
    device(7, 1005, 1000);
    auto listed = Bean::makeBean<Player>(json{{"id", 7}, {"name", "P7"}, {"stage", 1}, {"sfg_update_at", 0}});
    EXPECT_EQ(listed->name, "P7");
    EXPECT_FALSE(Player::sfg_processed.contains(7));
    ASSERT_TRUE(loginWith(login(7, 1006, false)));
    // 480 shows that the login still had its first fill: had the listed record used it up, the
    // server's progress would not have been taken.
    EXPECT_EQ(PlayerDataSet::player->stage(), 480);
}

// The device's miner level is kept and queued only when it is the same device and the server stamp
// is below the stored one. At 1005 against 1005 the server's 4 replaces the device's 9 and nothing
// is queued, unlike a guardian, which is queued on both outcomes.
TEST_F(ReconcileTest, MinerLevelsFollowTheSameRule) {
    struct Case {
        const char* what;
        bool differentDevice;
        int64_t stored, server;
        int level;
        size_t queued;
    } cases[] = {
        {"server older: the device's level, queued", false, 1005, 1000, 9, 1},
        {"server as new: the server's level", false, 1005, 1005, 4, 0},
        {"another device: the server's level", true, 1005, 1000, 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::resetAll();
        SetUp();
        // The last sent stamp stays at 2000 throughout, so it plays no part in the differences
        // between the cases.
        device(7, c.stored, 2000);
        DataManager::SetInt("7_Pick_mlevel", 9);
        // The miner comes with the login's "mine_data".
        json reply = login(7, c.server, c.differentDevice);
        reply["login_data"]["game_data"]["mine_data"] = {
            {"player_mine", {{"harvest_count", 2}, {"harvest_update_at", kReconcileNow + 60}}},
            {"mine_worker_list", {{{"worker_type", "Pick"}, {"index", 1}, {"level", 4}}}}};
        ASSERT_TRUE(loginWith(reply));
        const auto miner = CommandCenterDataSet::getMineWorkerByType("Pick");
        ASSERT_TRUE(miner);
        EXPECT_EQ(miner->level(), c.level);
        EXPECT_EQ(ZUtil::level_up_miner_dict.size(), c.queued);
        EXPECT_TRUE(PlayerDataSet::player->mineWorkerSfgProcessed("Pick"));
        EXPECT_EQ(CommandCenterDataSet::player_mine->harvest_count, 2);
        // A later record of the type in the run (a purchase's "mine_data") keeps the device's level.
        CommandCenterDataSet::setMineData(
            json{{"mine_worker_list", {{{"worker_type", "Pick"}, {"index", 1}, {"level", 6}}}}});
        // The 6 just sent is ignored because Pick has already been processed in this run, and the
        // queue does not grow.
        EXPECT_EQ(CommandCenterDataSet::getMineWorkerByType("Pick")->level(), c.level);
        EXPECT_EQ(ZUtil::level_up_miner_dict.size(), c.queued);
    }
}

}  // namespace
}  // namespace game

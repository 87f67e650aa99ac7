// The account list and its automatic or manual choice, account creation, and the player requests of
// the account road (nickname check and change, restore), over HTTP against the local server.
#include "core/login/AccountControl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/config/Setting.h"
#include "core/foundation/Lock.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "player/PlayerDataSet.h"
#include "player/PlayerLogic.h"
#include "support/Settle.h"
#include "support/TestServer.h"

namespace game {
namespace {

using nlohmann::json;
using platform::FrameLoop;

// Static state such as Setting, Lock and PlayerDataSet is not part of the fixture, so a test that
// depends on a particular value sets it itself. The server and the routine host belong to the
// fixture and are new for each test.
class AccountTest : public testing::Test {
protected:
    // Both locks start raised, so finding one lowered later shows that the code under test lowered
    // it. The alert hook keeps the text and drops the flag, and the refused requests are counted
    // through it.
    void SetUp() override {
        Comm::init(&host);
        Comm::setSite(Comm::Type::main, server.baseUrl());
        CommUi::alert = [this](const std::string& text, bool) { alerts.push_back(text); };
        Lock::start("title_touch");
        Lock::start("select_account");
    }

    bool settle() { return testing_support::settle(host); }

    // Builds the player_list part of a reply. The level is the id modulo 100, so id 11 becomes
    // name "p11" with level 11.
    static json players(std::initializer_list<int> ids) {
        json list = json::array();
        for (int id : ids) list.push_back({{"id", id}, {"name", "p" + std::to_string(id)}, {"level", id % 100}});
        return list;
    }

    // Members are destroyed in reverse order, so the host that runs the requests goes before the
    // server that answers them.
    testing_support::TestServer server;
    platform::RoutineHost host;
    platform::LogCapture logs;
    std::vector<std::string> alerts;
};

TEST_F(AccountTest, AccountListChoosesTheRememberedPlayerOnlyOnTouchToStart) {
    const struct {
        const char* name;
        bool isClickTitle;
        int lastPlayerId;  // 0: no preference
        // A null value stands for a reply that has no account_list_response at all; the loop then
        // sends an unrelated object instead.
        json response;
        bool popup;        // the choice action ran
        int playerId;      // Setting::player_id afterwards
        bool titleTouchLowered;
        bool stored;       // ids and players stored, "select_account" lowered
    } cases[] = {
        {"touch, remembered among the ids", true, 12, {{"player_ids", "11 12"}, {"player_list", players({11, 12})}},
         false, 12, true, true},
        {"account button, remembered among the ids", false, 12,
         {{"player_ids", "11 12"}, {"player_list", players({11, 12})}}, true, 11, false, true},
        {"touch, remembered not among the ids", true, 99, {{"player_ids", "11 12"}, {"player_list", players({11, 12})}},
         true, 11, false, true},
        {"touch, nothing remembered", true, 0, {{"player_ids", "11"}, {"player_list", players({11})}}, true, 11, false,
         true},
        {"empty device", true, 12, {{"player_ids", ""}, {"player_list", json::array()}}, false, 5, true, false},
        {"ids but no players", true, 0, {{"player_ids", "11"}, {"player_list", json::array()}}, false, 11, true, false},
        {"no response object", true, 0, json(), false, 5, true, false},
    };
    // The settings, preferences and locks outlive an iteration, so each case sets them again.
    // Without raising the locks anew, a case that should leave them raised would find them lowered
    // by the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lock::start("title_touch");
        Lock::start("select_account");
        // 5 appears in no reply, so it serves as a marker. A final 5 means the reply left the
        // player id alone, 11 that the first listed id was taken, and 12 that the remembered one
        // was.
        Setting::player_id = 5;
        Setting::player_ids.clear();
        Setting::player_dic.clear();
        platform::Prefs::DeleteAll();
        if (c.lastPlayerId) platform::Prefs::SetInt("last_player_id", c.lastPlayerId);
        json body = c.response.is_null() ? json{{"other", 1}} : json{{"account_list_response", c.response}};
        server.setReply("auth/SelectAccount", body);

        int popups = 0;
        AccountControl::getAccountList([&] { ++popups; }, c.isClickTitle);
        ASSERT_TRUE(settle());

        EXPECT_EQ(popups, c.popup ? 1 : 0);
        EXPECT_EQ(Setting::player_id, c.playerId);
        // onLock is true while the lock is raised, hence the negations. In this table
        // "title_touch" is lowered exactly in the cases where the choice action does not run,
        // while "select_account" follows whether the list was stored.
        EXPECT_EQ(Lock::onLock("title_touch"), !c.titleTouchLowered);
        EXPECT_EQ(Lock::onLock("select_account"), !c.stored);
        EXPECT_EQ(Setting::player_dic.empty(), !c.stored);
        // The response may be null or list no players in the other cases. Those that store all
        // contain id 11, so at(11) finds an entry.
        if (c.stored) {
            EXPECT_EQ(Setting::player_ids, c.response["player_ids"].get<std::string>());
            EXPECT_EQ(Setting::player_dic.at(11)->name, "p11");
        }
    }
}

TEST_F(AccountTest, AccountListSendsTheGameLoginParameters) {
    Setting::uid = "device-7";
    // A null choice action is accepted here.
    AccountControl::getAccountList(nullptr, true);
    ASSERT_TRUE(settle());
    const auto fields = server.lastFields("auth/SelectAccount");
    // ASSERT rather than EXPECT, because front() and back() below need a list that is not empty.
    ASSERT_EQ(fields.size(), 13u);
    EXPECT_EQ(fields.front(), (std::pair<std::string, std::string>("uid", "device-7")));
    EXPECT_EQ(fields.back().first, "player_id");
    // The sample device holds one player.
    EXPECT_EQ(Setting::player_ids, "1001");
}

TEST_F(AccountTest, CreateAccountStoresTheIdsAndPassesTheNewId) {
    std::vector<int> created;
    AccountControl::CreateAccount([&](int id) { created.push_back(id); });
    ASSERT_TRUE(settle());
    // No reply is scripted, so the server's own sample device answers: it holds 1001 and the new
    // player becomes 1002.
    EXPECT_EQ(created, std::vector<int>{1002});
    EXPECT_EQ(Setting::player_ids, "1001 1002");
    EXPECT_FALSE(Lock::onLock("select_account"));
    EXPECT_EQ(server.lastFields("auth/CreateAccount").size(), 13u);
}

TEST_F(AccountTest, ACreationReplyWithoutTheIdsIsAFailure) {
    // In order: the id list is missing, the new id is missing, the new id is not a number, and the
    // response object is missing. Each must leave the stored ids as they were and skip the
    // callback.
    const json cases[] = {
        {{"account_list_response", {{"new_player_id", 1002}}}},
        {{"account_list_response", {{"player_ids", "1001 1002"}}}},
        {{"account_list_response", {{"player_ids", "1001 1002"}, {"new_player_id", "x"}}}},
        {{"other", 1}},
    };
    for (const auto& body : cases) {
        SCOPED_TRACE(body.dump());
        Setting::player_ids = "1001";
        server.setReply("auth/CreateAccount", body);
        int runs = 0;
        AccountControl::CreateAccount([&](int) { ++runs; });
        ASSERT_TRUE(settle());
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(Setting::player_ids, "1001");
        // The locks are not raised again between the cases, so one lowered by a failed creation
        // would also show in the cases after it.
        EXPECT_TRUE(Lock::onLock("title_touch"));
        EXPECT_TRUE(Lock::onLock("select_account"));
    }
    EXPECT_TRUE(logs.contains("account creation failed"));
}

TEST_F(AccountTest, ALaterRequestReplacesTheStoredAction) {
    server.setReply("auth/SelectAccount", {{"account_list_response", {{"player_ids", "11"}, {"player_list", players({11})}}}});
    // The delay keeps the first reply back until the second request has been made.
    server.setDelay("auth/SelectAccount", 50);
    std::vector<std::string> ran;
    AccountControl::getAccountList([&] { ran.push_back("first"); }, false);
    AccountControl::getAccountList([&] { ran.push_back("second"); }, false);
    ASSERT_TRUE(settle());
    // Both replies run whichever action is stored when they arrive. The second call has replaced
    // the first action by then, so "second" runs twice and "first" is lost.
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "second"}));
}

// ---- the player requests

TEST_F(AccountTest, NameCheckAndChangeSendTheNameAndApplyTheReply) {
    // A new Player has an empty name, which lets the test tell the check from the change: the
    // check fills duplicateNickname alone, and the change writes the player's name.
    PlayerDataSet::player = std::make_shared<Player>();
    server.setReply("player/CheckDuplicateName", {{"check_duplicate_name_response", {{"user_name", "Kim"}}}});
    server.setReply("player/ChangeName", {{"change_name_response", {{"user_name", "Kim"}}}});
    int checked = 0, changed = 0;

    PlayerLogic::checkDuplicateName("Kim", [&] { ++checked; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("player/CheckDuplicateName"), (server::Fields{{"name", "Kim"}}));
    EXPECT_EQ(PlayerDataSet::duplicateNickname, "Kim");
    EXPECT_EQ(PlayerDataSet::player->name, "");

    PlayerLogic::changeName("Kim", [&] { ++changed; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("player/ChangeName"), (server::Fields{{"name", "Kim"}}));
    EXPECT_EQ(PlayerDataSet::player->name, "Kim");
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(changed, 1);
}

TEST_F(AccountTest, RefusedPlayerRequestsGetTheCentralHandlingAndRunNoCallback) {
    PlayerDataSet::player = std::make_shared<Player>();
    int runs = 0;
    for (const char* action : {"player/CheckDuplicateName", "player/ChangeName", "player/ActivatePlayer"})
        server.setStatus(action, 400, R"({"message":"refused"})");
    // The three requests are sent without waiting in between, and a single settle covers them all.
    PlayerLogic::checkDuplicateName("Kim", [&] { ++runs; });
    PlayerLogic::changeName("Kim", [&] { ++runs; });
    PlayerLogic::activatePlayer([&] { ++runs; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(runs, 0);
    // One alert for each refused request, so none is swallowed or merged with another.
    EXPECT_EQ(alerts.size(), 3u);
    EXPECT_EQ(PlayerDataSet::player->name, "");
}

TEST_F(AccountTest, RestoreSendsTheGameLoginParametersAndRunsTheCallback) {
    Setting::player_id = 1001;
    int runs = 0;
    PlayerLogic::activatePlayer([&] { ++runs; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(runs, 1);
    const auto fields = server.lastFields("player/ActivatePlayer");
    ASSERT_EQ(fields.size(), 13u);
    // The number set above travels as text, in the last field.
    EXPECT_EQ(fields.back(), (std::pair<std::string, std::string>("player_id", "1001")));
}

}  // namespace
}  // namespace game

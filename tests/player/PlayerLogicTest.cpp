// The player-area requests against the local server's own handlers and data: what each sends, what
// its reply changes, and that a refused one runs nothing.
#include "player/PlayerLogic.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "platform/Engine.h"
#include "player/PlayerDataSet.h"
#include "support/Settle.h"
#include "support/TestServer.h"

namespace game {
namespace {

using nlohmann::json;

// Each test sends real requests to a server of its own and drives them through the host until they
// settle. Members are destroyed in reverse order, so the host goes before the server it talks to.
class PlayerLogicTest : public testing::Test {
protected:
    void SetUp() override {
        Comm::init(&host);
        Comm::setSite(Comm::Type::main, server.baseUrl());
        // Alerts and toasts land in one list, so a test can count reported failures without
        // knowing which of the two was used.
        CommUi::alert = [this](const std::string& text, bool) { alerts.push_back(text); };
        CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        // The starting record is what later checks compare with: cash 3000 shows whether a rename
        // was charged, and the name Sample shows that a refused one left the player alone.
        PlayerDataSet::setPlayer(json{{"id", 1001}, {"name", "Sample"}, {"cash", 3000}, {"level", 12}});
    }

    bool settle() { return testing_support::settle(host); }

    testing_support::TestServer server;
    platform::RoutineHost host;
    std::vector<std::string> alerts;  // alerts and toasts of the central failure handling
};

TEST_F(PlayerLogicTest, RenamesAndTheNameCheckSendTheNameAndApplyTheReply) {
    int checked = 0, renamed = 0, paid = 0;
    PlayerLogic::checkDuplicateName("Neo", [&] { ++checked; });
    // Replies are applied while the host runs, so the name and the counters are checked only after
    // settling.
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("player/CheckDuplicateName"), (server::Fields{{"name", "Neo"}}));
    EXPECT_EQ(PlayerDataSet::duplicateNickname, "Neo");
    EXPECT_EQ(checked, 1);

    PlayerLogic::changeName("Neo", [&] { ++renamed; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("player/ChangeName"), (server::Fields{{"name", "Neo"}}));
    EXPECT_EQ(PlayerDataSet::player->name, "Neo");
    // The free rename leaves cash at 3000, which sets it apart from the paid one below.
    EXPECT_EQ(PlayerDataSet::player->cash, 3000);
    EXPECT_EQ(renamed, 1);

    // The paid rename takes the whole returned player: name and cash alike.
    PlayerLogic::changeNameCash("Trinity", [&] { ++paid; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("player/ChangeNameCash"), (server::Fields{{"name", "Trinity"}}));
    EXPECT_EQ(PlayerDataSet::player->name, "Trinity");
    // The reply carries the balance after the charge, 3000 - 500 = 2500, and the client takes it
    // over.
    EXPECT_EQ(PlayerDataSet::player->cash, 2500);
    EXPECT_EQ(PlayerDataSet::player->level, 12);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(PlayerLogicTest, ATakenNameIsRefusedAndRunsNothing) {
    // A name is put in place first, so that a refusal which cleared it or replaced it with Taken
    // would show.
    PlayerDataSet::setDuplicateNickname("Neo");
    int runs = 0;
    PlayerLogic::checkDuplicateName("Taken", [&] { ++runs; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(PlayerDataSet::duplicateNickname, "Neo");
    EXPECT_EQ(alerts.size(), 1u);
}

TEST_F(PlayerLogicTest, DeactivationSendsNothingAndRunsTheContinuation) {
    int runs = 0;
    PlayerLogic::deactivatePlayer([&] { ++runs; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(server.lastFields("player/DeactivatePlayer").empty());
    // An empty field list alone would not prove that a request went out; the count of one does.
    EXPECT_EQ(server.receivedFor("player/DeactivatePlayer").size(), 1u);
}

// Withdrawal and restore do not read their reply: one without its object still goes on.
TEST_F(PlayerLogicTest, WithdrawalAndRestoreGoOnAfterAReplyWithoutItsObject) {
    for (const char* action : {"player/DeactivatePlayer", "player/ActivatePlayer"})
        server.setReply(action, {{"other", 1}});
    int runs = 0;
    PlayerLogic::deactivatePlayer([&] { ++runs; });
    // Adding 10 here and 1 above makes the sum tell the two apart: 11 means that each ran exactly
    // once, while 2 or 20 would mean that one ran twice and the other not at all.
    PlayerLogic::activatePlayer([&] { runs += 10; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(runs, 11);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(PlayerLogicTest, RefusedOrEmptyRepliesChangeNothingAndRunNothing) {
    int runs = 0;
    for (const char* action : {"player/ChangeNameCash", "player/DeactivatePlayer"})
        server.setStatus(action, 403, R"({"message":"refused"})");
    PlayerLogic::changeNameCash("Trinity", [&] { ++runs; });
    PlayerLogic::deactivatePlayer([&] { ++runs; });
    ASSERT_TRUE(settle());
    // One message for each of the two refused requests.
    EXPECT_EQ(alerts.size(), 2u);

    // These two requests are answered, but one reply holds an empty object and the other lacks its
    // object. Neither may touch the player or run its continuation.
    server.setReply("player/ChangeNameCash", {{"change_name_cash_response", json::object()}});
    server.setReply("player/ChangeName", {{"other", 1}});
    PlayerLogic::changeNameCash("Trinity", [&] { ++runs; });
    PlayerLogic::changeName("Trinity", [&] { ++runs; });
    ASSERT_TRUE(settle());
    // The counter is shared by both halves of the test, so 0 covers the refused requests as well
    // as the empty replies.
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(PlayerDataSet::player->name, "Sample");
    EXPECT_EQ(PlayerDataSet::player->cash, 3000);
}

}  // namespace
}  // namespace game

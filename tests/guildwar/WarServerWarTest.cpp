// The local server's war under way (sample "battle") over real HTTP: both queues of 30 with the player
// 12th, each log the next battle with a new battle time until the war is over, reorders refused at the
// head of the queue, the watched war failing after two battles, and the result of the war.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/net/Comm.h"
#include "support/ScreenTest.h"

namespace game {
namespace {

using nlohmann::json;

// Steps the sample war through its battles over HTTP and checks after each reply that the log, the
// kills and both queues agree. SetUp picks the sample for each test, ask sends one request and
// returns its status and response object, and ids turns a queue as sent into player ids by
// position. The server moves on with each log request, so the calls in a test cannot be reordered
// or repeated freely. The player's own id is the one expected at place 12 and the one moved to the
// front by a reorder.
constexpr int kMe = 1001;

class WarServerWarTest : public testing_support::ScreenTest {
  protected:
    // The sample is chosen before any war request, so each test counts its battles from the
    // sample's start. The macro ends the set-up if ask fails fatally.
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(ask("war/UseSample", "war_use_sample_response", {"name", "battle"}));
    }

    struct Answer {
        int status = 0;
        json body;  // the reply's response object
    };
    // One request of action, its reply's object under response.
    Answer ask(const std::string& action, const char* response, const Params& params = {}) {
        // The same callback is given for both outcomes, so the refusals (400, 403, 500) are read
        // from status like a success. body stays null when the reply lacks the named object, which
        // the reorder test relies on.
        Answer a;
        bool done = false;
        auto take = [&](const Response& res) {
            a.status = res.statusCode;
            if (const platform::Json* p = Comm::responseOf(res, response)) a.body = *p;
            done = true;
        };
        Comm::request(Comm::Type::main, action, take, take, params);
        EXPECT_TRUE(settle());
        EXPECT_TRUE(done) << action;
        return a;
    }
    // Player ids of a queue as sent (in reverse), in the order of the queue.
    static std::vector<int> ids(const json& queue) {
        std::vector<int> out(queue.size());
        // order counts from 1, so order 12 lands at index 11. A missing order gives index -1,
        // which becomes a huge unsigned value, and at() throws for it as it does for an order
        // beyond the queue's size.
        for (const json& e : queue) out.at(e.value("order", 0) - 1) = e.value("player_id", 0);
        return out;
    }
};

TEST_F(WarServerWarTest, BothQueuesHoldThirtyWithThePlayerTwelfth) {
    const Answer a = ask("war/WarData", "war_data_response");
    ASSERT_EQ(a.status, 200);
    const json& war = a.body["war_data"];
    EXPECT_EQ(war["state"], 3);
    const auto q1 = ids(war["guild1_queue"]);
    const auto q2 = ids(war["guild2_queue"]);
    ASSERT_EQ(q1.size(), 30u);
    EXPECT_EQ(q2.size(), 30u);
    EXPECT_EQ(q1[11], kMe);
    EXPECT_EQ((std::vector<int>(q1.begin(), q1.begin() + 3)), (std::vector<int>{2001, 2002, 2003}));
    // The set drops duplicates, so 30 ids left out of 30 entries means that all are different.
    EXPECT_EQ(std::set<int>(q1.begin(), q1.end()).size(), 30u) << "no member twice";
    EXPECT_TRUE(a.body["is_join"]);
}

TEST_F(WarServerWarTest, EachLogIsTheNextBattleWithANewTimeThenTheWarIsOver) {
    struct Expected {
        int round, winPos, kill1, kill2;
        bool critical;
        int head1, head2;  // the heads of both queues after the battle
    };
    // The loser leaves the head of its queue.
    const Expected battles[] = {
        {2, 1, 2, 0, false, 2001, 3001},
        {1, 2, 0, 1, true, 2002, 3001},
        {4, 1, 6, 0, false, 2002, 3002},
        {3, 2, 3, 5, false, 2003, 3002},
    };
    // Zero lets the first battle pass the comparison. After the loop it holds the fourth battle's
    // time, which the finished war must keep.
    long long lastAt = 0;
    for (size_t i = 0; i < std::size(battles); ++i) {
        SCOPED_TRACE(i);
        const auto& e = battles[i];
        const Answer a = ask("war/WarLog", "war_log_response");
        ASSERT_EQ(a.status, 200);
        const json& log = a.body["battle_log"];
        EXPECT_EQ(log["round"], e.round);
        EXPECT_EQ(log["win_pos"], e.winPos);
        EXPECT_EQ(log["is_critical"], e.critical);
        EXPECT_EQ(a.body["battle_player1"]["kill"], e.kill1);
        EXPECT_EQ(a.body["battle_player2"]["kill"], e.kill2);
        EXPECT_EQ(log["guild2_id"], 9);
        const json& war = a.body["war_data"];
        EXPECT_EQ(war["state"], 3);
        EXPECT_GT(war["battle_at"].get<long long>(), lastAt) << "a new battle time";
        lastAt = war["battle_at"];
        // Only the losing side's head changes. In battle 2 side 2 wins, so head1 goes from 2001 to
        // 2002 while head2 stays 3001; in battle 3 side 1 wins, so head2 goes to 3002 and head1
        // stays.
        EXPECT_EQ(ids(war["guild1_queue"]).front(), e.head1);
        EXPECT_EQ(ids(war["guild2_queue"]).front(), e.head2);
    }
    // Further log requests after the end are answered with 200 and the same data. Sides 1 and 2
    // won battles 1, 3 and 2, 4, and the tie goes to guild 1.
    for (int again = 0; again < 2; ++again) {
        const Answer end = ask("war/WarLog", "war_log_response");
        ASSERT_EQ(end.status, 200);
        EXPECT_EQ(end.body["war_data"]["state"], 10);
        EXPECT_EQ(end.body["war_data"]["win"], end.body["war_data"]["guild1_id"]) << "two wins each: guild 1";
        EXPECT_EQ(end.body["war_data"]["battle_at"], lastAt) << "no new battle";
        EXPECT_EQ(end.body["battle_log"]["round"], 3) << "the last battle again";
    }
    // The end of the war is kept by the server and not just reported in the log's reply, so a
    // plain data request sees state 10 as well.
    EXPECT_EQ(ask("war/WarData", "war_data_response").body["war_data"]["state"], 10);
}

TEST_F(WarServerWarTest, AReorderMovesTheMemberAndTheHeadOfTheQueueIsRefused) {
    // The refusal covers the first two places, not just the very first.
    for (int head : {2001, 2002}) {
        SCOPED_TRACE(head);
        const Answer a = ask("war/WarReorderLast", "war_reorder_last_response", {"user_id", head});
        EXPECT_EQ(a.status, 403);
        EXPECT_TRUE(a.body.is_null());
    }
    const auto before = ids(ask("war/WarData", "war_data_response").body["war_data"]["guild1_queue"]);
    EXPECT_EQ(before[0], 2001) << "a refusal changes nothing";
    EXPECT_EQ(before[11], kMe);

    // The object in this reply is named without the "war_" that the reply to WarReorderLast has;
    // with the wrong name body would stay null.
    const Answer first = ask("war/WarReorderFirst", "reorder_first_response", {"user_id", kMe});
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(ids(first.body["war_data"]["guild1_queue"]).front(), kMe);
    // 2003 starts third, just behind the two members that are refused.
    const Answer last = ask("war/WarReorderLast", "war_reorder_last_response", {"user_id", 2003});
    ASSERT_EQ(last.status, 200);
    const auto q = ids(last.body["war_data"]["guild1_queue"]);
    EXPECT_EQ(q.back(), 2003);
    // Still 30 entries: the member was moved, neither copied nor dropped.
    EXPECT_EQ(q.size(), 30u);
    EXPECT_EQ(ask("war/WarReorderFirst", "reorder_first_response", {"user_id", "x"}).status, 400);
}

TEST_F(WarServerWarTest, TheWatchedWarAnswersTwoBattlesThenFails) {
    long long lastAt = 0;
    // Each pass sends one request, and the winning side changes from 1 to 2 between them, so the
    // second reply is really another battle.
    for (int expectedWin : {1, 2}) {
        SCOPED_TRACE(expectedWin);
        const Answer a = ask("tourny/WatchWarLog", "watch_war_log_response", {"war_id", 77});
        ASSERT_EQ(a.status, 200);
        EXPECT_EQ(a.body["war_data"]["war_id"], 77);
        EXPECT_EQ(a.body["battle_log"]["win_pos"], expectedWin);
        EXPECT_GT(a.body["war_data"]["battle_at"].get<long long>(), lastAt);
        lastAt = a.body["war_data"]["battle_at"];
        EXPECT_EQ(a.body["guild1"]["guild_war"]["name"], "Ember");
    }
    EXPECT_EQ(ask("tourny/WatchWarLog", "watch_war_log_response", {"war_id", 77}).status, 500);
    // Another war id gets 403, which keeps a refusal apart from the 500 that war 77 gives once its
    // two battles are used up.
    EXPECT_EQ(ask("tourny/WatchWarLog", "watch_war_log_response", {"war_id", 78}).status, 403);
}

TEST_F(WarServerWarTest, TheResultIsAWonWarWithThreeMembersAndAGradeChange) {
    const Answer a = ask("war/WarResultView", "war_result_view_response", {"war_id", 41});
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(a.body["is_win"], true);
    EXPECT_EQ(a.body["prev_grade"], 3);
    EXPECT_EQ(a.body["cur_grade"], 2);
    for (const char* key : {"rank1_skin", "rank2_skin", "rank3_skin"}) EXPECT_FALSE(a.body[key].get<std::string>().empty()) << key;
    // The player's last viewed war takes the id that was asked for.
    EXPECT_EQ(a.body["war_player"]["view_last_war"], 41);
    EXPECT_EQ(ask("war/WarResultView", "war_result_view_response", {"war_id", 7}).status, 403);
}

}  // namespace
}  // namespace game

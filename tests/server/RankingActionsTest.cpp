// The local server's ranking boards: the lists each tab answers, the tabs it refuses, and the names of the
// listed players that the team look-up knows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RankingActions.h"
#include "support/ServerPost.h"
#include "support/TestServer.h"

namespace {

using nlohmann::json;
using testing_support::TestServer;

// Sends form posts to a local server and checks the ranking replies, calling the name look-up
// directly as well as over HTTP. The helper appends the action to the base address and returns the
// status with the parsed body. Parsing is told not to throw, so a body that is not JSON becomes a
// discarded value and the status can still be compared. Each test starts its own server.
std::pair<long, json> rankingActionsPost(const TestServer& server, const std::string& action, const std::string& body) {
    const auto reply = testing_support::postForm(server.baseUrl() + action, body);
    return {reply.status, json::parse(reply.body, nullptr, false)};
}

TEST(RankingActionsTest, EachTabAnswersItsListsOfAHundredRowsAndOtherTabsAreRefused) {
    TestServer server;
    const struct {
        const char* fields;
        long status;
        std::vector<std::string> keys;  // of the response object, in key order
    } cases[] = {
        {"tab=1", 200, {"hero_level_rank", "hero_level_rank_list"}},
        {"tab=2", 200, {"guardian_count_rank", "guardian_count_rank_list"}},
        {"tab=3", 200, {"arena_rank", "arena_rank_list"}},
        {"tab=4", 200, {"my_tower_rank", "prev_my_tower_rank", "prev_tower_rank_list", "tower_rank_list"}},
        {"tab=5", 400, {}},
        {"tab=0", 400, {}},
        {"tab=x", 400, {}},
        {"tab=", 400, {}},
        {"", 400, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        const auto [status, reply] = rankingActionsPost(server, "ranking/RankingPage", c.fields);
        EXPECT_EQ(status, c.status);
        // A refused reply has no lists, and indexing a const json by a missing key is undefined,
        // so only a 200 goes further.
        if (status != 200) continue;
        std::vector<std::string> keys;
        // The default json object is sorted by key, so the expected keys must be written
        // alphabetically, not in the order the server adds them.
        for (const auto& [key, value] : reply["ranking_page_response"].items()) {
            keys.push_back(key);
            if (value.is_array()) {
                EXPECT_EQ(value.size(), 100u) << key;
            }
        }
        EXPECT_EQ(keys, c.keys);
    }
}

TEST(RankingActionsTest, TheListedPlayersAreKnownByTheirExactNames) {
    using Found = std::optional<std::pair<int64_t, int>>;
    // Numbers 001 and 100 are the two ends of the list, with ids 6000 plus the number. The refused
    // names lie just outside it or differ in padding, case or length.
    const std::pair<const char*, Found> cases[] = {
        {"Ranker001", std::make_pair(int64_t{6001}, 300)},
        {"Ranker100", std::make_pair(int64_t{6100}, 102)},
        {"Ranker000", std::nullopt},
        {"Ranker101", std::nullopt},
        {"Ranker1", std::nullopt},
        {"ranker001", std::nullopt},
        {"Ranker-01", std::nullopt},
        {"Ranker0011", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [name, found] : cases) EXPECT_EQ(server::boardPlayerNamed(name), found) << name;

    // The team look-up answers a listed player and refuses an unlisted one.
    TestServer server;
    const auto team = rankingActionsPost(server, "ranking/RankingTeam", "player_name=Ranker042");
    ASSERT_EQ(team.first, 200);
    const json list = team.second["ranking_team_response"]["guardian_list"];
    ASSERT_EQ(list.size(), 5u);
    // Number 042 gives id 6000 + 42.
    EXPECT_EQ(list[0]["player_id"], 6042);
    // The name is well formed but past 100, and gets 403 where a bad tab gets 400.
    EXPECT_EQ(rankingActionsPost(server, "ranking/RankingTeam", "player_name=Ranker142").first, 403);
}

}  // namespace

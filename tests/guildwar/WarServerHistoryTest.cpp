// The local server's war history and rankings over real HTTP: five wars, then three, one with a grade the
// rank table lacks; the league rankings with and without their list and the own guild's row; the hall of
// fame's seasons, then none; the tournament ranking's two leagues with the own guild, or without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/net/Comm.h"
#include "support/ScreenTest.h"

namespace game {
namespace {

using nlohmann::json;
using V = std::vector<std::string>;

// Sends requests through Comm::request to the local server, lets settle run them to their end and
// compares the parsed JSON with literal sample values. ask is the one path to the server, and
// names cuts a reply's list down to one column for comparing. The history and the hall of fame
// answer differently once they have been asked, and war/UseSample changes what follows it, so the
// order of the requests within a test is part of what it checks.
class WarServerHistoryTest : public testing_support::ScreenTest {
  protected:
    struct Answer {
        int status = 0;
        json body;  // the reply's response object
    };
    // take serves as both callbacks, so a refused request fills the status too; that is how the
    // 400 below is read. It writes to locals by reference, so the request has to end within
    // settle, before ask returns. done tells a callback that never ran from a reply without the
    // wanted object, which leaves body null.
    Answer ask(const std::string& action, const char* response, const Params& params = {}) {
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
    // An entry without the key gives an empty string in its place, so a missing name shows up as a
    // mismatch at its position.
    static V names(const json& list, const char* key) {
        V out;
        for (const json& e : list) out.push_back(e.value(key, ""));
        return out;
    }
};

TEST_F(WarServerHistoryTest, TheHistoryIsFiveWarsThenThreeEachWithItsStartTime) {
    const Answer first = ask("war/WarHistoryView", "war_history_response");
    ASSERT_EQ(first.status, 200);
    const json& wars = first.body["war_history_list"];
    EXPECT_EQ(names(wars, "name_oppo"), (V{"Halo", "Quill", "<b>Dusk</b>", "Frost", "Ember"}));
    std::vector<int> oppoGrades;
    for (const json& w : wars) {
        oppoGrades.push_back(w["league_oppo"]);
        EXPECT_GT(w["start_at"].get<long long>(), 1'700'000'000LL);
        // The start is given as start_at alone; a reply that also carried start_ago would fail
        // here.
        EXPECT_FALSE(w.contains("start_ago"));
    }
    EXPECT_EQ(oppoGrades, (std::vector<int>{3, 3, 12, 5, 4})) << "grade 12 has no rank row";
    EXPECT_GT(wars[0]["start_at"].get<long long>(), wars[1]["start_at"].get<long long>()) << "latest first";

    // Asked twice more, so that the shorter list is shown to stay and not to be a single step in a
    // longer sequence.
    for (int again = 0; again < 2; ++again) {
        const Answer later = ask("war/WarHistoryView", "war_history_response");
        EXPECT_EQ(names(later.body["war_history_list"], "name_oppo"), (V{"Crown", "Halo", "Quill"}));
    }
}

TEST_F(WarServerHistoryTest, LeagueRankingsWithAndWithoutTheirListAndTheOwnRow) {
    struct Case {
        int league;
        V names;        // of the list; none when absent
        bool list, own;
    };
    // The list and the own row are independent: league 1 has only the list, league 4 only the own
    // row.
    const Case cases[] = {
        {1, {"Crown"}, true, false},
        {2, {"Ember", "Frost"}, true, true},
        {3, {"Halo", "Quill", "Dusk"}, true, true},
        {4, {}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.league);
        const Answer a = ask("war/WarRanking", "war_ranking_response", {"league", c.league});
        ASSERT_EQ(a.status, 200);
        EXPECT_EQ(a.body.contains("war_rank_list"), c.list);
        // The body is const here, and operator[] on a const json must not be given a missing key,
        // so the list is read only where it is expected.
        if (c.list) {
            EXPECT_EQ(names(a.body["war_rank_list"], "name"), c.names);
        }
        EXPECT_EQ(a.body.contains("war_rank"), c.own);
        if (c.own) {
            EXPECT_EQ(a.body["war_rank"]["name"], "Night Owls");
            EXPECT_EQ(a.body["war_rank"]["rank"], 4);
        }
        // The list request follows the same rule for the list but leaves out the own row, even in
        // leagues 2 to 4 where WarRanking sends it.
        const Answer plain = ask("war/WarRankingList", "war_ranking_list_response", {"league", c.league});
        EXPECT_EQ(plain.body.contains("war_rank_list"), c.list);
        EXPECT_FALSE(plain.body.contains("war_rank"));
    }
    EXPECT_EQ(ask("war/WarRanking", "war_ranking_response", {"league", "x"}).status, 400);
}

TEST_F(WarServerHistoryTest, TheHallOfFameHasTwoSeasonsThenNone) {
    const Answer first = ask("tourny/WarHallOfFamePage", "war_hall_of_fame_page_response");
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(names(first.body["season_list"], "ff_guild"), (V{"Crown", "Halo"}));
    const Answer later = ask("tourny/WarHallOfFamePage", "war_hall_of_fame_page_response");
    // A null value also counts as empty in nlohmann::json, so the type is checked first.
    ASSERT_TRUE(later.body["season_list"].is_array());
    EXPECT_TRUE(later.body["season_list"].empty());
}

TEST_F(WarServerHistoryTest, TheTournamentRankingHasTwoLeaguesWithTheOwnGuildOrWithout) {
    const Answer a = ask("tourny/TournyRankingPage", "tourny_ranking_page_response");
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(a.body["tourny_guild"]["name"], "Night Owls");
    EXPECT_EQ(a.body["tourny_guild"]["position"], 9);
    ASSERT_EQ(a.body["league_list"].size(), 2u);
    EXPECT_EQ(a.body["league_list"][0]["league"], 1);
    EXPECT_EQ(names(a.body["league_list"][1]["guild_list"], "name"), (V{"Ember", "Night Owls"}));

    // The sample changes the answers after it, so the ranking with the own guild has to be asked
    // before this line.
    ASSERT_EQ(ask("war/UseSample", "war_use_sample_response", {"name", "tourny_no_guild"}).status, 200);
    const Answer none = ask("tourny/TournyRankingPage", "tourny_ranking_page_response");
    ASSERT_EQ(none.status, 200);
    EXPECT_FALSE(none.body.contains("tourny_guild"));
    EXPECT_EQ(none.body["league_list"].size(), 2u);
}

}  // namespace
}  // namespace game

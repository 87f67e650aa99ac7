// The global ranking board's requests over the local server: each tab's board as the server lists it, the
// fields written by every reply, the spinner around the continuation, replies lacking keys or holding
// unreadable rows, refusals that change nothing, two requests in flight each running its own continuation;
// the team look-up's field, its stored team, no spinner, an empty name sending nothing, and a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "arena/RankingDataSet.h"
#include "arena/RankingLogic.h"
#include "core/net/CommUi.h"
#include "guardians/data/Guardian.h"
#include "shell/ui/CommLoading.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"

namespace game {
namespace {

using nlohmann::json;
using V = std::vector<std::string>;
using RankDS = RankingDataSet;

// Which board fields hold something, in the data set's order, "-" for none.
V rankingHeldFields() {
    // A held but empty list still counts as held, because the mark tests whether the field is set
    // and not how many rows it has.
    auto mark = [](bool held, const char* name) { return std::string(held ? name : "-"); };
    return {mark(bool(RankDS::heroRankingList), "heroList"),         mark(bool(RankDS::myHeroRanking), "myHero"),
            mark(bool(RankDS::guardianRankingList), "guardianList"), mark(bool(RankDS::myGuardianRanking), "myGuardian"),
            mark(bool(RankDS::arenaRankingList), "arenaList"),       mark(bool(RankDS::myArenaRanking), "myArena"),
            mark(bool(RankDS::towerRankingList), "towerList"),       mark(bool(RankDS::myTowerRanking), "myTower"),
            mark(bool(RankDS::prevTowerRankingList), "prevList"),    mark(bool(RankDS::prevMyTowerRanking), "prevMy"),
            mark(bool(RankDS::raidRankingList), "raidList"),         mark(bool(RankDS::myRaidRanking), "myRaid")};
}

// Null and empty lists both give an empty result, so a test that must tell them apart checks
// rankingHeldFields or the list itself.
template <class T>
V rankingNamesOf(const RankDS::List<T>& list) {
    V out;
    if (list)
        for (const auto& row : *list) out.push_back(row->player_name);
    return out;
}

// Replaces the spinner and toast hooks with recorders. Spinner calls and the continuations' "cb"
// go into the one vector, steps, so a single comparison checks their order; toast texts go into
// shown.
class RankingLogicTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Set after the base class has run its own set-up, so these recorders are the hooks in
        // force when the test body starts.
        CommUi::toast = [this](const std::string& text) { shown.push_back(text); };
        // The flag is recorded as a word, so a board request that asked for the immediate spinner
        // would show up as "at once" in steps.
        CommUi::startCommLoading = [this](bool delayed) { steps.push_back(delayed ? "delayed" : "at once"); };
        CommUi::endCommLoading = [this] { steps.push_back("end"); };
    }
    // Copies the type names out of the shared team list, so the result can be compared after a
    // later look-up has changed that list.
    static V teamTypes() {
        V out;
        for (const auto& g : RankDS::teamGuardianList) out.push_back(g->guardian_type);
        return out;
    }
    // Gives the owner of each stored guardian, which tells whose team the list holds when several
    // look-ups are running.
    static std::vector<int> teamOwners() {
        std::vector<int> out;
        for (const auto& g : RankDS::teamGuardianList) out.push_back(g->player_id);
        return out;
    }
    // Reads as uncovered both when no loading object exists and when it exists but is inactive
    // somewhere up its parent chain.
    static bool covered() {
        return UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeInHierarchy();
    }
    // A board request of the tab and its reply.
    void board(int tab) {
        RankingLogic::rankingPage(tab, [this] { steps.push_back("cb"); });
        // A fatal assertion leaves this helper but not the test that called it, so a test goes on
        // after a board that did not settle.
        ASSERT_TRUE(settle());
    }
    V shown, steps;
};

// ---- boards of the local server

TEST_F(RankingLogicTest, TheHeroBoardListsAHundredPlacesAndTheOwnPercentage) {
    // The check inside the continuation is what proves the order: looking at the list after
    // settle() would pass even if it were stored after the callback.
    RankingLogic::rankingPage(1, [this] {
        steps.push_back("cb");
        EXPECT_TRUE(RankDS::heroRankingList) << "stored before the continuation";
    });
    ASSERT_TRUE(settle());
    // Compares the whole field list, so an extra field sent beside the tab would fail as well. The
    // tab travels as text.
    EXPECT_EQ(server.lastFields("ranking/RankingPage"), (server::Fields{{"tab", "1"}}));
    EXPECT_EQ(steps, (V{"delayed", "cb", "end"})) << "the continuation runs before the spinner ends";
    // Two of the twelve fields are held; the other boards stay empty because the reply to tab 1
    // carries no keys for them.
    EXPECT_EQ(rankingHeldFields(), (V{"heroList", "myHero", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}));
    ASSERT_EQ(RankDS::heroRankingList->size(), 100u);
    const auto& first = *RankDS::heroRankingList->front();
    EXPECT_EQ(first.rank, 1);
    // A listed place carries the percentage "-1", meaning none. The own entry below is the reverse
    // case, with rank -1 and a real percentage of 35.
    EXPECT_EQ(first.percent_rank, "-1");
    EXPECT_EQ(first.player_name, "Ranker001");
    EXPECT_EQ(first.player_level, 300);
    EXPECT_EQ(first.player_max_stage, 3000);
    EXPECT_EQ(first.guild_name, "") << "bound to no key";
    const auto& last = *RankDS::heroRankingList->back();
    EXPECT_EQ(last.rank, 100);
    EXPECT_EQ(last.player_name, "Ranker100");
    // First and last row fit a drop of two levels a place: 300 - 99 * 2 = 102.
    EXPECT_EQ(last.player_level, 102);
    const auto& own = *RankDS::myHeroRanking;
    EXPECT_EQ(own.rank, -1);
    EXPECT_EQ(own.percent_rank, "35");
    EXPECT_EQ(own.player_name, "Sample");
    EXPECT_EQ(own.player_level, 12);
    EXPECT_EQ(own.player_max_stage, 74);
}

TEST_F(RankingLogicTest, TheGuardianBoardReadsItsRankAsTextAndTheFourRankCounts) {
    board(2);
    EXPECT_EQ(rankingHeldFields(), (V{"-", "-", "guardianList", "myGuardian", "-", "-", "-", "-", "-", "-", "-", "-"}));
    ASSERT_EQ(RankDS::guardianRankingList->size(), 100u);
    const auto& first = *RankDS::guardianRankingList->front();
    // The rank is text on this board, while the hero and tower rows hold it as a number, so the
    // expected value is a string.
    EXPECT_EQ(first.rank, "1");
    EXPECT_EQ(first.percent_rank, "-1");
    EXPECT_EQ(first.player_name, "Ranker001");
    EXPECT_EQ(first.guild_name, "Quiet Hall");
    // The four counts differ from one another, so two fields bound to each other's keys would be
    // caught.
    EXPECT_EQ((std::vector<int>{first.rank4, first.rank5, first.rank6, first.rank7}),
              (std::vector<int>{21, 34, 19, 9}));
    // The own entry lies outside the hundred places and still has both a rank, 412, and a
    // percentage, 41. The popup shows the percentage in that case.
    const auto& own = *RankDS::myGuardianRanking;
    EXPECT_EQ(own.rank, "412");
    EXPECT_EQ(own.percent_rank, "41");
    EXPECT_EQ(own.player_name, "Sample");
    EXPECT_EQ((std::vector<int>{own.rank4, own.rank5, own.rank6, own.rank7}), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(RankingLogicTest, TheArenaBoardHoldsTheOwnRowAmongItsPlaces) {
    board(3);
    EXPECT_EQ(server.lastFields("ranking/RankingPage"), (server::Fields{{"tab", "3"}}));
    EXPECT_EQ(rankingHeldFields(), (V{"-", "-", "-", "-", "arenaList", "myArena", "-", "-", "-", "-", "-", "-"}));
    ASSERT_EQ(RankDS::arenaRankingList->size(), 100u);
    // One expected row: the index is the position in the list and runs one behind the rank, so
    // index 56 is rank "57".
    struct Row {
        size_t index;
        const char* rank;
        const char* name;
        int league, score;
    };
    // Checks the two ends and the own row. The scores fit a drop of 12 a place: 3000 - 56 * 12 =
    // 2328 and 3000 - 99 * 12 = 1812.
    for (const Row& r : {Row{0, "1", "Ranker001", 16, 3000}, Row{56, "57", "Sample", 10, 2328},
                         Row{99, "100", "Ranker100", 4, 1812}}) {
        SCOPED_TRACE(r.index);
        // Index 99 is in range because the size of 100 was asserted above with a fatal check.
        const auto& row = *(*RankDS::arenaRankingList)[r.index];
        EXPECT_EQ(row.rank, r.rank);
        EXPECT_EQ(row.percent_rank, "-1");
        EXPECT_EQ(row.player_name, r.name);
        EXPECT_EQ(row.league_id, r.league);
        EXPECT_EQ(row.score, r.score);
    }
    // The own entry arrives under its own key and is stored apart from the list, yet has to agree
    // with the row at index 56.
    EXPECT_EQ(RankDS::myArenaRanking->rank, "57");
    EXPECT_EQ(RankDS::myArenaRanking->player_name, "Sample");
    EXPECT_EQ(RankDS::myArenaRanking->guild_name, "Quiet Hall");
}

TEST_F(RankingLogicTest, TheTowerBoardSendsTab4AndBringsBothSeasons) {
    board(4);
    EXPECT_EQ(server.lastFields("ranking/RankingPage"), (server::Fields{{"tab", "4"}}));
    // One request fills four fields, the list and the own entry of the current season and those of
    // the previous one.
    EXPECT_EQ(rankingHeldFields(),
              (V{"-", "-", "-", "-", "-", "-", "towerList", "myTower", "prevList", "prevMy", "-", "-"}));
    ASSERT_EQ(RankDS::towerRankingList->size(), 100u);
    ASSERT_EQ(RankDS::prevTowerRankingList->size(), 100u);
    const auto& third = *(*RankDS::towerRankingList)[2];
    EXPECT_EQ(third.rank, 3);
    // The tower's percentage is a number, so "none" is -1 and not the text "-1" of the other
    // boards.
    EXPECT_EQ(third.percent_rank, -1);
    EXPECT_EQ(third.player_name, "Ranker003");
    EXPECT_EQ(third.floor, 59);
    EXPECT_EQ(third.best_floor, 60);
    EXPECT_EQ(third.score, 5997);
    // Checks the sign alone, so the test does not depend on one exact time.
    EXPECT_GT(third.floor_move_at, 0);
    const auto& own = *RankDS::myTowerRanking;
    EXPECT_EQ(own.rank, 0) << "unplaced this season";
    EXPECT_EQ(own.player_name, "Sample");
    EXPECT_EQ(own.floor, 3);
    EXPECT_EQ(own.best_floor, 4);
    EXPECT_EQ(own.score, 120);
    // The own entries of the two seasons differ in rank, floor and score, which would reveal a
    // mix-up between their keys.
    const auto& prevOwn = *RankDS::prevMyTowerRanking;
    EXPECT_EQ(prevOwn.rank, 8);
    EXPECT_EQ(prevOwn.floor, 57);
    EXPECT_EQ(prevOwn.score, 5792);
    // Rank 8 sits at index 7, so the previous list and the previous own entry name the same
    // player.
    EXPECT_EQ((*RankDS::prevTowerRankingList)[7]->player_name, "Sample");
}

TEST_F(RankingLogicTest, ATabTheServerDoesNotKnowRunsNothingAndKeepsTheBoard) {
    // Loads a real board first, so that there is something a wrong reply could overwrite.
    board(3);
    steps.clear();
    // The rows are held by pointer. A list parsed anew would hold other row objects and compare
    // unequal, even if their contents were the same.
    const auto arena = RankDS::arenaRankingList;
    // The values just outside the tabs 1 to 4 that the server answers.
    for (int tab : {0, 5}) {
        SCOPED_TRACE(tab);
        RankingLogic::rankingPage(tab, [this] { steps.push_back("cb"); });
        ASSERT_TRUE(settle());
        EXPECT_EQ(RankDS::arenaRankingList, arena) << "the same list, unchanged";
    }
    EXPECT_EQ(steps, (V{"delayed", "end", "delayed", "end"})) << "no continuation";
}

// ---- what a board reply writes

TEST_F(RankingLogicTest, EveryBoardReplyWritesAllTwelveFields) {
    // The same row serves every board although their types differ: rank 1 is a number where the
    // guardian board keeps text, and "-1" is text where the tower keeps a number. The own entries
    // of both being held shows that such values are converted.
    const json row = {{"rank", 1}, {"percent_rank", "-1"}, {"player_name", "Full"}};
    json full = json::object();
    // The first loop fills the six list keys and the second the six own entries. Both tower
    // entries have "my" in their key while the other four do not.
    for (const char* key : {"hero_level_rank_list", "guardian_count_rank_list", "arena_rank_list", "tower_rank_list",
                            "prev_tower_rank_list", "raid_rank_list"})
        full[key] = json::array({row});
    for (const char* key :
         {"hero_level_rank", "guardian_count_rank", "arena_rank", "my_tower_rank", "prev_my_tower_rank", "raid_rank"})
        full[key] = row;
    server.setReply("ranking/RankingPage", {{"ranking_page_response", full}});
    board(1);
    EXPECT_EQ(rankingHeldFields(), (V{"heroList", "myHero", "guardianList", "myGuardian", "arenaList", "myArena",
                               "towerList", "myTower", "prevList", "prevMy", "raidList", "myRaid"}));
    // The raid fields are written from this reply too, although the popup's department tab sends a
    // different request.
    EXPECT_EQ(rankingNamesOf(RankDS::raidRankingList), V{"Full"});

    struct Case {
        const char* what;
        json body;
        V held;
    };
    const json arenaRows = {{{"rank", "4"}, {"player_name", "Ann"}}, {{"rank", "5"}, {"player_name", "Bo"}}};
    // Each case gives a reply and the fields that must be left holding something. A null value has
    // to act like a missing key and leave the field unset, not set to an empty list.
    const Case cases[] = {
        {"only the arena keys", {{"arena_rank_list", arenaRows}, {"arena_rank", {{"rank", "9"}}}},
         {"-", "-", "-", "-", "arenaList", "myArena", "-", "-", "-", "-", "-", "-"}},
        {"the arena list without its own entry", {{"arena_rank_list", arenaRows}},
         {"-", "-", "-", "-", "arenaList", "-", "-", "-", "-", "-", "-", "-"}},
        {"null values", {{"arena_rank_list", nullptr}, {"arena_rank", nullptr}},
         {"-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fills all twelve fields again before each case. Without this, a field the short reply
        // failed to clear would already be empty and the check would prove nothing.
        server.setReply("ranking/RankingPage", {{"ranking_page_response", full}});
        board(1);
        server.setReply("ranking/RankingPage", {{"ranking_page_response", c.body}});
        board(1);
        EXPECT_EQ(rankingHeldFields(), c.held);
    }
    EXPECT_EQ(rankingNamesOf(RankDS::arenaRankingList), V{}) << "the last case";
    server.setReply("ranking/RankingPage", {{"ranking_page_response", {{"arena_rank_list", arenaRows}}}});
    // The prepared reply does not depend on the tab, so what gets stored follows the keys of the
    // reply and not the number that was sent.
    board(3);
    EXPECT_EQ(rankingNamesOf(RankDS::arenaRankingList), (V{"Ann", "Bo"})) << "in the reply's order";
}

TEST_F(RankingLogicTest, UnreadableRowsAreLeftOutAndAReplyWithoutItsObjectEmptiesTheBoard) {
    // Four rows of which two can be read: the second has an object as its rank and the third is a
    // plain string. The own entries fail in two ways, one by not being an object and one by a
    // floor that is no number.
    server.setReply("ranking/RankingPage",
                    {{"ranking_page_response",
                      {{"hero_level_rank_list",
                        {{{"rank", 1}, {"player_name", "Ann"}},
                         {{"rank", {{"x", 1}}}, {"player_name", "Bad"}},
                         "not a row",
                         {{"rank", 3}, {"player_name", "Cid"}}}},
                       {"hero_level_rank", "not an entry"},
                       {"tower_rank_list", {{"rank", 1}}},
                       {"my_tower_rank", {{"floor", "high"}}}}}});
    board(1);
    // The bad rows are dropped one by one and the good ones close up in order; one unreadable row
    // does not cost the whole list.
    EXPECT_EQ(rankingNamesOf(RankDS::heroRankingList), (V{"Ann", "Cid"}));
    EXPECT_FALSE(RankDS::myHeroRanking);
    ASSERT_TRUE(RankDS::towerRankingList) << "a value that is no list reads as an empty board";
    EXPECT_TRUE(RankDS::towerRankingList->empty());
    EXPECT_FALSE(RankDS::myTowerRanking);

    steps.clear();
    // The request succeeds but its expected object is missing. Unlike a refusal, this clears the
    // twelve fields and runs the continuation.
    server.setReply("ranking/RankingPage", {{"other_response", json::object()}});
    board(1);
    EXPECT_EQ(rankingHeldFields(), (V{"-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(steps, (V{"delayed", "cb", "end"})) << "read as a reply without any list";
}

TEST_F(RankingLogicTest, ARefusedOrFailedBoardRunsNothingAndKeepsTheBoard) {
    board(3);
    const auto arena = RankDS::arenaRankingList;
    const auto own = RankDS::myArenaRanking;
    struct Case {
        int status;
        const char* body;
    };
    // One refusal with a message in its body and one failure with an empty body.
    for (const Case& c : {Case{403, R"({"message":"ranking_closed"})"}, Case{500, ""}}) {
        SCOPED_TRACE(c.status);
        steps.clear();
        server.setStatus("ranking/RankingPage", c.status, c.body);
        // Asks for the hero tab while the arena board is held, so a reply taken by mistake would
        // both fill the hero list and empty the arena fields.
        RankingLogic::rankingPage(1, [this] { steps.push_back("cb"); });
        ASSERT_TRUE(settle());
        EXPECT_EQ(steps, (V{"delayed", "end"}));
        EXPECT_EQ(RankDS::arenaRankingList, arena);
        EXPECT_EQ(RankDS::myArenaRanking, own);
        EXPECT_FALSE(RankDS::heroRankingList);
    }
    // Two failures but one toast: the message of the 403 is shown with "SERVER_" in front, and the
    // 500 with its empty body adds nothing.
    EXPECT_EQ(shown, (V{"SERVER_ranking_closed"}));
}

TEST_F(RankingLogicTest, TwoBoardsInFlightEachRunTheirOwnContinuationOnTheirOwnReply) {
    // Each continuation notes which board it finds. As every reply rewrites all twelve fields,
    // seeing one list without the other shows that it ran on its own reply.
    V seen;
    RankingLogic::rankingPage(1, [&] { seen.push_back(RankDS::heroRankingList && !RankDS::arenaRankingList ? "hero" : "?"); });
    RankingLogic::rankingPage(3, [&] { seen.push_back(RankDS::arenaRankingList && !RankDS::heroRankingList ? "arena" : "?"); });
    ASSERT_TRUE(settle());
    // Sorted because the order in which the two replies arrive is not part of what is tested.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (V{"arena", "hero"}));
    // The second call replaces the stored continuation while the first request is still running,
    // so a request cannot depend on this field to find its own callback.
    EXPECT_TRUE(RankingLogic::rankingCb) << "the last request's continuation is kept";
}

// ---- team look-ups

TEST_F(RankingLogicTest, ATeamLookUpStoresTheTeamThenRunsItsContinuation) {
    // The ranks come as 2 and then 1, so the expected order Goblet, Mars also shows that the team
    // is not sorted by rank.
    server.setReply("ranking/RankingTeam",
                    {{"ranking_team_response",
                      {{"guardian_list",
                        {{{"guardian_type", "Goblet"}, {"player_id", 2001}, {"rank", 2}},
                         {{"guardian_type", "Mars"}, {"player_id", 2001}, {"rank", 1}}}}}}});
    V seen;
    RankingLogic::rankingTeam("Rin <b>", [&] { seen = teamTypes(); });
    // Checked before settle(), while the request is still under way; afterwards a spinner could
    // already have gone.
    EXPECT_FALSE(covered()) << "no cover, no spinner";
    ASSERT_TRUE(settle());
    // The name is sent exactly as given, markup included. Escaping belongs to the display.
    EXPECT_EQ(server.lastFields("ranking/RankingTeam"), (server::Fields{{"player_name", "Rin <b>"}}));
    EXPECT_EQ(seen, (V{"Goblet", "Mars"})) << "stored before the continuation";
    // Neither spinner hook was called, not even for a delayed start.
    EXPECT_EQ(steps, V{});

    // A reply without a list, or without its object, empties the team and still runs the continuation.
    for (const json& body : {json{{"ranking_team_response", json::object()}}, json{{"other", 1}}}) {
        SCOPED_TRACE(body.dump());
        int runs = 0;
        server.setReply("ranking/RankingTeam", body);
        RankingLogic::rankingTeam("Rin", [&] { ++runs; });
        ASSERT_TRUE(settle());
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(RankDS::teamGuardianList.empty());
    }
    EXPECT_TRUE(RankingLogic::teamCb) << "kept until the next look-up";
}

TEST_F(RankingLogicTest, ABoardPlayersTeamComesFromTheServerAndTwoLookUpsKeepTheirOwnContinuations) {
    // Both look-ups write the same team list, so each continuation copies the owners at the moment
    // it runs; reading the list after settle() would show one team only.
    std::vector<int> ranker, member;
    RankingLogic::rankingTeam("Ranker005", [&] { ranker = teamOwners(); });
    RankingLogic::rankingTeam("Rin", [&] { member = teamOwners(); });
    ASSERT_TRUE(settle());
    // The owner number tells the teams apart: five guardians of player 6005 for Ranker005, five of
    // player 2001 for Rin.
    EXPECT_EQ(ranker, (std::vector<int>{6005, 6005, 6005, 6005, 6005}));
    EXPECT_EQ(member, (std::vector<int>{2001, 2001, 2001, 2001, 2001}));
}

TEST_F(RankingLogicTest, AnEmptyNameSendsNothing) {
    int runs = 0;
    RankingLogic::rankingTeam("", [&] { ++runs; });
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.receivedFor("ranking/RankingTeam").empty());
    EXPECT_EQ(runs, 0);
    // An empty name returns before the continuation is stored, so nothing is kept that a later
    // reply could run.
    EXPECT_FALSE(RankingLogic::teamCb);
}

TEST_F(RankingLogicTest, ARefusedLookUpRunsNothingAndKeepsTheLastTeam) {
    // A look-up may come without a continuation; the team is stored all the same.
    RankingLogic::rankingTeam("Ranker001", nullptr);
    ASSERT_TRUE(settle());
    ASSERT_EQ(RankDS::teamGuardianList.size(), 5u);
    const V before = teamTypes();
    int runs = 0;
    // An unknown name and the two that lie just outside the board's Ranker001 to Ranker100.
    for (const char* name : {"Nobody", "Ranker101", "Ranker000"}) {
        RankingLogic::rankingTeam(name, [&] { ++runs; });
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(runs, 0);
    // One toast for each refused name, so a repeated message is shown again and not swallowed.
    EXPECT_EQ(shown, (V{"SERVER_not_found_player", "SERVER_not_found_player", "SERVER_not_found_player"}));
    EXPECT_EQ(teamTypes(), before);
}

}  // namespace
}  // namespace game

// The tournament reward table and its loader, the tournament guild's records, the brackets' lists and
// the war data set's tournament setters.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "guildwar/TournyDataSet.h"
#include "guildwar/WarDataSet.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "shell/data/ModelControl.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;

// Parsing runs with exceptions off, so a file that is missing, empty or malformed comes back as a
// discarded value and not as a throw. Callers should therefore test is_object() before they index
// the result.
json tournyServerFile(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// The id doubles as rank_start and rank_end, so a row covers a single rank and a test can tell
// rows apart by id alone. The default texts carry the counts 10 and 5.
json rewardRow(int id, int league, const char* fc = "forcecoin_10", const char* d = "diamond_5") {
    return {{"id", id},       {"league", league}, {"rank_start", id},
            {"rank_end", id}, {"reward_fc", fc},  {"reward_d", d}};
}

// The rows sit two keys deep, the shape TournyDataSet::initModel reads. Leaving out either key is
// the failing case tested further down.
json tournySet(const json& rows) {
    return {{"tourny_model_set", {{"tourny_reward_model_list", rows}}}};
}

// Flattens a list to its ids in list order, so one comparison checks both content and sorting. A
// list that is none also gives an empty vector, so this helper can't tell none from empty.
std::vector<int> ids(const WarList<TournyRewardModel>& list) {
    std::vector<int> out;
    if (list)
        for (const auto& r : *list) out.push_back(r->id);
    return out;
}

// TournyDataSet and WarDataSet hold their data in statics, which would otherwise carry over from
// one test to the next. Resetting on both sides keeps the tests independent of their order.
struct TournyDataSetTest : testing::Test {
    void SetUp() override { platform::resetAll(); }
    void TearDown() override { platform::resetAll(); }
};

// League 1 rows go to the first list and rows of any other league shown here (2, 3 and 0) go to
// the second. Both lists are ordered by id, whatever order the rows arrive in.
TEST_F(TournyDataSetTest, RewardRowsAreSplitByLeagueAndSortedById) {
    platform::LogCapture log;
    // Seven rows go in and six are kept. League 1 arrives as 5, 2, 9 and is held as 2, 5, 9. The
    // others arrive as 8, 3, 6 and are held as 3, 6, 8, because the closing id 2 is already taken.
    ASSERT_TRUE(TournyDataSet::initModel(platform::json::Value(tournySet(json::array(
        {rewardRow(5, 1), rewardRow(2, 1, "forcecoin_300", "diamond_40"), rewardRow(9, 1), rewardRow(8, 2),
         rewardRow(3, 3), rewardRow(6, 0), rewardRow(2, 2, "forcecoin_1", "diamond_1")})))));
    EXPECT_EQ(ids(TournyDataSet::league1RewardModelList), (std::vector<int>{2, 5, 9}));
    EXPECT_EQ(ids(TournyDataSet::league2RewardModelList), (std::vector<int>{3, 6, 8}));
    // This compares the list handles and not their rows: the getter hands out the held list
    // itself. League numbers without a list of their own, even 0 and -1, fall back to the second
    // list.
    EXPECT_EQ(TournyDataSet::getLeagueRewardList(1), TournyDataSet::league1RewardModelList);
    for (int league : {2, 3, 0, -1})
        EXPECT_EQ(TournyDataSet::getLeagueRewardList(league), TournyDataSet::league2RewardModelList);
    // The repeated id 2 keeps its first row (league 1).
    ASSERT_EQ(TournyDataSet::tourny_reward_model_dict.size(), 6u);
    const auto two = TournyDataSet::tourny_reward_model_dict.at(2);
    EXPECT_EQ(two->league, 1);
    // The first row with id 2 carries forcecoin_300 and diamond_40. Counts of 1 here would mean
    // that the later row had overwritten it.
    EXPECT_EQ(two->rewardFcCount, 300);
    EXPECT_EQ(two->rewardDCount, 40);
    EXPECT_TRUE(log.contains("repeated tournament reward row"));

    // A later load replaces the whole table.
    ASSERT_TRUE(TournyDataSet::initModel(platform::json::Value(tournySet(json::array({rewardRow(4, 2)})))));
    // The new set has no league 1 row, so the old ids 2, 5 and 9 must be gone and not merged with
    // the new ones.
    EXPECT_TRUE(ids(TournyDataSet::league1RewardModelList).empty());
    EXPECT_EQ(ids(TournyDataSet::league2RewardModelList), (std::vector<int>{4}));
    EXPECT_EQ(TournyDataSet::tourny_reward_model_dict.size(), 1u);
}

// The count is the piece after the first underscore: "d_7_9" splits into d, 7 and 9 and gives 7.
// Text with no second piece, or with one that is not a number, gives 0 and doesn't fail the row.
TEST_F(TournyDataSetTest, RewardCountsNeedAWholeSecondPiece) {
    struct Case {
        const char* text;
        int count;
    } cases[] = {{"forcecoin_250", 250}, {"", 0}, {"forcecoin", 0}, {"forcecoin_x", 0}, {"d_7_9", 7}};
    for (const auto& c : cases) {
        // The same text goes into both reward fields, which shows that the two counts follow one
        // parsing rule.
        const auto row = Bean::makeBean<TournyRewardModel>(rewardRow(1, 1, c.text, c.text));
        EXPECT_EQ(row->rewardFcCount, c.count) << c.text;
        EXPECT_EQ(row->rewardDCount, c.count) << c.text;
    }
}

// There are two ways to fail. A set whose list can't be found returns false, while a list holding
// a row that is no object throws. Neither may touch the table loaded before.
TEST_F(TournyDataSetTest, ASetWithoutItsListOrWithAnUnreadableRowKeepsTheTable) {
    ASSERT_TRUE(TournyDataSet::initModel(
        platform::json::Value(tournySet(json::array({rewardRow(1, 1), rewardRow(2, 2)})))));
    // The three shapes are: no set at all, a set without its list, and a set that is a number and
    // not an object.
    const json broken[] = {json::object(), json{{"tourny_model_set", json::object()}},
                           json{{"tourny_model_set", 3}}};
    for (const auto& b : broken) EXPECT_FALSE(TournyDataSet::initModel(platform::json::Value(b))) << b.dump();
    // The good row 7 stands before the bad entry 42, so a loader that stored rows as it read them
    // would leave 7 behind. The checks below still find just ids 1 and 2.
    EXPECT_ANY_THROW(
        TournyDataSet::initModel(platform::json::Value(tournySet(json::array({rewardRow(7, 1), 42})))));
    EXPECT_EQ(ids(TournyDataSet::league1RewardModelList), (std::vector<int>{1}));
    EXPECT_EQ(ids(TournyDataSet::league2RewardModelList), (std::vector<int>{2}));
    EXPECT_EQ(TournyDataSet::tourny_reward_model_dict.size(), 2u);
}

TEST_F(TournyDataSetTest, TheTournamentSetIsLoadedFromTheServersTablesByItsRegisteredLoader) {
    // The loader is fetched by its key and not called directly, so the test also fails if the
    // "tourny" registration is lost.
    const auto& loaders = ModelControl::modelInitializer();
    ASSERT_TRUE(loaders.count("tourny"));
    ASSERT_TRUE(loaders.at("tourny"));
    const json set = tournyServerFile("model/tables/tourny.json");
    ASSERT_TRUE(set.is_object());
    ASSERT_TRUE(loaders.at("tourny")(platform::json::Value(set)));
    const auto one = ids(TournyDataSet::getLeagueRewardList(1)),
               two = ids(TournyDataSet::getLeagueRewardList(2));
    // An empty range counts as sorted, so the order checks below would prove nothing without these
    // two.
    ASSERT_FALSE(one.empty());
    ASSERT_FALSE(two.empty());
    EXPECT_TRUE(std::is_sorted(one.begin(), one.end()));
    EXPECT_TRUE(std::is_sorted(two.begin(), two.end()));
    // The file lists them out of id order.
    std::vector<int> listed;
    for (const auto& r : set["tourny_model_set"]["tourny_reward_model_list"])
        listed.push_back(r["id"].get<int>());
    // Guards the sort checks above: if the file were already in id order, they would pass even for
    // a loader that never sorts.
    EXPECT_FALSE(std::is_sorted(listed.begin(), listed.end()));

    const json list = tournyServerFile("model/List.json");
    bool named = false;
    // value() supplies an empty string where an entry has no key, so such an entry is passed over
    // without a throw.
    for (const auto& m : list["model"]) named = named || m.value("key", "") == "tourny";
    EXPECT_TRUE(named) << "the server lists the tournament set";
}

// One letter stands for one battle, so the battle count is the length of the record. "WL" counts
// as neither a first win nor a first loss, while "LW" is both a loss and a win2.
TEST_F(TournyDataSetTest, RecordLettersOfBothStages) {
    struct Case {
        const char* record;
        bool win, win2, lose;
        int count;
    } cases[] = {{"W", true, false, false, 1},  {"WL", false, false, false, 2}, {"LW", false, true, true, 2},
                 {"WWL", true, true, false, 3}, {"L", false, false, true, 1},   {"", false, false, false, 0},
                 {"LL", false, false, true, 2}, {"WW", true, true, false, 2}};
    for (const auto& c : cases) {
        TournyGuild g;
        // Both stages get the same text, so the getters reading record1 and those reading record2
        // are held to the same expectations.
        g.record1 = c.record;
        g.record2 = c.record;
        EXPECT_EQ(g.isFirstBattleWin(), c.win) << c.record;
        EXPECT_EQ(g.isFirstBattleWin2(), c.win2) << c.record;
        EXPECT_EQ(g.getFirstRoundBattleCount(), c.count) << c.record;
        EXPECT_EQ(g.isSecondFirstBattleWin(), c.win) << c.record;
        EXPECT_EQ(g.isSecondFirstBattleWin2(), c.win2) << c.record;
        EXPECT_EQ(g.isSecondFirstBattleLose(), c.lose) << c.record;
        EXPECT_EQ(g.getSecondRoundBattleCount(), c.count) << c.record;
    }
    // Absent records read as empty.
    const auto absent = Bean::makeBean<TournyGuild>(json{{"name", "n"}});
    EXPECT_FALSE(absent->isSecondFirstBattleLose());
    EXPECT_FALSE(absent->isSecondFirstBattleWin());
    EXPECT_FALSE(absent->isFirstBattleWin());
    EXPECT_EQ(absent->getSecondRoundBattleCount(), 0);
}

// A bracket carries its guilds under "guild", "top_8" or "top_2". Code that walks a bracket must
// test each list before use, since one missing from the reply is none and not empty.
TEST_F(TournyDataSetTest, BracketsKeepTheirArraysOrderAndAnAbsentArrayIsNone) {
    const json reply = {
        {"match",
         {{{"league", 1},
           {"guild", {{{"name", "b"}, {"placementId1", 9}}, {{"name", "a"}, {"placementId1", 2}}}}},
          {{"league", 2},
           {"top_8", {{{"name", "x"}, {"placementId2", 3}}, {{"name", "y"}, {"placementId2", 0}}}},
           {"top_2", {{{"name", "x"}, {"group_winner2", true}}, {{"name", "z"}}}}}}},
        {"schedule", {{{"round", 4}, {"time", "20:00"}}, {{"round", 1}, {"time", "12:00"}}}}};
    const platform::json::Value v(reply);
    WarDataSet::setTourMatchScheduleList(v);
    WarDataSet::setTourScheduleList(v);
    ASSERT_TRUE(WarDataSet::tourMatchScheduleList);
    const auto one = WarDataSet::getTourSchedule(1), two = WarDataSet::getTourSchedule(2);
    ASSERT_TRUE(one);
    ASSERT_TRUE(two);
    EXPECT_EQ(one->league, 1);
    ASSERT_TRUE(one->guildList);
    // Sorting by placementId1 would put "a" (2) ahead of "b" (9), so finding "b" first proves that
    // the array order is kept.
    EXPECT_EQ((*one->guildList)[0]->name, "b") << "array order";
    EXPECT_EQ((*one->guildList)[1]->placementId1, 2);
    EXPECT_FALSE(one->top8List);
    EXPECT_FALSE(one->top2List);
    EXPECT_FALSE(two->guildList);
    ASSERT_TRUE(two->top8List);
    EXPECT_EQ((*two->top8List)[0]->placementId2, 3);
    ASSERT_TRUE(two->top2List);
    EXPECT_TRUE((*two->top2List)[0]->group_winner2);
    // Looking up a league that the reply never named gives none.
    EXPECT_FALSE(WarDataSet::getTourSchedule(3));
    ASSERT_TRUE(WarDataSet::tourScheduleList);
    // Round 4 stays ahead of round 1, so code that needs rounds in order has to sort them itself.
    EXPECT_EQ((*WarDataSet::tourScheduleList)[0]->round, 4);
    EXPECT_EQ((*WarDataSet::tourScheduleList)[1]->time, "12:00");

    // A reply without the arrays sets both lists to none.
    const json emptyObject = json::object();
    const platform::json::Value empty(emptyObject);
    WarDataSet::setTourMatchScheduleList(empty);
    WarDataSet::setTourScheduleList(empty);
    EXPECT_FALSE(WarDataSet::tourMatchScheduleList);
    EXPECT_FALSE(WarDataSet::tourScheduleList);
    EXPECT_FALSE(WarDataSet::getTourSchedule(2));
}

// The setters don't agree on a missing key: setTournyData keeps the held state, whereas the other
// three clear their slot.
TEST_F(TournyDataSetTest, TournamentSettersAndTheirAbsentKeys) {
    const json full = {
        {"tourny_data",
         {{"state", 3},
          {"next_round", 5},
          {"league", 2},
          {"group", "C"},
          {"is_watch", true},
          {"next_battle_at", 1700000100}}},
        {"next_match", {{{"name", "n1"}}, {{"name", "n2"}}}},
        {"tourny_guild", {{"name", "Own"}, {"record1", "WW"}, {"position", 3}}},
        {"league_list",
         {{{"league", 2}, {"guild_list", {{{"name", "g"}, {"position", 1}}}}}, {{"league", 1}}}}};
    // One reply carries all four keys, and each setter picks out its own part.
    const platform::json::Value v(full);
    WarDataSet::setTournyData(v);
    WarDataSet::setTourNextMatchScheduleList(v);
    WarDataSet::setMyGuildTour(v);
    WarDataSet::setTourLeagueViewList(v);
    ASSERT_TRUE(WarDataSet::tournyData);
    EXPECT_EQ(WarDataSet::tournyData->state, 3);
    EXPECT_EQ(WarDataSet::tournyData->next_round, 5);
    EXPECT_EQ(WarDataSet::tournyData->group, "C");
    EXPECT_TRUE(WarDataSet::tournyData->is_watch);
    EXPECT_EQ(WarDataSet::tournyData->next_battle_at, 1700000100);
    ASSERT_TRUE(WarDataSet::tourNextMatchGuildList);
    EXPECT_EQ(WarDataSet::tourNextMatchGuildList->size(), 2u);
    ASSERT_TRUE(WarDataSet::myGuildTour);
    // The record1 value "WW" comes through the setter and is read by the guild's own method.
    EXPECT_TRUE(WarDataSet::myGuildTour->isFirstBattleWin());
    ASSERT_TRUE(WarDataSet::tourLeagueViewList);
    ASSERT_EQ(WarDataSet::tourLeagueViewList->size(), 2u);
    EXPECT_EQ((*WarDataSet::tourLeagueViewList)[0]->league, 2);
    ASSERT_TRUE((*WarDataSet::tourLeagueViewList)[0]->guildList);
    EXPECT_EQ((*(*WarDataSet::tourLeagueViewList)[0]->guildList)[0]->name, "g");
    EXPECT_FALSE((*WarDataSet::tourLeagueViewList)[1]->guildList);

    // Holding the handle lets the later comparison prove that the very same object stays in place,
    // not an equal copy.
    const auto tourny = WarDataSet::tournyData;
    const json emptyObject = json::object();
    const platform::json::Value empty(emptyObject);
    WarDataSet::setTournyData(empty);
    WarDataSet::setTourNextMatchScheduleList(empty);
    WarDataSet::setMyGuildTour(empty);
    WarDataSet::setTourLeagueViewList(empty);
    EXPECT_EQ(WarDataSet::tournyData, tourny) << "a war data reply without it keeps the state";
    EXPECT_FALSE(WarDataSet::tourNextMatchGuildList);
    EXPECT_FALSE(WarDataSet::myGuildTour);
    EXPECT_FALSE(WarDataSet::tourLeagueViewList);
    // A reply without the key can't empty this slot, hence the separate clearing call.
    WarDataSet::setTournyDataClear();
    EXPECT_FALSE(WarDataSet::tournyData);
}

// Three levels are read in one go: league, matches and the guilds of a match. At the two lower
// levels a missing array gives none, as the second match and the last line show.
TEST_F(TournyDataSetTest, LiveMatchesReadTheirGuilds) {
    const auto league = Bean::makeBean<TournyMatchLeagueView>(
        json{{"league", 1},
             {"match_list",
              {{{"war_id", 31}, {"war_end_at", 0}, {"guilds", {{{"name", "L"}}, {{"name", "R"}}}}},
               {{"war_id", 32}, {"war_end_at", 1700000000}}}}});
    EXPECT_EQ(league->league, 1);
    ASSERT_TRUE(league->matchList);
    ASSERT_EQ(league->matchList->size(), 2u);
    const auto& first = (*league->matchList)[0];
    EXPECT_EQ(first->war_id, 31);
    ASSERT_TRUE(first->guilds);
    EXPECT_EQ((*first->guilds)[0]->name, "L");
    EXPECT_EQ((*first->guilds)[1]->name, "R");
    EXPECT_EQ((*league->matchList)[1]->war_end_at, 1700000000);
    EXPECT_FALSE((*league->matchList)[1]->guilds);
    EXPECT_FALSE(Bean::makeBean<TournyMatchLeagueView>(json{{"league", 2}})->matchList);
}

}  // namespace
}  // namespace game

// The guild war tables read whole or not at all, their look-ups and names, the records' own readings,
// the sides of a shown war and the live-state setters with their absent keys.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/time/TimeControl.h"
#include "guild/GuildDataSet.h"
#include "guildwar/WarDataSet.h"
#include "platform/Clock.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;

// Reading never throws on bad text: a file that can't be opened or parsed yields a discarded
// value, which the caller catches with is_object().
json warServerFile(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// Feeds the war tables straight to WarDataSet. Tests that need the guild tables loaded together
// with them go through GuildDataSet::initModel instead.
void warSet(const json& set) {
    WarDataSet::setDataSet(platform::json::Value(set));
}

// Keeps the list's own order and does not sort, so the expected vectors below also check table
// order. None and an empty list both come out empty.
std::vector<int> rewardIds(const WarList<GuildwarSeasonReward>& list) {
    std::vector<int> ids;
    if (list)
        for (const auto& r : *list) ids.push_back(r->id);
    return ids;
}

// The data sets are static and the season test pins the clock. TearDown releases both, so that a
// fixed time can't reach a later test.
struct WarDataSetTest : testing::Test {
    void SetUp() override { platform::resetAll(); }
    void TearDown() override {
        platform::Clock::reset();
        platform::resetAll();
    }

    // Two of each table, the grade-1 rewards per rank and two grade-3 rows out of id order.
    static json fullSet() {
        // Three rows repeat a key on purpose: the second grade 3, the second id 2 and the second
        // research (1, 0). They differ from the first row in their other values, so a test can see
        // which one was kept. Grade 5 appears just in the repeated id 2 row and so ends up with no
        // reward.
        return {{"guildwar_info", {{"battle_request_time", 300}, {"battle_delay", 10}}},
                {"guildwar_rank_model",
                 {{{"grade", 1}, {"league", 1}, {"name", "top"}, {"point", 900}, {"reward_count", 50}},
                  {{"grade", 3}, {"league", 2}, {"name", "mid"}, {"point", 400}, {"reward_count", 30}},
                  {{"grade", 3}, {"league", 4}, {"name", "again"}}}},
                {"guildwar_reward",
                 {{{"id", 1},
                   {"grade", 1},
                   {"rank", 1},
                   {"reward1", "diamond_3000"},
                   {"reward2", "forcecoin_2000"}},
                  {{"id", 2}, {"grade", 1}, {"rank", 2}, {"reward1", "diamond_2500"}},
                  {{"id", 3}, {"grade", 1}, {"rank", 4}, {"reward1", "diamond_1500"}},
                  {{"id", 9}, {"grade", 3}, {"rank", 0}, {"reward1", "diamond_800"}},
                  {{"id", 7}, {"grade", 3}, {"rank", 5}, {"reward1", "diamond_700"}},
                  {{"id", 2}, {"grade", 5}, {"rank", 0}, {"reward1", "diamond_1"}}}},
                {"guildwar_research",
                 {{{"type", 1}, {"level", 0}, {"name", "first"}, {"value", 1}, {"next_exp", 100}},
                  {{"type", 1}, {"level", 0}, {"name", "second"}, {"value", 9}, {"next_exp", 900}},
                  {{"type", 4}, {"level", 5}, {"name", "top"}, {"value", 16}, {"next_exp", -1}}}}};
    }
};

// Each table has its own key: grade for ranks, id for rewards, and type with level for researches.
// A repeat is logged and skipped, and the rows around it still load.
TEST_F(WarDataSetTest, TheFourTablesAreReadAndARepeatedKeyKeepsItsFirstRow) {
    platform::LogCapture log;
    warSet(fullSet());
    ASSERT_TRUE(WarDataSet::guildwarInfo);
    EXPECT_EQ(WarDataSet::guildwarInfo->battle_request_time, 300);
    EXPECT_EQ(WarDataSet::guildwarInfo->battle_delay, 10);

    // Three rank rows give two entries, because grade 3 occurs twice. Name "mid" and league 2
    // below come from the earlier of them.
    ASSERT_EQ(WarDataSet::guildwarRankDict.size(), 2u);
    ASSERT_TRUE(WarDataSet::getWarRankModel(3));
    EXPECT_EQ(WarDataSet::getWarRankModel(3)->name, "mid");
    EXPECT_EQ(WarDataSet::getWarRankModel(3)->league, 2);
    EXPECT_FALSE(WarDataSet::getWarRankModel(2));

    ASSERT_TRUE(WarDataSet::getRearchModelOne(1, 0));
    EXPECT_EQ(WarDataSet::getRearchModelOne(1, 0)->name, "first");
    // The -1 is handed on as it stands, so code that uses next_exp as a divisor or a target must
    // check for it first.
    EXPECT_EQ(WarDataSet::getRearchModelOne(4, 5)->next_exp, -1);
    EXPECT_FALSE(WarDataSet::getRearchModelOne(2, 0));
    // A type that exists doesn't make its levels exist: the look-up needs both parts of the key to
    // match.
    EXPECT_FALSE(WarDataSet::getRearchModelOne(4, 6));

    // Table order, the repeated id 2 (grade 5) left out.
    EXPECT_EQ(rewardIds(WarDataSet::getSeasonRewardModelList()), (std::vector<int>{1, 2, 3, 9, 7}));
    EXPECT_EQ(WarDataSet::guildwarRewardDict.at(2)->grade, 1);
    EXPECT_TRUE(log.contains("repeated war grade row"));
    EXPECT_TRUE(log.contains("repeated war reward row"));
    EXPECT_TRUE(log.contains("repeated war research row"));
}

// A missing key and an empty list mean different things: the first leaves a table alone, the
// second clears it. A partial set can therefore update one table without resending the rest.
TEST_F(WarDataSetTest, AnAbsentTableKeepsWhatWasHeld) {
    warSet(fullSet());
    warSet({{"guildwar_research", {{{"type", 2}, {"level", 1}, {"value", 3}}}}});
    EXPECT_TRUE(WarDataSet::guildwarInfo);
    EXPECT_EQ(WarDataSet::guildwarRankDict.size(), 2u);
    EXPECT_EQ(WarDataSet::guildwarRewardDict.size(), 5u);
    // Replacing works on a whole table. The new research (2, 1) pushes out (1, 0), and rows are
    // not merged by key.
    EXPECT_FALSE(WarDataSet::getRearchModelOne(1, 0)) << "the research table itself was replaced";
    EXPECT_TRUE(WarDataSet::getRearchModelOne(2, 1));
    // An empty list empties its table.
    warSet({{"guildwar_reward", json::array()}});
    // With no rows left the list getter gives none and not an empty list, so its callers have to
    // test before they iterate.
    EXPECT_FALSE(WarDataSet::getSeasonRewardModelList());
    EXPECT_FALSE(WarDataSet::getSeasonRewardModel(1, 1));
}

// Guild and war tables arrive in one set and must change together or not at all. Otherwise a
// failed load could leave new ranks beside old rewards.
TEST_F(WarDataSetTest, AnUnreadableWarRowLeavesEveryGuildAndWarTableAsItWas) {
    json set = fullSet();
    set["guild_info_model"] = {{"rejoin_delay", 7200}};
    set["guildboss_level_model_list"] = {{{"level", 1}, {"buf_type", "Inc Damage"}, {"buf_value", 2}}};
    // Loading through GuildDataSet fills both data sets, which gives the loop below old values to
    // find again on either side.
    ASSERT_TRUE(GuildDataSet::initModel(platform::json::Value(json{{"guild_model_set", set}})));

    // Each table in turn holds a row that is no object; every other table is new.
    for (const char* bad : {"guildwar_rank_model", "guildwar_reward", "guildwar_research"}) {
        // Every value here differs from the one held: delay 60 against 7200, request time 1
        // against 300, grade 7 against 1 and 3. Any table stored too early would show up in the
        // checks.
        json next = {{"guild_info_model", {{"rejoin_delay", 60}}},
                     {"guildboss_level_model_list", {{{"level", 5}, {"buf_type", "None"}, {"buf_value", 0}}}},
                     {"guildwar_info", {{"battle_request_time", 1}}},
                     {"guildwar_rank_model", {{{"grade", 7}, {"league", 3}}}},
                     {"guildwar_reward", {{{"id", 40}, {"grade", 7}}}},
                     {"guildwar_research", {{{"type", 3}, {"level", 2}}}}};
        // The bad entry goes behind a good row, so the reader has already accepted a row of that
        // table by the time it throws.
        next[bad].push_back(42);
        EXPECT_ANY_THROW(GuildDataSet::initModel(platform::json::Value(json{{"guild_model_set", next}})))
            << bad;
        // The guild tables are fine in all three rounds, yet they must stay old too, because the
        // fault lies in a war table of the same set.
        EXPECT_EQ(GuildDataSet::guild_info_model->rejoin_delay, 7200) << bad;
        ASSERT_EQ(GuildDataSet::guildLevelModelList.size(), 1u) << bad;
        EXPECT_EQ(GuildDataSet::guildLevelModelList[0]->level, 1) << bad;
        EXPECT_EQ(WarDataSet::guildwarInfo->battle_request_time, 300) << bad;
        EXPECT_TRUE(WarDataSet::getWarRankModel(1)) << bad;
        // Looking for the new grade as well as the old one catches a merge, which the check for
        // grade 1 alone would miss.
        EXPECT_FALSE(WarDataSet::getWarRankModel(7)) << bad;
        EXPECT_EQ(rewardIds(WarDataSet::getSeasonRewardModelList()), (std::vector<int>{1, 2, 3, 9, 7}))
            << bad;
        EXPECT_TRUE(WarDataSet::getRearchModelOne(1, 0)) << bad;
        EXPECT_FALSE(WarDataSet::getRearchModelOne(3, 2)) << bad;
    }
}

// Grade 1 pays by exact rank, with no fallback to a neighbouring row. For other grades the rank is
// ignored and the first row in table order is taken.
TEST_F(WarDataSetTest, TheSeasonRewardOfGradeOneIsByExactRankAndOtherGradesTakeTheirFirstRow) {
    warSet(fullSet());
    struct Case {
        int grade, rank, id;  // id 0: none
    } cases[] = {{1, 1, 1},  {1, 2, 2}, {1, 4, 3}, {1, 3, 0}, {1, 11, 0}, {1, 0, 0},
                 {3, 99, 9}, {3, 5, 9}, {3, 0, 9}, {5, 0, 0}, {2, 1, 0}};
    for (const auto& c : cases) {
        const auto row = WarDataSet::getSeasonRewardModel(c.grade, c.rank);
        // Id 0 stands for none in the cases, which works because no reward row in the set uses it.
        EXPECT_EQ(row ? row->id : 0, c.id) << c.grade << "/" << c.rank;
    }
    WarDataSet::reset();
    EXPECT_FALSE(WarDataSet::getSeasonRewardModel(3, 1)) << "no table";
    EXPECT_FALSE(WarDataSet::getSeasonRewardModelList());
}

// The second piece must be a number from end to end. "diamond_5x" and "diamond_ 5" therefore give
// 0 and not 5, whereas an empty first piece as in "_7" does no harm.
TEST_F(WarDataSetTest, RewardCountsNeedAWholeSecondPiece) {
    platform::LogCapture log;
    struct Case {
        const char* text;
        int count;
    } cases[] = {
        {"diamond_500", 500}, {"forcecoin_0", 0}, {"kind_12_extra", 12}, {"", 0},   {"diamond", 0},
        {"diamond_", 0},      {"diamond_x", 0},   {"diamond_5x", 0},     {"_7", 7}, {"diamond_ 5", 0}};
    for (const auto& c : cases) {
        const auto row =
            Bean::makeBean<GuildwarSeasonReward>(json{{"id", 1}, {"reward1", c.text}, {"reward2", c.text}});
        EXPECT_EQ(row->reward1Count, c.count) << c.text;
        EXPECT_EQ(row->reward2Count, c.count) << c.text;
    }
    // A count of 0 is ambiguous: "forcecoin_0" is a proper zero and "diamond_x" an unreadable
    // text. The log line is what tells them apart.
    EXPECT_TRUE(log.contains("reward text without a whole count"));
    // With no reward text at all the row is still made and both counts are 0.
    const auto absent = Bean::makeBean<GuildwarSeasonReward>(json{{"id", 1}});
    EXPECT_EQ(absent->reward1Count, 0);
    EXPECT_EQ(absent->reward2Count, 0);
}

// Grade names count backwards: the number in the key is 11 minus the grade, so grade 1 gives 10
// and grade 10 gives 1. League numbers are used as they are. Grades outside 1 to 10 and leagues
// outside 1 to 4 get an empty name.
TEST_F(WarDataSetTest, GradeAndLeagueNames) {
    struct Case {
        int grade, league;
        const char *gradeName, *leagueName;
    } cases[] = {{1, 1, "FORCEFIGHT_GRADE_NAME_10", "FORCEFIGHT_LEAGUE_1"},
                 {2, 2, "FORCEFIGHT_GRADE_NAME_9", "FORCEFIGHT_LEAGUE_2"},
                 {5, 3, "FORCEFIGHT_GRADE_NAME_6", "FORCEFIGHT_LEAGUE_3"},
                 {10, 4, "FORCEFIGHT_GRADE_NAME_1", "FORCEFIGHT_LEAGUE_4"},
                 {0, 0, "", ""},
                 {11, 5, "", ""},
                 {-1, -1, "", ""}};
    for (const auto& c : cases) {
        // The names are worked out from the row's own two fields, so a bare record is enough and
        // no table has to be loaded.
        GuildwarRankModel row;
        row.grade = c.grade;
        row.league = c.league;
        // Without loaded texts a name is its key.
        EXPECT_EQ(row.getGradeName(), c.gradeName) << c.grade;
        EXPECT_EQ(row.getName(), c.leagueName) << c.league;
    }
}

// Both ends are inclusive: a window that starts or ends on the current second is in season, and
// one that ended a second ago is not. The guild season and the tournament season follow the same
// rule.
TEST_F(WarDataSetTest, TheSeasonWindowHoldsBothEndSeconds) {
    // Without a pinned clock a second could pass between building the cases and checking them, and
    // the cases at the very edge would flip.
    platform::Clock::setFixed(1700000000.0);
    // The cases are built around the converted server time and not the pinned number, since a
    // conversion may shift one against the other.
    const int64_t now = TimeControl::getServerConvertedTime2();
    struct Case {
        int64_t start, end;
        bool in;
    } cases[] = {{now, now + 100, true},      {now - 100, now, true},     {now - 100, now - 1, false},
                 {now + 1, now + 100, false}, {now - 10, now + 10, true}, {0, 0, false}};
    for (const auto& c : cases) {
        WarInfo info;
        // Both pairs of fields get the same window, so one table of cases covers the two methods.
        info.start_time = c.start;
        info.end_time = c.end;
        info.tourny_start_date = c.start;
        info.tourny_end_date = c.end;
        EXPECT_EQ(info.isInSeason(), c.in) << c.start - now << " " << c.end - now;
        EXPECT_EQ(info.isInTourSeason(), c.in) << c.start - now << " " << c.end - now;
    }
}

// The queue arrives as 3, 1, 2 and is held as 1, 2, 3, so readers can take the list position as
// the fighting order. A queue that isn't sent stays none.
TEST_F(WarDataSetTest, QueuesAreSortedByOrderAndAnAbsentQueueIsNone) {
    // Player 5 belongs to guild 22, the second side, but stands in the queue of guild 11. That
    // mismatch is what the isJoined checks below turn on.
    PlayerDataSet::setPlayer(platform::json::Value(json{{"id", 5}, {"guild_id", 22}}));
    const json queue1 = {{{"order", 3}, {"player_id", 30}, {"name", "c"}},
                         {{"order", 1}, {"player_id", 10}, {"name", "a"}},
                         {{"order", 2}, {"player_id", 5}, {"name", "b"}, {"war_mode", 1}}};
    WarDataSet::setWarMain(platform::json::Value(json{{"war_data",
                                                       {{"war_id", 8},
                                                        {"state", 3},
                                                        {"guild1_id", 11},
                                                        {"guild2_id", 22},
                                                        {"cur_battle_id1", 10},
                                                        {"cur_battle_id2", 5},
                                                        {"start_at", 1700000000},
                                                        {"guild1_queue", queue1}}}}));
    const auto war = WarDataSet::warMain;
    ASSERT_TRUE(war);
    ASSERT_TRUE(war->guild1OrderList);
    std::vector<int> orders;
    for (const auto& u : *war->guild1OrderList) orders.push_back(u->order);
    EXPECT_EQ(orders, (std::vector<int>{1, 2, 3}));
    // The entry at index 1 is the one with order 2, so its war_mode shows that whole records were
    // moved and not just their order numbers.
    EXPECT_EQ((*war->guild1OrderList)[1]->war_mode, 1);
    EXPECT_FALSE(war->guild2OrderList);
    EXPECT_FALSE(war->isJoined()) << "a member of guild 2 without its queue";
    // The argument says which side is the ally: 1 means guild 1, and the other values tried here
    // (0, 2 and 7) mean guild 2. The enemy getters return the opposite side, so
    // getEnemyOrderUser(7) gives guild 1's queue.
    EXPECT_EQ(war->getAllyOrderUser(1), war->guild1OrderList);
    EXPECT_EQ(war->getAllyOrderUser(2), nullptr);
    EXPECT_EQ(war->getEnemyOrderUser(7), war->guild1OrderList);
    EXPECT_EQ(war->getAllyBattleId(1), 10);
    // With 0 the ally is guild 2, so the answer is cur_battle_id2, which is 5.
    EXPECT_EQ(war->getAllyBattleId(0), 5);
    EXPECT_EQ(war->getEnemyBattleId(1), 5);
    EXPECT_EQ(war->getEnemyBattleId(2), 10);

    // The player's own guild decides the queue looked in.
    struct Case {
        int guildId;
        bool joined;
    } cases[] = {{11, true}, {22, false}, {0, false}};
    for (const auto& c : cases) {
        // The guild id is changed on the live player record and the war is not set again, so
        // isJoined must read the player anew at each call. With 11 it searches guild 1's queue and
        // finds player 5; with 22 the queue is none; 0 matches neither guild.
        PlayerDataSet::player->guild_id = c.guildId;
        EXPECT_EQ(war->isJoined(), c.joined) << c.guildId;
    }
    // A war data reply without "war_data" keeps the war.
    WarDataSet::setWarMain(platform::json::Value(json::object()));
    EXPECT_EQ(WarDataSet::warMain, war);
}

// A guardian text holds a type and, after an underscore, a clothes id: "Mars_4" gives Mars and 4,
// while plain "Ember" gives 0. The defeat lists hold bare type names.
TEST_F(WarDataSetTest, ABattleLogReadsItsGuardiansAndDefeatsAndChoosesSides) {
    const json log = {{"guild1_atk", 100},
                      {"guild2_atk", 200},
                      {"guild1_last_atk", 11},
                      {"guild2_last_atk", 22},
                      {"guild1_hp", 1000},
                      {"guild2_hp", 2000},
                      {"guild1_result_hp", 0},
                      {"guild2_result_hp", 50},
                      {"atk_first_pos", 2},
                      {"win_pos", 2},
                      {"round", 3},
                      {"is_critical", true},
                      {"battle_guardians1", {"Mars_4", "Ember"}},
                      {"battle_guardians2", {"Onyx_2_7"}},
                      {"round1_defeat_guardians1", {"Mars"}},
                      {"round3_defeat_guardians1", {"Ember"}}};
    const auto b = Bean::makeBean<WarBattleLog>(log);
    ASSERT_EQ(b->battle_guardians1.size(), 2u);
    EXPECT_EQ(b->battle_guardians1[0].guardianType, "Mars");
    EXPECT_EQ(b->battle_guardians1[0].clothesId, 4);
    EXPECT_EQ(b->battle_guardians1[1].guardianType, "Ember");
    EXPECT_EQ(b->battle_guardians1[1].clothesId, 0);
    ASSERT_EQ(b->battle_guardians2.size(), 1u);
    EXPECT_EQ(b->battle_guardians2[0].guardianType, "Onyx");
    EXPECT_EQ(b->round1_defeat_guardians1, (std::vector<std::string>{"Mars"}));
    EXPECT_EQ(b->round3_defeat_guardians1, (std::vector<std::string>{"Ember"}));
    // Rounds that the log doesn't mention give empty vectors here, not none, so these lists can be
    // walked without a test.
    EXPECT_TRUE(b->round1_defeat_guardians2.empty());
    EXPECT_TRUE(b->round2_defeat_guardians1.empty());
    EXPECT_TRUE(b->is_critical);

    // The log stores values by guild, and the getters turn them into ally and enemy. With isAlly 1
    // the ally is guild 1: attack 100 against 200. With 2, and also with 0, the two columns swap.
    struct Case {
        int isAlly;
        bool win, first;
        int atk, enemyAtk, lastAtk, enemyLastAtk, hp, enemyHp, resultHp, enemyResultHp;
    } cases[] = {{1, false, false, 100, 200, 11, 22, 1000, 2000, 0, 50},
                 {2, true, true, 200, 100, 22, 11, 2000, 1000, 50, 0},
                 {0, true, true, 200, 100, 22, 11, 2000, 1000, 50, 0}};
    for (const auto& c : cases) {
        // Both win_pos and atk_first_pos are 2, so side 2 wins and strikes first. Seen from side 1
        // both answers are false.
        EXPECT_EQ(b->isAllyWin(c.isAlly), c.win) << c.isAlly;
        EXPECT_EQ(b->isAllyAtkFirst(c.isAlly), c.first) << c.isAlly;
        EXPECT_EQ(b->getAllyAtk(c.isAlly), c.atk) << c.isAlly;
        EXPECT_EQ(b->getEnemyAtk(c.isAlly), c.enemyAtk) << c.isAlly;
        EXPECT_EQ(b->getAllyLastAtk(c.isAlly), c.lastAtk) << c.isAlly;
        EXPECT_EQ(b->getEnemyLastAtk(c.isAlly), c.enemyLastAtk) << c.isAlly;
        EXPECT_EQ(b->getAllyHp(c.isAlly), c.hp) << c.isAlly;
        EXPECT_EQ(b->getEnemyHp(c.isAlly), c.enemyHp) << c.isAlly;
        EXPECT_EQ(b->getAllyResultHp(c.isAlly), c.resultHp) << c.isAlly;
        EXPECT_EQ(b->getEnemyResultHp(c.isAlly), c.enemyResultHp) << c.isAlly;
    }
}

// The bound holds for each list separately and cuts from the end, so the order that was sent
// decides who is kept. Entries past it cost a log line and not the whole record.
TEST_F(WarDataSetTest, ABattleLogKeepsAWarPartyOfEachListAndLogsTheRest) {
    // 15 fighters a side and 12 fallen in a round: each list keeps its first 10, in order.
    json fighters = json::array(), fallen = json::array();
    // The number is written into both the type and the clothes id, so "G10_10" lets the test check
    // that the two parts of an entry stay together.
    for (int i = 1; i <= 15; ++i) fighters.push_back("G" + std::to_string(i) + "_" + std::to_string(i));
    for (int i = 1; i <= 12; ++i) fallen.push_back("G" + std::to_string(i));
    const std::vector<std::string> firstTen = {"G1", "G2", "G3", "G4", "G5", "G6", "G7", "G8", "G9", "G10"};
    platform::LogCapture log;
    const auto b = Bean::makeBean<WarBattleLog>(json{{"battle_guardians1", fighters},
                                                     {"battle_guardians2", fighters},
                                                     {"round2_defeat_guardians2", fallen},
                                                     {"round1_defeat_guardians1", {"G3"}}});
    // Taking the two lists by address avoids copying them and runs the same checks on both sides.
    for (const auto* side : {&b->battle_guardians1, &b->battle_guardians2}) {
        std::vector<std::string> types;
        for (const auto& g : *side) types.push_back(g.guardianType);
        EXPECT_EQ(types, firstTen);
        ASSERT_FALSE(side->empty());
        // Clothes id 10 on the last entry shows that the tail 11 to 15 was dropped and the kept
        // ones were still split properly.
        EXPECT_EQ(side->back().clothesId, 10);
    }
    EXPECT_EQ(b->round2_defeat_guardians2, firstTen);
    EXPECT_EQ(b->round1_defeat_guardians1, (std::vector<std::string>{"G3"}));
    std::vector<std::string> skipped;
    for (const auto& line : log.lines())
        if (line.find("more than a war party") != std::string::npos) skipped.push_back(line);
    // Three of the four lists are too long. The list holding just G3 stays within the bound and
    // must not add a line.
    ASSERT_EQ(skipped.size(), 3u) << "one line per list past the bound";
    EXPECT_NE(skipped[0].find("battle_guardians1"), std::string::npos);
    // The line names the list and, between tabs, the number left out: 15 - 10 = 5 for the fighters
    // and 12 - 10 = 2 for the fallen. The lines come in the order the lists are read.
    EXPECT_NE(skipped[0].find("\t5\t"), std::string::npos) << skipped[0];
    EXPECT_NE(skipped[2].find("round2_defeat_guardians2"), std::string::npos);
    EXPECT_NE(skipped[2].find("\t2\t"), std::string::npos) << skipped[2];
}

// Making this record has a side effect: if the reply holds a "war_player", the shared
// WarDataSet::warPlayer is replaced as well. Parsing a result view is therefore not a pure read.
TEST_F(WarDataSetTest, AResultViewWithAWarPlayerReplacesThePlayersWarRecord) {
    WarDataSet::setWarPlayer(
        platform::json::Value(json{{"war_player", {{"force_point", 10}, {"view_last_war", 3}}}}));
    const auto before = WarDataSet::warPlayer;
    const auto plain =
        Bean::makeBean<WarResultView>(json{{"is_win", true}, {"kill", 4}, {"rank1_name", "Ann"}});
    EXPECT_TRUE(plain->is_win);
    EXPECT_EQ(plain->rank1_name, "Ann");
    // Without that key the same object stays in the slot, so handles taken earlier still point to
    // the current record.
    EXPECT_EQ(WarDataSet::warPlayer, before) << "no war_player inside";

    const auto view = Bean::makeBean<WarResultView>(
        json{{"point", 25}, {"cur_grade", 4}, {"war_player", {{"force_point", 70}, {"view_last_war", 8}}}});
    EXPECT_EQ(view->point, 25);
    EXPECT_EQ(view->cur_grade, 4);
    ASSERT_TRUE(WarDataSet::warPlayer);
    // The slot receives a new object and the old one is not updated in place. Code that held the
    // former handle keeps seeing force_point 10 and has to fetch the slot again.
    EXPECT_NE(WarDataSet::warPlayer, before);
    EXPECT_EQ(WarDataSet::warPlayer->force_point, 70);
    EXPECT_EQ(WarDataSet::warPlayer->view_last_war, 8);
}

// With the first argument true, both getters give none until both sides are held, so a half-filled
// war is never shown. With false the second argument is ignored and each side is returned as it
// stands, even if the other is missing.
TEST_F(WarDataSetTest, TheSidesOfAWatchedWarNeedBothRecords) {
    WarDataSet::setGuildWar(platform::json::Value(json{{"guild_war", {{"guild_id", 1}, {"name", "Own"}}}}));
    ASSERT_TRUE(WarDataSet::curGuildwar);
    ASSERT_TRUE(WarDataSet::allyGuildwar);
    // One reply fills two slots with separate objects. The ally slot can later be pointed at a
    // watched guild while the player's own guild stays put.
    EXPECT_NE(WarDataSet::curGuildwar, WarDataSet::allyGuildwar) << "two records of one object";
    EXPECT_EQ(WarDataSet::allyGuildwar->name, "Own");
    const auto ally = WarDataSet::allyGuildwar;
    for (int isAlly : {1, 2}) {
        EXPECT_FALSE(WarDataSet::getAllyGuildwar(true, isAlly)) << "only the ally side";
        EXPECT_FALSE(WarDataSet::getEnemyGuildwar(true, isAlly));
        EXPECT_EQ(WarDataSet::getAllyGuildwar(false, isAlly), ally);
        EXPECT_EQ(WarDataSet::getEnemyGuildwar(false, isAlly), nullptr);
    }
    WarDataSet::setOppoGuildWar(platform::json::Value(json{{"oppo_guild_war", {{"guild_id", 2}}}}));
    const auto oppo = WarDataSet::oppoGuildWar;
    ASSERT_TRUE(oppo);
    EXPECT_EQ(WarDataSet::getAllyGuildwar(true, 1), ally);
    EXPECT_EQ(WarDataSet::getEnemyGuildwar(true, 1), oppo);
    // For a watched war, isAlly 2 swaps the sides: the opponent's record is given as the ally and
    // the ally's as the enemy.
    EXPECT_EQ(WarDataSet::getAllyGuildwar(true, 2), oppo);
    EXPECT_EQ(WarDataSet::getEnemyGuildwar(true, 2), ally);
    // The same isAlly 2 with a false first argument changes nothing.
    EXPECT_EQ(WarDataSet::getAllyGuildwar(false, 2), ally);
    EXPECT_EQ(WarDataSet::getEnemyGuildwar(false, 2), oppo);

    // Watching replaces both sides and leaves the own guild's record.
    const auto own = WarDataSet::curGuildwar;
    // Here each record is nested under its side, "guild1" or "guild2", unlike the flat "guild_war"
    // and "oppo_guild_war" keys used above.
    const json watched = {{"guild1", {{"guild_war", {{"guild_id", 40}}}}},
                          {"guild2", {{"guild_war", {{"guild_id", 41}}}}}};
    WarDataSet::setAllyGuildWar(platform::json::Value(watched));
    WarDataSet::setEnemyGuildWar(platform::json::Value(watched));
    EXPECT_EQ(WarDataSet::allyGuildwar->guild_id, 40);
    EXPECT_EQ(WarDataSet::oppoGuildWar->guild_id, 41);
    EXPECT_EQ(WarDataSet::curGuildwar, own);
    // A side without its record changes nothing.
    WarDataSet::setAllyGuildWar(platform::json::Value(json{{"guild1", json::object()}}));
    // A "guild_war" at the top level is not taken for the enemy's side, because the record is
    // looked for under "guild2". Guild 41 stays.
    WarDataSet::setEnemyGuildWar(platform::json::Value(json{{"guild_war", {{"guild_id", 9}}}}));
    EXPECT_EQ(WarDataSet::allyGuildwar->guild_id, 40);
    EXPECT_EQ(WarDataSet::oppoGuildWar->guild_id, 41);
}

// A reply without the list clears the rows but keeps the list object, so every holder of the
// handle sees the change. A league that never had a list doesn't get one this way.
TEST_F(WarDataSetTest, ARankingReplyWithoutItsListEmptiesTheLeagueInPlace) {
    const auto reply = [](std::initializer_list<int> ranks) {
        json list = json::array();
        for (int r : ranks) list.push_back({{"rank", r}, {"name", "g" + std::to_string(r)}});
        return json{{"war_rank_list", list}};
    };
    WarDataSet::setWarRankList(2, platform::json::Value(reply({1, 2, 3})));
    // This handle is taken before the second reply and is later used to tell clearing in place
    // from swapping in a new list.
    const auto held = WarDataSet::getWarRankList(2);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->size(), 3u);

    WarDataSet::setWarRankList(2, platform::json::Value(json::object()));
    ASSERT_TRUE(WarDataSet::getWarRankList(2)) << "an empty list, not none";
    EXPECT_TRUE(WarDataSet::getWarRankList(2)->empty());
    EXPECT_TRUE(held->empty()) << "emptied in place";

    WarDataSet::setWarRankList(3, platform::json::Value(json::object()));
    EXPECT_FALSE(WarDataSet::getWarRankList(3)) << "a league never listed stays without one";

    WarDataSet::setWarRankList(2, platform::json::Value(reply({4})));
    // Size 1 shows that a new list replaces the rows of its league and doesn't add to them.
    ASSERT_EQ(WarDataSet::getWarRankList(2)->size(), 1u);
    EXPECT_EQ((*WarDataSet::getWarRankList(2))[0]->name, "g4");
    // Leagues are held apart: filling league 2 leaves league 1 without a list.
    EXPECT_FALSE(WarDataSet::getWarRankList(1));
}

// Three rules live side by side for a missing key. The war info, the player and the own rank keep
// what they hold, the research ranking becomes none, and the two join flags fall back to false.
TEST_F(WarDataSetTest, SettersKeepOrClearTheirSlotAsTheirKeyIsAbsent) {
    const json full = {
        {"war_info_response", {{"war_available", true}, {"none_atk", 30}, {"season_date", "d"}}},
        {"war_player", {{"join_battle", 2}}},
        {"is_join", true},
        {"is_auto_join", true},
        {"research_rank_list", {{{"rank", 1}, {"player_name", "a"}, {"use_exp", 40}}}},
        {"war_rank", {{"rank", 6}, {"grade", 3}, {"ladder", 5000000000LL}}}};
    const platform::json::Value v(full);
    WarDataSet::setWarInfo(v);
    WarDataSet::setWarPlayer(v);
    WarDataSet::setJoin(v);
    WarDataSet::setResearchRankList(v);
    WarDataSet::setMyRank(v);
    ASSERT_TRUE(WarDataSet::warInfo);
    EXPECT_TRUE(WarDataSet::warInfo->war_available);
    EXPECT_EQ(WarDataSet::warInfo->none_atk, 30);
    EXPECT_EQ(WarDataSet::warInfo->season_date, "d");
    EXPECT_EQ(WarDataSet::warPlayer->join_battle, 2);
    EXPECT_TRUE(WarDataSet::isJoin);
    EXPECT_TRUE(WarDataSet::isAutoJoin);
    ASSERT_TRUE(WarDataSet::researchRankList);
    EXPECT_EQ((*WarDataSet::researchRankList)[0]->use_exp, 40);
    // 5000000000 is beyond the largest 32-bit signed value, 2147483647, so the ladder has to be
    // read and held in 64 bits all the way.
    EXPECT_EQ(WarDataSet::getMyWarRank()->ladder, 5000000000LL);

    // These handles are compared after the empty reply, to show that the slots still hold the same
    // objects and not rebuilt ones.
    const auto info = WarDataSet::warInfo;
    const auto player = WarDataSet::warPlayer;
    const auto rank = WarDataSet::myRank;
    const json emptyObject = json::object();
    const platform::json::Value empty(emptyObject);
    WarDataSet::setWarInfo(empty);
    WarDataSet::setWarPlayer(empty);
    WarDataSet::setJoin(empty);
    WarDataSet::setResearchRankList(empty);
    WarDataSet::setMyRank(empty);
    EXPECT_EQ(WarDataSet::warInfo, info);
    EXPECT_EQ(WarDataSet::warPlayer, player);
    EXPECT_EQ(WarDataSet::myRank, rank);
    EXPECT_FALSE(WarDataSet::isJoin) << "always assigned";
    EXPECT_FALSE(WarDataSet::isAutoJoin);
    EXPECT_FALSE(WarDataSet::researchRankList);
}

// Runs against the server's own tables, so an edit there that breaks what the war code relies on
// is caught here: a gap in grades or research levels, or a grade without a reward.
TEST_F(WarDataSetTest, TheServerTablesHoldTenGradesFourLeaguesResearchesAndRewardsByRank) {
    const json tables = warServerFile("model/tables/guild.json");
    ASSERT_TRUE(tables.is_object());
    // The whole guild set goes through the guild loader, and the war tables are filled along the
    // way.
    ASSERT_TRUE(GuildDataSet::initModel(platform::json::Value(tables)));
    ASSERT_EQ(WarDataSet::guildwarRankDict.size(), 10u);
    // A set drops the repeats, so the ten rows come down to the distinct leagues. This proves that
    // each of the four is used and that no fifth appears.
    std::set<int> leagues;
    for (const auto& [grade, row] : WarDataSet::guildwarRankDict) leagues.insert(row->league);
    EXPECT_EQ(leagues, (std::set<int>{1, 2, 3, 4}));
    for (int type = 1; type <= 4; ++type) {
        // Four types with levels 0 to 5 make 24 research rows that must exist. Level 5 ends its
        // type: its next_exp is -1 and no level 6 follows.
        for (int level = 0; level <= 5; ++level)
            EXPECT_TRUE(WarDataSet::getRearchModelOne(type, level)) << type << level;
        EXPECT_EQ(WarDataSet::getRearchModelOne(type, 5)->next_exp, -1) << type;
        EXPECT_FALSE(WarDataSet::getRearchModelOne(type, 6)) << type;
    }
    const auto first = WarDataSet::getSeasonRewardModel(1, 1),
               second = WarDataSet::getSeasonRewardModel(1, 2);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first->id, second->id);
    // Just the order of the two rewards is checked, not their sizes, so the amounts can be
    // rebalanced as long as rank 1 earns more than rank 2.
    EXPECT_GT(first->reward1Count, second->reward1Count);
    // Rank 1 is merely a filler for these grades, since the look-up ignores the rank from grade 2
    // on. What counts is that each has at least one row.
    for (int grade = 2; grade <= 10; ++grade)
        EXPECT_TRUE(WarDataSet::getSeasonRewardModel(grade, 1)) << grade;
}

}  // namespace
}  // namespace game

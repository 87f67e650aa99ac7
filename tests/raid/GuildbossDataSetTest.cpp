// The guild raid records' own readings, the table set, the floor look-up, the two orders, the reply
// setters with their absent keys, and the raid party's type lists and fighting guardians.
#include "raid/GuildbossDataSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/time/TimeControl.h"
#include "guardians/data/GuardianDataSet.h"
#include "guild/GuildDataSet.h"
#include "platform/Clock.h"
#include "platform/LogSink.h"
#include "player/PlayerDataSet.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;

// Parsing runs with exceptions off, so a missing or malformed file comes back as a discarded json
// value instead of throwing. The failure then shows where a caller uses the value, not here.
json guildbossServerData(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// Builds a record from inline JSON through Bean::makeBean, so the tests check what the parsing
// leaves in the fields and not values set by hand.
template <class T>
std::shared_ptr<T> record(const json& j) {
    return Bean::makeBean<T>(j);
}

// Reduces guardians to their type names in alphabetical order, so the party tests compare who is
// in a list and do not depend on the order the data set returns them in.
Names sortedTypes(const std::vector<std::shared_ptr<Guardian>>& list) {
    Names out;
    for (const auto& g : list) out.push_back(g->guardian_type);
    std::sort(out.begin(), out.end());
    return out;
}

// Takes its argument by value on purpose: the callers pass the data set's own static lists, and
// sorting those in place would change the state under test.
Names sorted(Names list) {
    std::sort(list.begin(), list.end());
    return list;
}

TEST(GuildbossRecords, OwnReadings) {
    using S = GuildbossSeasonState;
    // The state name is matched without regard to case. An unknown word, a digit string such as
    // "1" and an absent key all fall back to not_started, so a number is not read as an enum
    // value.
    const struct {
        const char* name;
        json season;
        S state;
    } seasons[] = {
        {"capitals", {{"state_str", "RUNNING"}}, S::running},
        {"lower case", {{"state_str", "calculating"}}, S::calculating},
        {"no such state", {{"state_str", "paused"}}, S::not_started},
        {"a number", {{"state_str", "1"}}, S::not_started},
        {"missing", json::object(), S::not_started},
    };
    for (const auto& c : seasons) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(record<GuildbossSeason>(c.season)->state, c.state);
    }

    using L = ZUtil::EntryLimitType;
    // Each floor row carries its lists as text. The splash range is the second comma part, so
    // "1,2.5" gives 2.5 and "1" alone gives 0. The passive ids skip what is not an integer, so
    // "3,x,7" gives 3 and 7.
    const struct {
        const char* name;
        json floor;
        float splash;
        std::vector<int> passives;
        // The ban group maps 1 to patch, 2 to publi and 3 to cheat; other values, and text that is
        // no integer, map to none.
        L ban;
        // The number is kept apart from the mapped type: group "4" bans nothing, yet
        // banGroupNumber() still returns 4. Text such as "Publi" gives 0.
        int banNumber;
        // An absent or non-numeric reward box is no value at all, which keeps it distinct from a
        // box with id 0.
        std::optional<int> box;
    } floors[] = {
        {"two parts", {{"is_splash_attack", "1,2.5"}, {"boss_passive", "3,x,7"}, {"ban_group", "2"}, {"reward_box", "4"}},
         2.5f, {3, 7}, L::publi, 2, 4},
        {"one part", {{"is_splash_attack", "1"}, {"boss_passive", ""}, {"ban_group", "0"}, {"reward_box", "box"}}, 0,
         {}, L::none, 0, std::nullopt},
        {"nothing", json::object(), 0, {}, L::none, 0, std::nullopt},
        {"group four", {{"ban_group", "4"}, {"boss_passive", "5"}}, 0, {5}, L::none, 4, std::nullopt},
        {"group one", {{"ban_group", "1"}}, 0, {}, L::patch, 1, std::nullopt},
        {"group three", {{"ban_group", "3"}}, 0, {}, L::cheat, 3, std::nullopt},
        {"no integer", {{"ban_group", "Publi"}}, 0, {}, L::none, 0, std::nullopt},
    };
    for (const auto& c : floors) {
        SCOPED_TRACE(c.name);
        const auto row = record<GuildbossFloorModel>(c.floor);
        EXPECT_FLOAT_EQ(row->splash_range, c.splash);
        EXPECT_EQ(row->boss_passive_id_list, c.passives);
        // The ban list holds exactly one entry even when nothing is banned; that entry is then
        // none, so an empty list is not the sign of a floor without a ban.
        EXPECT_EQ(row->banGroup, std::vector<L>{c.ban});
        EXPECT_EQ(row->banGroupNumber(), c.banNumber);
        EXPECT_EQ(row->rewardBoxId(), c.box);
    }

    // Only types 1 to 5 have a name. The values on both sides of that range, 0 and 6, give no
    // value and not an empty string.
    const std::pair<int, std::optional<std::string>> names[] = {
        {1, "IgnoreDamage"}, {2, "IgnoreDecResistance"}, {3, "RangeDamageReduce"},
        {4, "DecSkillChance"}, {5, "Poison"},          {6, std::nullopt}, {0, std::nullopt}};
    for (const auto& [type, name] : names) {
        GuildbossBossPassiveModel p;
        p.type = type;
        EXPECT_EQ(p.getTypeStr(), name) << type;
    }

    // The flat type and count of the row also end up in its nested reward, which is what these two
    // checks read. Without a type the name is an empty string.
    auto reward = record<GuildbossRandomRewardModel>({{"id", 2}, {"type", "cash"}, {"count", 50}});
    EXPECT_EQ(reward->reward.reward_type, Reward::Type::cash);
    EXPECT_EQ(reward->reward.count, 50);
    EXPECT_EQ(record<GuildbossRandomRewardModel>({{"id", 2}, {"count", 5}})->getName(), "");

    // This view keeps both ranks as text: a JSON number 12 becomes "12", a string stays as it is,
    // and an absent key becomes "".
    EXPECT_EQ(record<RaidRankView>({{"rank", 4}, {"percent_rank", 12}})->percent_rank, "12");
    EXPECT_EQ(record<RaidRankView>({{"rank", "4"}})->rank, "4");
    EXPECT_EQ(record<RaidRankView>({{"rank", "4"}})->percent_rank, "");
}

// A battle counts as running while a player is set and fewer than battle_expire_sec seconds have
// passed since its start. With 60 seconds, a start 59 seconds ago is still a battle and one 60
// seconds ago is not.
TEST(GuildbossRecords, IsBattleWhileTheStartedBattleHasNotExpired) {
    constexpr int64_t kNow = 1'800'000'000;
    // The clock is frozen and the server time set to the same instant, so the one-second margins
    // in the cases cannot shift while the test runs.
    platform::Clock::setFixed(static_cast<double>(kNow));
    TimeControl::setServerTime(kNow);
    auto constants = std::make_shared<GuildbossConstModel>();
    constants->battle_expire_sec = 60;
    const struct {
        const char* name;
        int player;
        int64_t startedAgo;
        bool constantsHeld;
        bool battle;
    } cases[] = {
        {"no player", 0, 10, true, false},       {"just started", 1, 0, true, true},
        {"one second left", 1, 59, true, true},  {"expired", 1, 60, true, false},
        {"long over", 2, 600, true, false},      {"no constants row", 1, 10, false, false},
        {"no player, start ahead", 0, -30, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The constants are static, so each case sets or clears them itself. Without the row there
        // is no expiry length to measure against, and isBattle() answers false.
        GuildbossDataSet::guildboss_const_model = c.constantsHeld ? constants : nullptr;
        GuildbossMain boss;
        boss.battle_player = c.player;
        // A negative startedAgo puts the start in the future: -30 gives kNow + 30. The battle has
        // then not expired, and only the missing player makes the answer false.
        boss.battle_start_at = kNow - c.startedAgo;
        EXPECT_EQ(boss.isBattle(), c.battle);
    }
}

TEST(GuildbossTables, TheSampleSetFillsEveryTableAndFloorsFollowTheLastRowRule) {
    // The tables are static and outlive a test, so the sample set is loaded here and not assumed
    // from an earlier test. The assert stops the test before the pointers below are followed.
    ASSERT_TRUE(GuildbossDataSet::initModel(guildbossServerData("model/tables/guildboss.json")));
    ASSERT_TRUE(GuildbossDataSet::guildboss_const_model);
    EXPECT_EQ(GuildbossDataSet::guildboss_const_model->battle_sec, 20);
    EXPECT_EQ(GuildbossDataSet::guildboss_const_model->reward_min_count, 5);
    ASSERT_TRUE(GuildbossDataSet::guildboss_battle_model);
    EXPECT_EQ(GuildbossDataSet::guildboss_battle_model->min_level_powered, 10);
    // There are 49 rows while the highest floor is 50, because floor 20 has no row. The row count
    // therefore cannot stand in for the last floor number.
    EXPECT_EQ(GuildbossDataSet::guildboss_floor_model_dict.size(), 49u);
    EXPECT_EQ(GuildbossDataSet::maxBattleModelFloor, 50);
    EXPECT_EQ(GuildbossDataSet::guildboss_boss_passive_model_dict.size(), 6u);
    ASSERT_TRUE(GuildbossDataSet::getGuildbossRandomRewardModelList(2));
    EXPECT_EQ(GuildbossDataSet::getGuildbossRandomRewardModelList(2)->size(), 3u);
    EXPECT_EQ(GuildbossDataSet::getGuildbossRandomRewardModelList(2)->at(1)->type, "honor_coin");
    // An unknown box id gives a null pointer, not an empty list, so a caller must check before
    // reading the size.
    EXPECT_EQ(GuildbossDataSet::getGuildbossRandomRewardModelList(9), nullptr);
    EXPECT_EQ(GuildbossDataSet::getGuildbossSeasonRewardModelList().size(), 7u);
    EXPECT_EQ(GuildbossDataSet::getSeasonRewardModel(5)->type, 2);
    EXPECT_EQ(GuildbossDataSet::getSeasonRewardModel(8), nullptr);
    // Row 6 exists in the table, but its type has no name. A found row does not promise a type
    // string.
    EXPECT_EQ(GuildbossDataSet::getBossPassiveModel(6)->getTypeStr(), std::nullopt);

    const auto row3 = GuildbossDataSet::getCurFloorModel(3);
    ASSERT_TRUE(row3);
    EXPECT_EQ(row3->boss_passive_id_list, (std::vector<int>{3, 4}));
    EXPECT_EQ(row3->max_hp, 60000);

    // Pairs of the floor asked for and the floor of the row returned, with 0 for no row. Above the
    // last floor the last row answers, so 73 reads row 50. The gap at 20, zero and negative floors
    // give null; a gap is not filled from a neighbouring row.
    const std::pair<int, int> lookups[] = {{50, 50}, {73, 50}, {1, 1}, {19, 19}, {21, 21}, {20, 0}, {0, 0}, {-4, 0}};
    for (const auto& [floor, row] : lookups) {
        const auto r = GuildbossDataSet::getCurFloorModel(floor);
        EXPECT_EQ(r ? r->floor : 0, row) << floor;
    }
}

TEST(GuildbossTables, RepeatedKeysKeepTheFirstRowAndALoadReplacesEveryTable) {
    // The full sample is loaded first so that every table has content to lose when the smaller set
    // replaces it.
    ASSERT_TRUE(GuildbossDataSet::initModel(guildbossServerData("model/tables/guildboss.json")));
    const json set = {{"guildboss_model_set",
                       {{"guildboss_floor_model_list",
                         {{{"floor", 2}, {"id", 1}}, {{"floor", 2}, {"id", 2}}, {{"floor", 5}, {"id", 3}}}},
                        {"guildboss_season_reward_model_list",
                         {{{"group", 3}, {"reward_dia", "a"}}, {{"group", 1}}, {{"group", 3}, {"reward_dia", "b"}}}},
                        {"guildboss_boss_passive_model_list", {{{"id", 4}, {"type", 1}}, {{"id", 4}, {"type", 2}}}},
                        {"guildboss_random_reward_model_list",
                         {{{"id", 7}, {"type", "gold"}, {"count", 1}}, {{"id", 7}, {"type", "flask"}, {"count", 2}}}}}}};
    // The capture has to exist before the load, since the repeated-key lines checked below are
    // written during initModel.
    platform::LogCapture log;
    ASSERT_TRUE(GuildbossDataSet::initModel(set));
    // Of the two rows for floor 2 the first is kept, so the id is 1.
    EXPECT_EQ(GuildbossDataSet::getCurFloorModel(2)->id, 1);
    EXPECT_EQ(GuildbossDataSet::maxBattleModelFloor, 5);
    // Floor 9 lies above the new highest floor, 5, and reads that floor's row with id 3. Floor 3
    // lies between the rows 2 and 5 and gives null.
    EXPECT_EQ(GuildbossDataSet::getCurFloorModel(9)->id, 3);
    EXPECT_EQ(GuildbossDataSet::getCurFloorModel(3), nullptr);
    EXPECT_EQ(GuildbossDataSet::getSeasonRewardModel(3)->reward_dia, "a");
    const auto rewards = GuildbossDataSet::getGuildbossSeasonRewardModelList();
    ASSERT_EQ(rewards.size(), 2u);
    // The reward list follows the order of the rows in the table and is not sorted by group: 3
    // comes before 1, and the second row of group 3 is dropped.
    EXPECT_EQ(rewards[0]->group, 3) << "table order";
    EXPECT_EQ(rewards[1]->group, 1);
    EXPECT_EQ(GuildbossDataSet::getBossPassiveModel(4)->type, 1);
    ASSERT_TRUE(GuildbossDataSet::getGuildbossRandomRewardModelList(7));
    // Random rewards are the exception to the first-row rule: rows with the same id belong to one
    // box, so both are kept.
    EXPECT_EQ(GuildbossDataSet::getGuildbossRandomRewardModelList(7)->size(), 2u);
    EXPECT_EQ(GuildbossDataSet::getGuildbossRandomRewardModelList(1), nullptr) << "the sample's boxes are gone";
    // The set has no constants, and the load cleared those of the sample. A table absent from a
    // valid set is emptied and does not keep its old content.
    EXPECT_EQ(GuildbossDataSet::guildboss_const_model, nullptr);
    EXPECT_TRUE(log.contains("guildboss_floor_model_list\trepeats key\t2"));
    EXPECT_TRUE(log.contains("guildboss_season_reward_model_list\trepeats key\t3"));
    EXPECT_TRUE(log.contains("guildboss_boss_passive_model_list\trepeats key\t4"));

    // Two kinds of empty input differ. Without the guildboss_model_set object the load returns
    // false and leaves the tables alone; with the object present but empty, the tables are
    // replaced by empty ones.
    EXPECT_FALSE(GuildbossDataSet::initModel(json{{"other", 1}}));
    EXPECT_EQ(GuildbossDataSet::getCurFloorModel(2)->id, 1) << "a set without its object changes nothing";
    GuildbossDataSet::initModel(json{{"guildboss_model_set", json::object()}});
    EXPECT_EQ(GuildbossDataSet::getCurFloorModel(2), nullptr) << "an empty floor table gives none";
}

// The rank of 99 matches no expected result, so a test fails if a rank is taken from the reply and
// not worked out from the sorted position.
json battle(int player, int64_t damage, int64_t at) {
    return {{"player_id", player}, {"player_name", "p" + std::to_string(player)}, {"damage", damage},
            {"damage_change_at", at}, {"rank", 99}};
}

// Lists the held battles as player id and rank, in list order. A list that was never set reads as
// empty here, so tests that must tell null from empty check the pointer themselves.
std::vector<std::pair<int, int>> battleRanks() {
    std::vector<std::pair<int, int>> out;
    if (GuildbossDataSet::guildbossBattleList)
        for (const auto& b : *GuildbossDataSet::guildbossBattleList) out.emplace_back(b->player_id, b->rank);
    return out;
}

TEST(GuildbossReplies, BattlesAndMembersAreSortedAndRankedAndOneBattleIsMerged) {
    GuildbossDataSet::setGuildbossBattleList(
        json{{"guildboss_battle_list", {battle(1, 500, 30), battle(2, 900, 50), battle(3, 500, 10), battle(4, 20, 1)}}});
    // Higher damage comes first, and equal damage goes to whoever reached it earlier. Players 1
    // and 3 both have 500, but 3 got there at 10 and 1 at 30, so 3 is second and 1 third.
    EXPECT_EQ(battleRanks(), (std::vector<std::pair<int, int>>{{2, 1}, {3, 2}, {1, 3}, {4, 4}}));

    using Ranks = std::vector<std::pair<int, int>>;
    // A merge replaces the row with the same player id or adds a new one, then sorts and ranks the
    // whole list again. Raising player 1 from 500 to 1000 moves it past player 2's 900, so both
    // ranks change.
    const struct {
        const char* name;
        json before;  // the held list, null for none
        json one;
        Ranks after;
    } merges[] = {
        {"a member's row is replaced", json::array({battle(1, 500, 30), battle(2, 900, 50)}), battle(1, 1000, 60),
         {{1, 1}, {2, 2}}},
        {"a new member is added", json::array({battle(1, 500, 30), battle(2, 900, 50)}), battle(3, 700, 60),
         {{2, 1}, {3, 2}, {1, 3}}},
        {"no list", nullptr, battle(5, 10, 1), {{5, 1}}},
        {"an empty list", json::array(), battle(5, 10, 1), {{5, 1}}},
    };
    for (const auto& c : merges) {
        SCOPED_TRACE(c.name);
        // The list is static and stays until it is replaced, so it is dropped before each case.
        // Otherwise the "no list" case would merge into the rows of the case before it.
        GuildbossDataSet::guildbossBattleList.reset();
        if (!c.before.is_null()) GuildbossDataSet::setGuildbossBattleList(json{{"guildboss_battle_list", c.before}});
        GuildbossDataSet::setGuildbossBattleOne(json{{"guildboss_battle", c.one}});
        EXPECT_EQ(battleRanks(), c.after);
    }
    // Two rows of one member: the last goes.
    GuildbossDataSet::setGuildbossBattleList(
        json{{"guildboss_battle_list", {battle(1, 900, 1), battle(2, 500, 1), battle(1, 100, 1)}}});
    // The held rows are sorted as 900, 500 and 100. The merge takes out player 1's last row, the
    // 100, and puts in 300, so the size stays 3 and the 900 row is untouched.
    GuildbossDataSet::setGuildbossBattleOne(json{{"guildboss_battle", battle(1, 300, 2)}});
    ASSERT_EQ(GuildbossDataSet::guildbossBattleList->size(), 3u);
    EXPECT_EQ(GuildbossDataSet::guildbossBattleList->at(0)->damage, 900);
    EXPECT_EQ(GuildbossDataSet::guildbossBattleList->at(2)->damage, 300);
    // A reply without the guildboss_battle key leaves the list as it is.
    GuildbossDataSet::setGuildbossBattleOne(json{{"other", 1}});
    EXPECT_EQ(GuildbossDataSet::guildbossBattleList->size(), 3u);

    // Members sort by total damage, and equal totals go to the lower player id: 4 and 9 both have
    // 50, so 4 is second and 9 third. The ranks 1 and 7 sent in the reply are overwritten.
    GuildbossDataSet::updatePlayerGuildbossList(json{{"player_guildboss_list",
                                                      {{{"player_id", 9}, {"total_damage", 50}, {"rank", 1}},
                                                       {{"player_id", 4}, {"total_damage", 50}, {"rank", 7}},
                                                       {{"player_id", 2}, {"total_damage", 10}},
                                                       {{"player_id", 7}, {"total_damage", 80}}}}});
    Ranks members;
    for (const auto& p : *GuildbossDataSet::playerGuildbossList) members.emplace_back(p->player_id, p->rank);
    EXPECT_EQ(members, (Ranks{{7, 1}, {4, 2}, {9, 3}, {2, 4}}));
}

TEST(GuildbossReplies, TheBattlesStopAtTheMembersTheGuildHoldsAndLogTheRest) {
    using Ranks = std::vector<std::pair<int, int>>;
    // In sorted order these are players 2 (900), 5 (700), 3 (500 at 10), 1 (500 at 30) and 4 (20).
    // The cut is made after sorting, so the weakest are left out and not the last to arrive.
    const json five = {battle(1, 500, 30), battle(2, 900, 50), battle(3, 500, 10), battle(4, 20, 1),
                       battle(5, 700, 2)};
    auto levelRow = [](int members) {
        auto row = std::make_shared<GuildLevelModel>();
        row->max_member = members;
        return std::shared_ptr<const GuildLevelModel>(row);
    };
    // The held guild's max_member sets the limit and wins over the level rows: 3 is used although
    // a row allows 4. Without a guild the largest row counts. A guild of 0 is a real limit that
    // keeps nobody, while having neither source means no limit.
    const struct {
        const char* name;
        int guildMembers;         // the held guild's max_member, -1 for no guild
        std::vector<int> levels;  // max_member of each guild level row
        Ranks kept;
        const char* logged;  // the count left out, null for no line
    } cases[] = {
        {"the held guild's members", 3, {2, 4}, {{2, 1}, {5, 2}, {3, 3}}, "2"},
        {"no guild: the level rows' largest", -1, {2, 4}, {{2, 1}, {5, 2}, {3, 3}, {1, 4}}, "1"},
        {"a guild of none", 0, {}, {}, "5"},
        {"a list within the guild", 5, {}, {{2, 1}, {5, 2}, {3, 3}, {1, 4}, {4, 5}}, nullptr},
        {"neither: the list as it came", -1, {}, {{2, 1}, {5, 2}, {3, 3}, {1, 4}, {4, 5}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The guild and the level rows are static, so both are cleared before a case fills in its
        // own. A guild left from the case before would override the level rows.
        GuildDataSet::curGuild = nullptr;
        if (c.guildMembers >= 0) {
            GuildDataSet::curGuild = std::make_shared<Guild>();
            GuildDataSet::curGuild->max_member = c.guildMembers;
        }
        GuildDataSet::guildLevelModelList.clear();
        for (int m : c.levels) GuildDataSet::guildLevelModelList.push_back(levelRow(m));
        // A fresh capture for each case, so a line logged by an earlier case cannot satisfy the
        // check for this one.
        platform::LogCapture log;
        GuildbossDataSet::setGuildbossBattleList(json{{"guildboss_battle_list", five}});
        EXPECT_EQ(battleRanks(), c.kept);
        EXPECT_EQ(log.contains("members left out"), c.logged != nullptr);
        if (c.logged) {
            EXPECT_TRUE(log.contains(std::string("left out:\t") + c.logged));
        }
    }

    // A merged battle into a full list of three: a stronger newcomer pushes the last one out, a weaker
    // one stays out.
    GuildDataSet::curGuild = std::make_shared<Guild>();
    // With a limit of 3, player 6's 600 sorts in between 900 and 500, and player 3's 400 falls off
    // as fourth. Player 7's 10 sorts fourth itself and is cut at once, so the list does not
    // change.
    GuildDataSet::curGuild->max_member = 3;
    GuildbossDataSet::setGuildbossBattleList(
        json{{"guildboss_battle_list", {battle(1, 500, 30), battle(2, 900, 50), battle(3, 400, 10)}}});
    GuildbossDataSet::setGuildbossBattleOne(json{{"guildboss_battle", battle(6, 600, 60)}});
    EXPECT_EQ(battleRanks(), (Ranks{{2, 1}, {6, 2}, {1, 3}}));
    GuildbossDataSet::setGuildbossBattleOne(json{{"guildboss_battle", battle(7, 10, 60)}});
    EXPECT_EQ(battleRanks(), (Ranks{{2, 1}, {6, 2}, {1, 3}}));
}

TEST(GuildbossReplies, AbsentKeysKeepWhatIsHeldButTheFloorFlagAndTheDailyReward) {
    const json full = {
        {"guildboss_season", {{"id", 3}, {"state_str", "running"}}},
        {"guildboss_main", {{"floor", 12}, {"cur_hp", 400}}},
        {"player_guildboss", {{"ticket", 2}, {"current_party", 1}}},
        {"prev_player_guildboss", {{"count", 6}, {"is_rewarded", true}}},
        {"guildboss_battle_list", json::array({battle(1, 5, 1)})},
        {"is_rewarded", true},
        {"daily_reward",
         {{{"reward_type", "cash"}, {"count", 30}, {"piece_id", 0}}, {{"reward_type", "gold"}, {"count", 100}, {"piece_id", 0}}}},
        {"guildboss_season_reward", {{"rank", 3}, {"group", 2}}},
        {"guildboss_rank_list", {{{"rank", 1}, {"guild_name", "A"}}, {{"rank", 2}, {"guild_name", "B"}}}},
        {"guildboss_rank", {{"rank", -1}, {"percent_rank", 15}}},
    };
    // Hands one reply to ten setters, each picking out its own key. The test can so send a full
    // reply and then one with none of the keys, and see setter by setter what survives.
    auto setAll = [](const json& j) {
        GuildbossDataSet::setGuildbossSeason(j);
        GuildbossDataSet::setGuildbossMain(j);
        GuildbossDataSet::setPlayerGuildBoss(j);
        GuildbossDataSet::setPrevPlayerGuildBoss(j);
        GuildbossDataSet::setGuildbossBattleList(j);
        GuildbossDataSet::setFloorRewarded(j);
        GuildbossDataSet::setDailyRewardList(j);
        GuildbossDataSet::setGuildbossSeasonReward(j);
        GuildbossDataSet::updateCurRankList(j);
        GuildbossDataSet::updateCurRank(j);
    };
    setAll(full);
    ASSERT_TRUE(GuildbossDataSet::getDailyRewardList());
    EXPECT_EQ(GuildbossDataSet::getDailyRewardList()->size(), 2u);
    EXPECT_EQ(GuildbossDataSet::getDailyRewardList()->at(1).reward_type, Reward::Type::gold);
    EXPECT_TRUE(GuildbossDataSet::getFloorRewarded());
    EXPECT_EQ(GuildbossDataSet::getCurRankList()->at(1)->guild_name, "B");
    EXPECT_EQ(GuildbossDataSet::getCurRank()->percent_rank, 15);

    // None of the known keys is present, so the held values below must come from the full reply
    // before it.
    setAll(json{{"unrelated", 1}});
    EXPECT_EQ(GuildbossDataSet::getCurSeason()->id, 3);
    EXPECT_EQ(GuildbossDataSet::getCurSeason()->state, GuildbossSeasonState::running);
    EXPECT_EQ(GuildbossDataSet::getGuildbossMain()->floor, 12);
    EXPECT_EQ(GuildbossDataSet::getPlayerGuildBoss()->ticket, 2);
    EXPECT_EQ(GuildbossDataSet::getPrevPlayerGuildBoss()->count, 6);
    EXPECT_EQ(GuildbossDataSet::getGuildbossBattleList()->size(), 1u);
    EXPECT_EQ(GuildbossDataSet::getGuildbossSeasonReward()->group, 2);
    EXPECT_EQ(GuildbossDataSet::getCurRankList()->size(), 2u);
    // A rank of -1 is held as sent; it is not turned into 0 or treated as absent.
    EXPECT_EQ(GuildbossDataSet::getCurRank()->rank, -1);
    EXPECT_FALSE(GuildbossDataSet::getFloorRewarded()) << "an absent flag clears";
    EXPECT_EQ(GuildbossDataSet::getDailyRewardList(), nullptr) << "an absent daily reward is forgotten";

    // A key that is present with an empty list does replace the held battles, unlike an absent
    // key. The result is an empty list and not a null pointer.
    GuildbossDataSet::setGuildbossBattleList(json{{"guildboss_battle_list", json::array()}});
    ASSERT_TRUE(GuildbossDataSet::getGuildbossBattleList());
    EXPECT_TRUE(GuildbossDataSet::getGuildbossBattleList()->empty());
    // The previous-season setters read the same keys as the current ones, guildboss_rank_list and
    // guildboss_rank, but store into holders of their own. Which season a reply belongs to is
    // decided by the setter called.
    GuildbossDataSet::updatePrevRankList(full);
    GuildbossDataSet::updatePrevRank(full);
    EXPECT_EQ(GuildbossDataSet::getPrevRankList()->size(), 2u);
    EXPECT_EQ(GuildbossDataSet::getPrevRank()->rank, -1);
}

// The sample player's guardians: raid party 1 holds Sasquatch (Patch), Fatality (Publi) and Mars (Cheat),
// raid party 2 Fatality, Goblet (Patch) and Pebble (Publi).
class GuildbossPartyTest : public testing::Test {
  protected:
    // Runs before every test of the fixture, so tables and guardian records changed by one test
    // are loaded again for the next. It does not fill the party and standby type lists; a test
    // does that with party() and then SetPartyMember(). A failed assert here also skips the test
    // body.
    void SetUp() override {
        const json login = guildbossServerData("auth/Login.json");
        ASSERT_TRUE(GuardianDataSet::initModel(guildbossServerData("model/tables/guardian.json")));
        ASSERT_TRUE(GuildbossDataSet::initModel(guildbossServerData("model/tables/guildboss.json")));
        const json& game = login["login_data"]["game_data"];
        PlayerDataSet::setPlayer(game["player"]);
        GuardianDataSet::setGuardianList(game["guardian_data"]["guardian_list"], false);
        owned = GuardianDataSet::getGuardianList().size();
    }

    // Replaces the player's own record with a fresh one that holds only the active party number.
    // The type lists keep their old content until SetPartyMember() is called.
    static void party(int p) {
        GuildbossDataSet::playerGuildBoss = std::make_shared<PlayerGuildboss>();
        GuildbossDataSet::playerGuildBoss->current_party = p;
    }

    // Number of guardians loaded for the sample player. It backs the standby counts: 15 owned less
    // 3 in the party leaves 12.
    size_t owned = 0;
};

TEST_F(GuildbossPartyTest, TheActivePartyAndTheFloorsBanGiveTheFightingGuardians) {
    // Floors of the sample set: 1 bans Publi (2), 2 bans Cheat (3), 3 bans Patch (1).
    const struct {
        const char* name;
        int party;  // 0: no own record
        int floor;
        Names partyTypes;
        // A party number other than 1 or 2 leaves the standby list empty as well; the guardians
        // are not all moved to standby.
        size_t standby;
        // The party members whose type the floor does not ban. Floor 80 reads the row of floor 50,
        // which bans Cheat, and party 2 has no Cheat, so all three fight. Floor 20 has no row, and
        // then nobody fights, although the party is full.
        Names fighting;
    } cases[] = {
        {"party 1, Publi banned", 1, 1, {"Fatality", "Mars", "Sasquatch"}, 12, {"Mars", "Sasquatch"}},
        {"party 1, Cheat banned", 1, 2, {"Fatality", "Mars", "Sasquatch"}, 12, {"Fatality", "Sasquatch"}},
        {"party 2, Patch banned", 2, 3, {"Fatality", "Goblet", "Pebble"}, 12, {"Fatality", "Pebble"}},
        {"party 2 above the last floor (50 bans Cheat)", 2, 80, {"Fatality", "Goblet", "Pebble"}, 12,
         {"Fatality", "Goblet", "Pebble"}},
        {"party 2 on the missing floor", 2, 20, {"Fatality", "Goblet", "Pebble"}, 12, {}},
        {"party 3", 3, 2, {}, 0, {}},
        {"party 0", 0, 2, {}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A record is made for every case, 0 included, so the party 0 row tests a held record
        // whose number fits neither party. Having no record at all is tested after the loop.
        party(c.party);
        GuildbossDataSet::SetPartyMember();
        EXPECT_EQ(sorted(GuildbossDataSet::partyTypeList), c.partyTypes);
        EXPECT_EQ(GuildbossDataSet::standbyTypeList.size(), c.standby);
        EXPECT_EQ(sortedTypes(GuildbossDataSet::partyList()), c.partyTypes);
        EXPECT_EQ(GuildbossDataSet::standbyList().size(), c.standby);
        EXPECT_EQ(sortedTypes(GuildbossDataSet::getCurRaidGuardianList(c.floor)), c.fighting);
    }
    EXPECT_EQ(owned, 15u);

    // Without an own record the lists stay and nobody fights.
    party(1);
    GuildbossDataSet::SetPartyMember();
    GuildbossDataSet::playerGuildBoss.reset();
    // The lists were filled for party 1 just before, so the three types still there show that a
    // call without a record returns without clearing them.
    GuildbossDataSet::SetPartyMember();
    EXPECT_EQ(GuildbossDataSet::partyTypeList.size(), 3u);
    EXPECT_TRUE(GuildbossDataSet::getCurRaidGuardianList(2).empty());
}

TEST_F(GuildbossPartyTest, AFloorBanningTheWholePartyLeavesNobodyToFight) {
    party(2);
    const json set = {{"guildboss_model_set",
                       {{"guildboss_floor_model_list", {{{"floor", 1}, {"ban_group", "2"}}}}}}};
    ASSERT_TRUE(GuildbossDataSet::initModel(set));
    // Goblet is Patch and would pass a ban on group 2, so its party flag is cleared to leave only
    // Publi members in party 2.
    for (const char* t : {"Goblet"}) GuardianDataSet::getGuardian(t)->guildboss_party_2 = false;
    // Confirms that two members are still in the party, so the empty result below comes from the
    // ban and not from an empty party.
    for (const char* t : {"Fatality", "Pebble"}) ASSERT_TRUE(GuardianDataSet::getGuardian(t)->guildboss_party_2);
    EXPECT_TRUE(GuildbossDataSet::getCurRaidGuardianList(1).empty()) << "both members are Publi";
}

TEST_F(GuildbossPartyTest, ADeployMovesTypesBetweenTheLists) {
    party(1);
    // The lists must be filled before the deploy, because AfterDeploy moves types between the
    // lists already held.
    GuildbossDataSet::SetPartyMember();
    // One change of each kind: Thorn enters, Mars leaves, and Sasquatch is sent again while
    // already in the party and must not be listed twice.
    const json changes = json::array({
        {{"player_id", 1001}, {"guardian_type", "Thorn"}, {"is_has_ally", true}, {"guildboss_party", true}},
        {{"player_id", 1001}, {"guardian_type", "Mars"}, {"is_has_ally", true}, {"guildboss_party", false}},
        {{"player_id", 1001}, {"guardian_type", "Sasquatch"}, {"is_has_ally", true}, {"guildboss_party", true}},
    });
    GuildbossDataSet::AfterDeploy(changes);
    EXPECT_EQ(sorted(GuildbossDataSet::partyTypeList), (Names{"Fatality", "Sasquatch", "Thorn"}));
    EXPECT_EQ(sortedTypes(GuildbossDataSet::partyList()), (Names{"Fatality", "Sasquatch", "Thorn"}));
    // Counting, and not just searching, also catches a type listed twice. Mars joins the standby
    // list once and Thorn leaves it, so its size goes from 12 to 13 and back to 12.
    EXPECT_EQ(std::count(GuildbossDataSet::standbyTypeList.begin(), GuildbossDataSet::standbyTypeList.end(), "Mars"),
              1);
    EXPECT_EQ(std::count(GuildbossDataSet::standbyTypeList.begin(), GuildbossDataSet::standbyTypeList.end(), "Thorn"),
              0);
    EXPECT_EQ(GuildbossDataSet::standbyTypeList.size(), 12u);
    EXPECT_TRUE(GuardianDataSet::getGuardian("Thorn")->guildboss_party) << "the record is stored";
    EXPECT_FALSE(GuardianDataSet::getGuardian("Thorn")->is_new);

    // Party 2 reads the second flag; with no own record only the guardian is stored.
    party(2);
    GuildbossDataSet::SetPartyMember();
    // Thorn joins the three types SetPartyMember() found for party 2, which makes four.
    // AfterDeploy does not hold the party to three members.
    GuildbossDataSet::AfterDeploy(json::array({{{"player_id", 1001}, {"guardian_type", "Thorn"}, {"is_has_ally", true},
                                                {"guildboss_party", true}, {"guildboss_party_2", true}}}));
    EXPECT_EQ(sorted(GuildbossDataSet::partyTypeList), (Names{"Fatality", "Goblet", "Pebble", "Thorn"}));
    GuildbossDataSet::playerGuildBoss.reset();
    GuildbossDataSet::AfterDeploy(json::array({{{"player_id", 1001}, {"guardian_type", "Quill"}, {"is_has_ally", true},
                                                {"guildboss_party_2", true}}}));
    // Still the four types from before: without an own record there is no active party to put
    // Quill in, but its flag is stored on the guardian and can be read by a later
    // SetPartyMember().
    EXPECT_EQ(GuildbossDataSet::partyTypeList.size(), 4u);
    EXPECT_TRUE(GuardianDataSet::getGuardian("Quill")->guildboss_party_2);
}

}  // namespace
}  // namespace game

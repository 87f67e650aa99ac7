// The guild data set: the table loader, member order, look-ups, emblems and the live-state writers.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "guild/GuildDataSet.h"
#include "guildwar/WarDataSet.h"
#include "platform/Json.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "stats/StatManager.h"
#include "GamePaths.h"

namespace game {
namespace {

using GuildDataSetKey = Updater::CallbackKey;

// The data set is reached through static members, so state would carry over from one test to the
// next. platform::resetAll therefore runs at both ends of a test, and the helpers below read the
// static lists directly instead of keeping copies.
struct GuildDataSetTest : testing::Test {
    void SetUp() override {
        platform::resetAll();
        // Registration comes after the reset, so the callbacks belong to the fresh state. The
        // lambdas capture this, which is why TearDown removes them with the same key, owner and
        // tag: a callback left behind would point into a destroyed fixture.
        Updater::addCallbackNoParam(GuildDataSetKey::resource_change_guild_gear, this, "t", [this] { raised.push_back("guild"); });
        Updater::addCallbackNoParam(GuildDataSetKey::resource_change_player_gear, this, "t", [this] { raised.push_back("player"); });
    }
    void TearDown() override {
        Updater::removeCallbackNoParam(GuildDataSetKey::resource_change_guild_gear, this, "t");
        Updater::removeCallbackNoParam(GuildDataSetKey::resource_change_player_gear, this, "t");
        platform::resetAll();
    }

    // Builds a record with just the fields the sort and the look-ups use. An empty name becomes
    // "p" plus the id, so member(4, 2, 99) is called "p4"; a record without a name cannot be made
    // through this helper.
    static std::shared_ptr<PlayerGuild> member(int id, int grade, int level, const std::string& name = "") {
        auto m = std::make_shared<PlayerGuild>();
        m->player_id = id;
        m->grade = grade;
        m->player_level = level;
        m->player_name = name.empty() ? "p" + std::to_string(id) : name;
        return m;
    }
    // Returns the ids in list order without sorting them, so one comparison checks both who is in
    // the list and where each member stands.
    static std::vector<int> memberIds() {
        std::vector<int> ids;
        for (const auto& m : GuildDataSet::getMemberList()) ids.push_back(m->player_id);
        return ids;
    }

    // Order of the raised gear keys, one entry per call. A test that checks for silence must clear
    // it first, since earlier writers in the same test leave their entries here.
    std::vector<std::string> raised;
    // As a fixture member it exists before SetUp runs, so messages written by any load inside the
    // test body can be searched.
    platform::LogCapture logs;
};

// The four loads build on one another: a full set, a set with the level rows alone, a set with two
// empty lists, and an object without the expected root. Their order matters, because the later
// checks ask what an earlier load left behind.
TEST_F(GuildDataSetTest, TheLoaderTakesEveryTableOfTheSet) {
    ASSERT_TRUE(GuildDataSet::initModel(Json::parse(R"({"guild_model_set": {
        "guild_info_model": {"rejoin_delay": 7200, "research_cooltime": 3600},
        "war_formula_model": {"log": 10, "total_weight": 0.5},
        "guildboss_level_model_list": [
            {"level": 2, "buf_type": "Inc Health", "buf_value": 3},
            {"level": 1, "buf_type": "Inc Damage", "buf_value": 2},
            {"level": 2, "buf_type": "Inc Damage", "buf_value": 99},
            {"level": 3, "buf_type": "None", "buf_value": 0}],
        "guild_welfare_model_list": [
            {"id": 7, "effect_type": "inc_health"}, {"id": 2, "effect_type": "inc_damage"},
            {"id": 7, "effect_type": "inc_dragon_gem"}],
        "guild_welfare_restriction_model_list": [{"hero_level": 0, "stage_restriction": 100},
            {"hero_level": 150, "stage_restriction": 90}],
        "guildwar_research": [{"type": 1, "level": 1, "name": "r1", "value": 5, "next_exp": 100}]}})")));
    ASSERT_TRUE(GuildDataSet::guild_info_model);
    EXPECT_EQ(GuildDataSet::guild_info_model->rejoin_delay, 7200);
    EXPECT_EQ(GuildDataSet::guild_info_model->research_cooltime, 3600);
    // The constants row above gives no guildwar_ready_time, so 900 is the value a record holds
    // when the key is absent.
    EXPECT_EQ(GuildDataSet::guild_info_model->guildwar_ready_time, 900);
    ASSERT_TRUE(GuildDataSet::war_formula_model);
    // An exact comparison works here because 0.5 has an exact float form; a rate such as 0.1 would
    // need a tolerance or a float literal of the same rounding.
    EXPECT_EQ(GuildDataSet::war_formula_model->total_weight, 0.5f);
    EXPECT_TRUE(WarDataSet::getRearchModelOne(1, 1)) << "the war tables come from the same set";

    // A repeated level or welfare id keeps its first row, in the list as in the map.
    ASSERT_EQ(GuildDataSet::guildLevelModelList.size(), 3u);
    // The rows come as 2, 1, 2, 3 and the list holds 2, 1, 3: table order is kept, not level
    // order, and the second row of level 2 adds no entry. Code that takes a list index for a level
    // would read the wrong row.
    EXPECT_EQ(GuildDataSet::guildLevelModelList[0]->level, 2);
    EXPECT_EQ(GuildDataSet::guildLevelModelList[1]->level, 1);
    EXPECT_EQ(GuildDataSet::guildLevelModelList[2]->level, 3);
    ASSERT_TRUE(GuildDataSet::getGuildLevelModel(2));
    // The repeated row carries "Inc Damage" with 99, so this text tells which of the two won.
    EXPECT_EQ(GuildDataSet::getGuildLevelModel(2)->buf_type, "Inc Health");
    // Level 4 lies above the table and level 0 below it. Both give an empty result rather than the
    // nearest row, so a caller has to test the pointer before using it.
    EXPECT_FALSE(GuildDataSet::getGuildLevelModel(4));
    EXPECT_FALSE(GuildDataSet::getGuildLevelModel(0));
    EXPECT_TRUE(logs.contains("repeated guild level row, the first kept"));

    const auto& order = GuildDataSet::getGuildWelfareModelList();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0]->id, 7) << "table order, not id order";
    EXPECT_EQ(order[1]->id, 2);
    // The table's text is turned into a Stat while loading. Id 7 also appears with
    // "inc_dragon_gem", so this value shows again that the first row stands.
    EXPECT_EQ(GuildDataSet::getGuildWelfareModel(7)->effectType, Stat::inc_health);
    EXPECT_FALSE(GuildDataSet::getGuildWelfareModel(1));
    EXPECT_TRUE(logs.contains("repeated welfare row, the first kept"));
    ASSERT_EQ(GuildDataSet::guildWelfareRestrictionModelList.size(), 2u);
    EXPECT_EQ(GuildDataSet::guildWelfareRestrictionModelList[1]->hero_level, 150);

    // A later set without the welfare and restriction lists keeps them; the level rows are rebuilt.
    ASSERT_TRUE(GuildDataSet::initModel(Json::parse(R"({"guild_model_set": {
        "guildboss_level_model_list": [{"level": 5, "buf_type": "Inc Damage", "buf_value": 1}]}})")));
    // Level rows are replaced as a whole, not merged: after this load level 5 is there and level 1
    // is gone, while the two welfare rows of the first set can still be read.
    EXPECT_EQ(GuildDataSet::guildLevelModelList.size(), 1u);
    EXPECT_FALSE(GuildDataSet::getGuildLevelModel(1));
    EXPECT_TRUE(GuildDataSet::getGuildLevelModel(5));
    EXPECT_EQ(GuildDataSet::getGuildWelfareModelList().size(), 2u);
    EXPECT_EQ(GuildDataSet::guildWelfareRestrictionModelList.size(), 2u);
    EXPECT_TRUE(GuildDataSet::guild_info_model) << "no constants row in the set: the held one stays";

    // Present but empty lists replace.
    ASSERT_TRUE(GuildDataSet::initModel(Json::parse(R"({"guild_model_set": {
        "guild_welfare_model_list": [], "guild_welfare_restriction_model_list": []}})")));
    // An absent key and an empty list mean different things. The set before this one lacked the
    // key and kept two rows; this one has the key with no rows, so both the ordered list and the
    // look-up by id are emptied.
    EXPECT_TRUE(GuildDataSet::getGuildWelfareModelList().empty());
    EXPECT_FALSE(GuildDataSet::getGuildWelfareModel(7));
    EXPECT_TRUE(GuildDataSet::guildWelfareRestrictionModelList.empty());

    // Without guild_model_set at the root there is nothing to load, and the result is false. The
    // partial sets above returned true, so a missing table inside the set does not count as a
    // failure.
    EXPECT_FALSE(GuildDataSet::initModel(Json::parse(R"({"other": {}})")));
}

// Level bonuses and welfare rates past the stat bound are refused and counted, the other rows kept.
TEST_F(GuildDataSetTest, RowsWithAStatValuePastItsBoundAreRefused) {
    // The counter is a running total, so the test compares the difference and does not depend on
    // rows refused before this point.
    const uint64_t refusedBefore = Bean::refusedRows();
    // The bound is 1000000 in both directions and is itself allowed. Of the levels, 1 and 4 sit
    // exactly on it and stay, while 3e38 and -1000001 go. Of the welfare rows, id 2 stays although
    // its rate times max_level 10 would be ten million, so the rate alone is measured. The rate
    // 1000000.1 is still above the bound as a float, where it becomes 1000000.125.
    ASSERT_TRUE(GuildDataSet::initModel(Json::parse(R"({"guild_model_set": {
        "guildboss_level_model_list": [
            {"level": 1, "buf_type": "Inc Damage", "buf_value": 1000000},
            {"level": 2, "buf_type": "Flask Increase", "buf_value": 3e38},
            {"level": 3, "buf_type": "Inc Health", "buf_value": -1000001},
            {"level": 4, "buf_type": "Inc Health", "buf_value": -1000000}],
        "guild_welfare_model_list": [
            {"id": 1, "max_level": 10, "effect_inc_rate": 3e38, "effect_type": "inc_damage"},
            {"id": 2, "max_level": 10, "effect_inc_rate": 1000000, "effect_type": "inc_damage"},
            {"id": 3, "max_level": 10, "effect_inc_rate": 1000000.1, "effect_type": "inc_dragon_gem"},
            {"id": 4, "max_level": 10, "effect_inc_rate": 1.1, "effect_type": "inc_health"}]}})")));
    // Two level rows and two welfare rows are refused, which makes four. One bad row costs neither
    // its neighbours nor the load, which still returns true.
    EXPECT_EQ(Bean::refusedRows() - refusedBefore, 4u);
    // The log names the table and the row's position counted from zero, not its level or id: level
    // 2 is reported as 1, and welfare id 1 as 0. The fields are separated by tabs.
    EXPECT_TRUE(logs.contains("row refused\tguildboss_level_model_list\t1\tstat value past its bound"));
    EXPECT_TRUE(logs.contains("row refused\tguild_welfare_model_list\t0\tstat value past its bound"));
    std::vector<int> levels;
    for (const auto& row : GuildDataSet::guildLevelModelList) levels.push_back(row->level);
    EXPECT_EQ(levels, (std::vector<int>{1, 4}));
    std::vector<int> welfare;
    for (const auto& row : GuildDataSet::getGuildWelfareModelList()) welfare.push_back(row->id);
    EXPECT_EQ(welfare, (std::vector<int>{2, 4}));
    EXPECT_FALSE(GuildDataSet::getGuildWelfareModel(1));

    // A buff of a refused row gives the stats nothing.
    GuildDataSet::setGuildWelfareList(Json::parse(R"([{"welfare_id": 1, "level": 3}])"));
    // The refused row 1 is the one a buff refers to. Row 2 also has inc_damage and did load, but
    // no buff names it, so an inc_damage entry could come from nowhere but the refused row.
    const StatData* sd = StatManager::guild_welfare_stat_data.get();
    // Both outcomes count as nothing: no stat data at all, or stat data without an entry for the
    // stat. The pointer is tested first because it may be null.
    EXPECT_FALSE(sd && sd->all_stat_enum_dict.find(Stat::inc_damage));
}

// Grade decides first, higher ones in front, and level only breaks ties within a grade. Player 4
// has the highest level, 99, and still comes last with grade 1, while player 1 leads with level 50
// and grade 3.
TEST_F(GuildDataSetTest, MembersAreSortedByGradeThenLevel) {
    GuildDataSet::updateGuildMemberList(Json::parse(R"({"guild_member_list": [
        {"player_id": 4, "grade": 1, "player_level": 99}, {"player_id": 2, "grade": 2, "player_level": 80},
        {"player_id": 1, "grade": 3, "player_level": 50}, {"player_id": 3, "grade": 2, "player_level": 90}]})"));
    EXPECT_EQ(memberIds(), (std::vector<int>{1, 3, 2, 4}));

    GuildDataSet::addGuildMemberList(Json::parse(R"({"new_member": {"player_id": 5, "grade": 2, "player_level": 85}})"));
    // The newcomer has grade 2 and level 85, so it lands between player 3 at 90 and player 2 at
    // 80. Adding keeps the order and does not simply append.
    EXPECT_EQ(memberIds(), (std::vector<int>{1, 3, 5, 2, 4}));

    // A grade change moves the member.
    GuildDataSet::updateGuildMember(member(4, 2, 99));
    // Player 4 goes from grade 1 to grade 2 with the same level 99. That puts it ahead of player 3
    // at 90 but still behind player 1, whose grade is 3.
    EXPECT_EQ(memberIds(), (std::vector<int>{1, 4, 3, 5, 2}));
    // A player not in the list joins it.
    GuildDataSet::updateGuildMember(member(6, 1, 10));
    EXPECT_EQ(memberIds(), (std::vector<int>{1, 4, 3, 5, 2, 6}));
    GuildDataSet::deleteGuildMember(3);
    GuildDataSet::deleteGuildMember(42);
    // Player 3 is gone and the rest keep their places. The second deletion names an id that is not
    // in the list and has no effect.
    EXPECT_EQ(memberIds(), (std::vector<int>{1, 4, 5, 2, 6}));

    // Absent keys change nothing.
    GuildDataSet::updateGuildMemberList(Json::parse(R"({})"));
    GuildDataSet::addGuildMemberList(Json::parse(R"({})"));
    EXPECT_EQ(memberIds(), (std::vector<int>{1, 4, 5, 2, 6}));
}

// A player or a research listed more than once keeps its first record, in one log line per list.
TEST_F(GuildDataSetTest, ARepeatedMemberOrResearchKeepsItsFirstRecord) {
    // Player 7 comes three times, with better grades in the later rows. If the last or the best
    // record won, 7 would not be at the end; with its first record, grade 1 and level 10, it falls
    // behind player 2, who has grade 1 and level 20.
    GuildDataSet::updateGuildMemberList(Json::parse(R"({"guild_member_list": [
        {"player_id": 7, "player_name": "first", "grade": 1, "player_level": 10},
        {"player_id": 2, "grade": 1, "player_level": 20},
        {"player_id": 7, "player_name": "second", "grade": 3, "player_level": 90},
        {"player_id": 3, "grade": 2, "player_level": 30},
        {"player_id": 7, "player_name": "third", "grade": 2, "player_level": 99}]})"));
    EXPECT_EQ(memberIds(), (std::vector<int>{3, 2, 7}));
    EXPECT_EQ(GuildDataSet::getUserName(7), "first");
    // One line covers the whole list: the id, then how many of its records were dropped, here 2 of
    // 3. The research list below follows the same pattern with 1 dropped.
    EXPECT_TRUE(logs.contains("repeated member player_id, the first kept\t7\trecords left out:\t2"));

    GuildDataSet::updateResearchList(Json::parse(R"({"research_list": [
        {"id": 11, "join_member": 1}, {"id": 12}, {"id": 11, "join_member": 4}]})"));
    std::vector<int> ids;
    for (const auto& r : GuildDataSet::researchList) ids.push_back(r->id);
    EXPECT_EQ(ids, (std::vector<int>{11, 12}));
    EXPECT_EQ(GuildDataSet::getResearch(11)->join_member, 1);
    EXPECT_TRUE(logs.contains("repeated research id, the first kept\t11\trecords left out:\t1"));
}

// Updating an unknown player adds it when the list already has members, as the sort test shows
// with player 6. With no list or an empty one, the same call leaves the list empty, so the first
// member has to come through addGuildMemberList or a full list.
TEST_F(GuildDataSetTest, UpdatingAMemberOfNoOrAnEmptyListDoesNothing) {
    GuildDataSet::updateGuildMember(member(1, 3, 50));
    EXPECT_TRUE(GuildDataSet::getMemberList().empty());
    GuildDataSet::updateGuildMemberList(Json::parse(R"({"guild_member_list": []})"));
    GuildDataSet::updateGuildMember(member(1, 3, 50));
    EXPECT_TRUE(GuildDataSet::getMemberList().empty());
    // Adding makes the list.
    GuildDataSet::addGuildMemberList(Json::parse(R"({"new_member": {"player_id": 8, "grade": 1}})"));
    EXPECT_EQ(memberIds(), (std::vector<int>{8}));
}

TEST_F(GuildDataSetTest, MemberLookUpsByNameAndId) {
    // The look-ups work before any list has arrived: a search by name gives an empty pointer and a
    // search by id gives an empty string.
    EXPECT_FALSE(GuildDataSet::getPlayerGuild("Kim"));
    EXPECT_EQ(GuildDataSet::getUserName(1), "");
    GuildDataSet::updateGuildMemberList(Json::parse(R"({"guild_member_list": [
        {"player_id": 1, "player_name": "Kim", "grade": 3}, {"player_id": 2, "player_name": "Lee", "grade": 1},
        {"player_id": 3, "player_name": "Kim", "grade": 1, "player_level": 5}]})"));
    ASSERT_TRUE(GuildDataSet::getPlayerGuild("Kim"));
    // Two members are called Kim. Player 1 comes first in the received rows and also in the sorted
    // list, with grade 3 against 1.
    EXPECT_EQ(GuildDataSet::getPlayerGuild("Kim")->player_id, 1) << "the first of that name";
    EXPECT_FALSE(GuildDataSet::getPlayerGuild("kim")) << "exact names only";
    EXPECT_EQ(GuildDataSet::getUserName(2), "Lee");
    EXPECT_EQ(GuildDataSet::getUserName(9), "");
}

TEST_F(GuildDataSetTest, EmblemSprites) {
    // Emblems 2 to 16 have their own sprite. The values 1, 0, 17 and -3 share the action sprite,
    // so a number outside the range still gives a usable name instead of an empty one.
    const struct {
        int emblem;
        const char* name;
    } cases[] = {{1, "ui_dept_emblem_action"},     {0, "ui_dept_emblem_action"},   {17, "ui_dept_emblem_action"},
                 {-3, "ui_dept_emblem_action"},    {2, "ui_dept_emblem_mobile"},   {3, "ui_dept_emblem_classic"},
                 {4, "ui_dept_emblem_racing"},     {5, "ui_dept_emblem_rhythm"},   {6, "ui_dept_emblem_shooting"},
                 {7, "ui_dept_emblem_sports"},     {8, "ui_dept_emblem_simulation"}, {9, "ui_dept_emblem_horor"},
                 {10, "ui_dept_emblem_adventure"}, {11, "ui_dept_emblem_puzzle"},  {12, "ui_dept_emblem_fps"},
                 {13, "ui_dept_emblem_rpg"},       {14, "ui_dept_emblem_adult"},   {15, "ui_dept_emblem_arcade"},
                 {16, "ui_dept_emblem_kids"}};
    for (const auto& c : cases) EXPECT_EQ(GuildDataSet::getEmblemSpriteName(c.emblem), c.name) << c.emblem;
}

TEST_F(GuildDataSetTest, RefreshPeriodAndMastership) {
    // An absent, zero or negative period ends as 10, and 1 is the smallest value taken as sent. A
    // period of zero therefore does not reach the callers of getRefreshInfo.
    const struct {
        const char* json;
        int period;
    } periods[] = {{R"({})", 10}, {R"({"add_info_refresh_time": 0})", 10}, {R"({"add_info_refresh_time": -5})", 10},
                   {R"({"add_info_refresh_time": 1})", 1}, {R"({"add_info_refresh_time": 45})", 45}};
    for (const auto& c : periods) {
        // Cleared before each case, because a 10 left by the previous case would let the next one
        // pass without its own JSON having any effect.
        GuildDataSet::add_info_refresh_time = 0;
        GuildDataSet::updateInfoRefreshTime(Json::parse(c.json));
        EXPECT_EQ(GuildDataSet::getRefreshInfo(), c.period) << c.json;
    }

    // Being master takes three things together: a held guild, an own record with grade 3, and a
    // player id equal to the guild's master_id, here 7. Each case after the first breaks exactly
    // one of them.
    const struct {
        const char* name;
        bool guild, record;
        int grade, playerId;
        bool master;
    } cases[] = {
        {"master", true, true, 3, 7, true},
        {"grade 3 but not the guild's master", true, true, 3, 8, false},
        {"the master's id with grade 2", true, true, 2, 7, false},
        {"no guild", false, true, 3, 7, false},
        {"no own record", true, false, 3, 7, false},
    };
    for (const auto& c : cases) {
        // Both records are dropped before each case. Otherwise the "no guild" case would still see
        // the guild of the case before it, and with grade 3 and id 7 it would come out as master.
        GuildDataSet::curGuild.reset();
        GuildDataSet::curPlayerGuild.reset();
        if (c.guild) GuildDataSet::updateGuildData(Json::parse(R"({"guild": {"id": 5, "master_id": 7}})"));
        if (c.record) GuildDataSet::updatePlayerGuild(member(c.playerId, c.grade, 10));
        EXPECT_EQ(GuildDataSet::isGuildMaster(), c.master) << c.name;
    }
}

TEST_F(GuildDataSetTest, RecordWritersReplaceWholesaleAndRaiseTheirKeys) {
    GuildDataSet::updateGuildData(Json::parse(R"({"guild": {"id": 5, "name": "Night", "welfare_point": "1.5E3"}})"));
    GuildDataSet::updatePlayerGuild(Json::parse(R"({"player_guild": {"guild_id": 5, "player_id": 7, "grade": 3}})"));
    // The JSON writers raise one key each, in the order of the calls: the guild record raises the
    // guild key and the own record raises the player key.
    EXPECT_EQ(raised, (std::vector<std::string>{"guild", "player"}));
    const auto guild = GuildDataSet::getCurGuild();
    ASSERT_TRUE(guild);
    EXPECT_EQ(guild->name, "Night");
    // The points arrive as text in exponent form, "1.5E3", and are read as the number 1500.
    EXPECT_DOUBLE_EQ(static_cast<double>(guild->welfare_point), 1500);
    ASSERT_TRUE(GuildDataSet::getCurPlayerGuild());
    EXPECT_EQ(GuildDataSet::getCurPlayerGuild()->guild_id, 5);

    // Without their keys (or with unreadable values) nothing changes and nothing is raised.
    raised.clear();
    // These four inputs fail in different ways: two lack the writer's own key, one has an id that
    // is not a number, and one has a plain number where an object belongs.
    GuildDataSet::updateGuildData(Json::parse(R"({"player_guild": {}})"));
    GuildDataSet::updatePlayerGuild(Json::parse(R"({"guild": {}})"));
    GuildDataSet::updateGuildData(Json::parse(R"({"guild": {"id": "five"}})"));
    GuildDataSet::updateGuildData(Json::parse(R"({"guild": 5})"));
    EXPECT_TRUE(raised.empty());
    // This compares the pointers, not the contents. The held record must be the very same object,
    // so a failed read may not put even an equal copy in its place.
    EXPECT_EQ(GuildDataSet::getCurGuild(), guild);

    // The record overload replaces without raising; none is ignored.
    auto mine = member(7, 1, 20);
    GuildDataSet::updatePlayerGuild(mine);
    // The empty pointer is spelled with its type so that the overload taking a record is chosen
    // and not the one taking JSON.
    GuildDataSet::updatePlayerGuild(std::shared_ptr<PlayerGuild>());
    EXPECT_EQ(GuildDataSet::getCurPlayerGuild(), mine);
    EXPECT_TRUE(raised.empty());

    GuildDataSet::clearGuildData();
    EXPECT_FALSE(GuildDataSet::getCurGuild());
    EXPECT_EQ(GuildDataSet::getCurPlayerGuild(), mine) << "only the guild is forgotten";
}

TEST_F(GuildDataSetTest, ChatAddressCountsResearchesAndRequests) {
    // The chat address and the request count are each set once and then offered an object without
    // their key. The checks after the four calls show that an absent key keeps the old value and
    // does not blank it.
    GuildDataSet::updateChatUrl(Json::parse(R"({"chat_url": "http://127.0.0.1:9000"})"));
    GuildDataSet::updateRequestCount(Json::parse(R"({"request_count": 3})"));
    GuildDataSet::updateChatUrl(Json::parse(R"({})"));
    GuildDataSet::updateRequestCount(Json::parse(R"({})"));
    EXPECT_EQ(GuildDataSet::chatUrl, "http://127.0.0.1:9000");
    EXPECT_EQ(GuildDataSet::request_count, 3);

    GuildDataSet::updateResearchList(Json::parse(R"({"research_list": [
        {"id": 11, "join_member": 1, "max_member": 5, "data": "7"}, {"id": 12, "join_member": 5, "max_member": 5}]})"));
    ASSERT_TRUE(GuildDataSet::getResearch(11));
    // The research's data arrives as text, "7", and is turned into a list of member numbers while
    // the record is read.
    EXPECT_EQ(GuildDataSet::getResearch(11)->_joinMemberArr, (std::vector<int32_t>{7}));
    EXPECT_EQ(GuildDataSet::getResearch(12)->join_member, 5);
    EXPECT_FALSE(GuildDataSet::getResearch(13));
    GuildDataSet::updateResearchList(Json::parse(R"({})"));
    EXPECT_EQ(GuildDataSet::researchList.size(), 2u);
    GuildDataSet::ClearRearchchList();
    EXPECT_FALSE(GuildDataSet::getResearch(11));
    EXPECT_TRUE(GuildDataSet::researchList.empty());

    EXPECT_TRUE(GuildDataSet::getRequestList().empty());
    GuildDataSet::updateGuildRequest(Json::parse(R"({"guild_req_list": [
        {"id": 30, "player_name": "c"}, {"id": 10, "player_name": "a"}, {"id": 20, "player_name": "b"}]})"));
    std::vector<int> ids;
    for (const auto& r : GuildDataSet::getRequestList()) ids.push_back(r->id);
    // The ids 30, 10, 20 and the names c, a, b are out of order in both directions, so sorting by
    // either one would show here.
    EXPECT_EQ(ids, (std::vector<int>{30, 10, 20})) << "the server's order";
    GuildDataSet::updateGuildRequest(Json::parse(R"({"guild_req_list": [{"id": 40}]})"));
    // A new request list replaces the old one completely: three requests become the single id 40.
    // The following call without the key leaves that one in place, and ClearReqDict is what
    // empties the list.
    ASSERT_EQ(GuildDataSet::getRequestList().size(), 1u);
    EXPECT_EQ(GuildDataSet::getRequestList()[0]->id, 40);
    GuildDataSet::updateGuildRequest(Json::parse(R"({})"));
    EXPECT_EQ(GuildDataSet::getRequestList().size(), 1u);
    GuildDataSet::ClearReqDict();
    EXPECT_TRUE(GuildDataSet::getRequestList().empty());
}

TEST_F(GuildDataSetTest, WelfareBuffsAreReplacedOrJoinedAndAnUnreportedOneIsFresh) {
    ASSERT_TRUE(GuildDataSet::initModel(Json::parse(R"({"guild_model_set": {"guild_welfare_model_list": [
        {"id": 1, "target": "All", "effect_inc_rate": 1.25, "effect_type": "inc_damage"},
        {"id": 2, "target": "None", "effect_inc_rate": 0.25, "effect_type": "inc_dragon_gem"}]}})")));
    // Welfare 1 is listed with level 2 and again with level 9. Level 2 stays, and the list counts
    // two buffs, not three.
    GuildDataSet::setGuildWelfareList(Json::parse(R"([{"welfare_id": 1, "level": 2}, {"welfare_id": 2, "level": 4},
        {"welfare_id": 1, "level": 9}])"));
    ASSERT_EQ(GuildDataSet::getGuildWelfareList().size(), 2u);
    EXPECT_EQ(GuildDataSet::getGuildWelfare(1)->level, 2) << "a repeated welfare id keeps the first";
    EXPECT_TRUE(logs.contains("repeated welfare id in the buffs, the first kept"));

    // An id without a buff yields a new record at level 0, not an empty pointer, so callers can
    // read the level without a test. The record is not part of the list, and a change made to it
    // would not be kept there.
    const auto fresh = GuildDataSet::getGuildWelfare(3);
    EXPECT_EQ(fresh->welfare_id, 3);
    EXPECT_EQ(fresh->level, 0);
    EXPECT_EQ(GuildDataSet::getGuildWelfareList().size(), 2u) << "not stored";

    // A single buff either replaces the one with its id or joins the list: welfare 2 goes from
    // level 4 to 5, and welfare 3 is new, so the count rises from 2 to 3. Welfare 3 has no row in
    // the loaded table and is stored all the same.
    GuildDataSet::setGuildWelfare(Json::parse(R"({"welfare_id": 2, "level": 5})"));
    GuildDataSet::setGuildWelfare(Json::parse(R"({"welfare_id": 3, "level": 1})"));
    EXPECT_EQ(GuildDataSet::getGuildWelfare(2)->level, 5);
    EXPECT_EQ(GuildDataSet::getGuildWelfare(3)->level, 1);
    EXPECT_EQ(GuildDataSet::getGuildWelfareList().size(), 3u);

    // Here a null value empties the list, whereas the other writers keep what they hold when their
    // key is absent. Both a default value and a parsed null are tried, and the list is filled in
    // between so that the second one has something to clear.
    GuildDataSet::setGuildWelfareList(platform::json::Value());
    EXPECT_TRUE(GuildDataSet::getGuildWelfareList().empty());
    GuildDataSet::setGuildWelfareList(Json::parse(R"([{"welfare_id": 2, "level": 1}])"));
    GuildDataSet::setGuildWelfareList(Json::parse(R"(null)"));
    EXPECT_TRUE(GuildDataSet::getGuildWelfareList().empty());
}

// The local server's table set loads whole: the constants row, ten levels ending with -1, six welfare rows
// of both families with attack and an unknown stat, three restriction rows.
TEST_F(GuildDataSetTest, TheSampleTableSetLoads) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/model/tables/guild.json");
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_TRUE(GuildDataSet::initModel(Json::parse(text.str())));
    ASSERT_TRUE(GuildDataSet::guild_info_model);
    EXPECT_GT(GuildDataSet::guild_info_model->rejoin_delay, 0);
    ASSERT_EQ(GuildDataSet::guildLevelModelList.size(), 10u);
    EXPECT_EQ(GuildDataSet::guildLevelModelList.back()->next_exp, -1);
    // A set is used because it does not matter which level grants which bonus. The seven types
    // must each occur somewhere among the ten rows, and additional types would not fail the test.
    std::set<std::string> bufTypes;
    for (const auto& row : GuildDataSet::guildLevelModelList) bufTypes.insert(row->buf_type);
    for (const char* t : {"None", "GuildMemberMaxCount", "Inc Miner Collecting Value", "Inc Critical Damage",
                          "Inc Health", "Inc Damage", "Inc Dragon Gem"})
        EXPECT_TRUE(bufTypes.count(t)) << t;
    const auto& welfare = GuildDataSet::getGuildWelfareModelList();
    // This has to be an ASSERT: the loop below reads six entries by index, and a shorter list
    // would be read past its end.
    ASSERT_EQ(welfare.size(), 6u);
    const Stat stats[] = {Stat::inc_damage, Stat::inc_dragon_gem, Stat::inc_health, Stat::inc_dungeon_resource,
                          Stat::attack, Stat::attack};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(welfare[i]->id, static_cast<int>(i + 1));
        EXPECT_EQ(welfare[i]->effectType, stats[i]) << welfare[i]->id;
    }
    EXPECT_EQ(GuildDataSet::guildWelfareRestrictionModelList.size(), 3u);
    // The loader's messages about repeated level and welfare rows both begin with this word, so
    // one search covers them.
    EXPECT_FALSE(logs.contains("repeated"));
}

}  // namespace
}  // namespace game

// Guild records: their own readings (welfare points, joined members, effect stat), defaults and grade names.
#include <gtest/gtest.h>

#include "guild/GuildDataSet.h"
#include "guild/GuildRecords.h"
#include "platform/Json.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"

namespace game {
namespace {

// The reset runs on both sides of a test because records read shared state: grade names come from
// the loaded texts and isAlreadyJoin looks at the static PlayerDataSet::player. A player set by
// one test would otherwise be seen by the next.
struct GuildRecordsTest : testing::Test {
    void SetUp() override { platform::resetAll(); }
    void TearDown() override { platform::resetAll(); }
};

// The member record and the daily counter each have their own getGradeName, so both are run over
// the same grades. The cases include the neighbours 0 and 4 and a negative value, which must give
// an empty name and not a key such as "GUILD_GRADE_4".
TEST_F(GuildRecordsTest, GradeNamesOfBothRecordsAndOnlyGradesOneToThree) {
    // Without loaded texts a name is its key; grades outside 1..3 have none.
    struct Case {
        int grade;
        const char* name;
    };
    const Case cases[] = {{0, ""}, {1, "GUILD_GRADE_1"}, {2, "GUILD_GRADE_2"}, {3, "GUILD_GRADE_3"}, {4, ""}, {-1, ""}};
    for (const Case& c : cases) {
        PlayerGuild member;
        member.grade = c.grade;
        DailyGuildContentCounter counter;
        counter.grade = c.grade;
        EXPECT_EQ(member.getGradeName(), c.name) << c.grade;
        EXPECT_EQ(counter.getGradeName(), c.name) << c.grade;
    }
}

// The points may come as a number or as text, with an exponent and with a comma as the decimal
// mark: "1,5E3" is 1.5 * 1000 = 1500. A missing key, null and unreadable text give 0. The same
// JSON is read into both records because both have the field.
TEST_F(GuildRecordsTest, WelfarePointInEveryForm) {
    struct Case {
        const char* json;
        double expected;
    };
    const Case cases[] = {
        {R"({})", 0},
        {R"({"welfare_point": null})", 0},
        {R"({"welfare_point": 1500})", 1500},
        {R"({"welfare_point": "1500"})", 1500},
        {R"({"welfare_point": "1.5E3"})", 1500},
        {R"({"welfare_point": "1,5E3"})", 1500},
        {R"({"welfare_point": "2.5E20"})", 2.5e20},
        {R"({"welfare_point": "lots"})", 0},  // unreadable: logged, 0
    };
    for (const Case& c : cases) {
        const platform::Json json = platform::Json::parse(c.json);
        const auto guild = Bean::makeBean<Guild>(json);
        const auto member = Bean::makeBean<PlayerGuild>(json);
        EXPECT_DOUBLE_EQ(static_cast<double>(guild->welfare_point), c.expected) << c.json;
        EXPECT_DOUBLE_EQ(static_cast<double>(member->welfare_point), c.expected) << c.json;
    }
}

// Tells apart "no list" and "a list without a usable entry": a missing key, null or an empty
// string leave the optional unset, while "abc" gives a vector that is set but empty. Code that
// reads the field has to check for both.
TEST_F(GuildRecordsTest, JoinedMembersOfAResearch) {
    struct Case {
        const char* json;
        std::optional<std::vector<int32_t>> joined;
    };
    // A part counts as a whole or not at all: "1.5" is dropped and not cut to 1, and 99999999999
    // is dropped because it exceeds 2147483647, the largest int32_t. Blanks around a number are
    // ignored, and empty parts, as in "12,,34,", add nothing.
    const Case cases[] = {
        {R"({"id": 1})", std::nullopt},
        {R"({"id": 1, "data": null})", std::nullopt},
        {R"({"id": 1, "data": ""})", std::nullopt},
        {R"({"id": 1, "data": "12,34"})", std::vector<int32_t>{12, 34}},
        {R"({"id": 1, "data": "12"})", std::vector<int32_t>{12}},
        {R"({"id": 1, "data": " 12 , 34 "})", std::vector<int32_t>{12, 34}},
        // Parts that are no integer are skipped (and logged), the others kept.
        {R"({"id": 1, "data": "12,x,34"})", std::vector<int32_t>{12, 34}},
        {R"({"id": 1, "data": "12,,34,"})", std::vector<int32_t>{12, 34}},
        {R"({"id": 1, "data": "1.5,7"})", std::vector<int32_t>{7}},
        {R"({"id": 1, "data": "99999999999,7"})", std::vector<int32_t>{7}},
        {R"({"id": 1, "data": "abc"})", std::vector<int32_t>{}},
    };
    for (const Case& c : cases) {
        const auto r = Bean::makeBean<GuildResearch>(platform::Json::parse(c.json));
        EXPECT_EQ(r->_joinMemberArr, c.joined) << c.json;
    }
}

// The answer comes from the ids in data, not from the join_member count: "12,56" is false for
// player 34 although the count says 2. An unreadable part does not hide the player's id behind it,
// as "x,34" shows.
TEST_F(GuildRecordsTest, AlreadyJoinedOnlyWithThePlayersIdInTheList) {
    auto player = std::make_shared<Player>();
    player->id = 34;
    struct Case {
        const char* data;
        bool withPlayer;
        bool joined;
    };
    const Case cases[] = {
        {"12,34", true, true}, {"34", true, true},     {"12,56", true, false},
        {"", true, false},     {"12,34", false, false}, {"x,34", true, true},
    };
    for (const Case& c : cases) {
        // Without a player there is no id to look for, so "12,34" gives false instead of reading
        // through a null pointer.
        PlayerDataSet::player = c.withPlayer ? player : nullptr;
        platform::Json json = {{"id", 3}, {"join_member", 2}, {"max_member", 5}, {"data", c.data}};
        const auto r = Bean::makeBean<GuildResearch>(json);
        EXPECT_EQ(r->isAlreadyJoin(), c.joined) << c.data << (c.withPlayer ? "" : " without a player");
    }
}

// Within a record each number is different, so a key read into the wrong field fails instead of
// passing by chance. Keep it that way when a key is added.
TEST_F(GuildRecordsTest, EveryKeyOfTheGuildAndTheMembershipIsRead) {
    const auto g = Bean::makeBean<Guild>(platform::Json::parse(R"({"id": 5, "name": "Night", "legion": "Meca",
        "emblem": 9, "level": 4, "exp": 321, "cur_member": 12, "max_member": 30, "master_id": 7, "master_level": 88,
        "master_name": "Kim", "intro": "hi", "notice": "be kind", "is_public": true, "is_able_req": true,
        "demon_dictionary_count": 3, "create_at": 1700000000123, "welfare_point": "2.5E4"})"));
    EXPECT_EQ(g->id, 5);
    EXPECT_EQ(g->name, "Night");
    EXPECT_EQ(g->legion, "Meca");
    EXPECT_EQ(g->emblem, 9);
    EXPECT_EQ(g->level, 4);
    EXPECT_EQ(g->exp, 321);
    EXPECT_EQ(g->cur_member, 12);
    EXPECT_EQ(g->max_member, 30);
    EXPECT_EQ(g->master_id, 7);
    EXPECT_EQ(g->master_level, 88);
    EXPECT_EQ(g->master_name, "Kim");
    EXPECT_EQ(g->intro, "hi");
    EXPECT_EQ(g->notice, "be kind");
    EXPECT_TRUE(g->is_public);
    EXPECT_TRUE(g->is_able_req);
    EXPECT_EQ(g->demon_dictionary_count, 3);
    // This value needs more than 32 bits, so it also shows that the field keeps its full width.
    EXPECT_EQ(g->create_at, 1700000000123);
    EXPECT_DOUBLE_EQ(static_cast<double>(g->welfare_point), 25000);

    // The times 11 to 16 are small on purpose of comparison alone: six neighbouring fields, each
    // with its own value. The points come as a plain number here and as text in the guild above.
    const auto m = Bean::makeBean<PlayerGuild>(platform::Json::parse(R"({"guild_id": 5, "player_id": 7,
        "player_name": "Kim", "player_level": 88, "exp": 40, "grade": 3, "exile_guild_id": 2, "join_at": 11,
        "exiled_at": 12, "login_at": 13, "research_count": 4, "research_create_at": 14, "research_join_at": 15,
        "exit_at": 16, "attendance_reward": true, "welfare_point": 1500})"));
    EXPECT_EQ(m->guild_id, 5);
    EXPECT_EQ(m->player_id, 7);
    EXPECT_EQ(m->player_name, "Kim");
    EXPECT_EQ(m->player_level, 88);
    EXPECT_EQ(m->exp, 40);
    EXPECT_EQ(m->grade, 3);
    EXPECT_EQ(m->exile_guild_id, 2);
    EXPECT_EQ(m->join_at, 11);
    EXPECT_EQ(m->exiled_at, 12);
    EXPECT_EQ(m->login_at, 13);
    EXPECT_EQ(m->research_count, 4);
    EXPECT_EQ(m->research_create_at, 14);
    EXPECT_EQ(m->research_join_at, 15);
    EXPECT_EQ(m->exit_at, 16);
    EXPECT_TRUE(m->attendance_reward);
    EXPECT_DOUBLE_EQ(static_cast<double>(m->welfare_point), 1500);
}

// One row for each small record, read by its keys. Here too the numbers in a row differ from each
// other, so exchanged fields show up.
TEST_F(GuildRecordsTest, RowsOfTheSmallRecordsAndTables) {
    const auto q = Bean::makeBean<GuildRequest>(platform::Json::parse(
        R"({"id": 9, "player_id": 8, "player_name": "Lee", "player_level": 20, "send_at": 1700000000})"));
    EXPECT_EQ(q->id, 9);
    EXPECT_EQ(q->player_id, 8);
    EXPECT_EQ(q->player_name, "Lee");
    EXPECT_EQ(q->player_level, 20);
    EXPECT_EQ(q->send_at, 1700000000);

    const auto d = Bean::makeBean<DailyGuildContentCounter>(platform::Json::parse(
        R"({"guild_id": 5, "player_id": 8, "player_name": "Lee", "player_level": 20, "exp": 3, "grade": 2,
            "war_count": 4, "guildboss_count": 6})"));
    EXPECT_EQ(d->guild_id, 5);
    EXPECT_EQ(d->player_name, "Lee");
    EXPECT_EQ(d->exp, 3);
    EXPECT_EQ(d->war_count, 4);
    EXPECT_EQ(d->guildboss_count, 6);
    // The name is worked out from the grade in the row; with no texts loaded, it is the key
    // itself.
    EXPECT_EQ(d->getGradeName(), "GUILD_GRADE_2");

    const auto l = Bean::makeBean<GuildLevelModel>(platform::Json::parse(
        R"({"level": 3, "next_exp": 900, "max_member": 30, "attendance_reward": "GEA_140", "buf_type": "Inc Health",
            "buf_value": 2.5, "mail_id": 77})"));
    EXPECT_EQ(l->level, 3);
    EXPECT_EQ(l->next_exp, 900);
    EXPECT_EQ(l->max_member, 30);
    EXPECT_EQ(l->attendance_reward, "GEA_140");
    // The type is kept as the text in the table, blank included; nothing turns it into a stat
    // here.
    EXPECT_EQ(l->buf_type, "Inc Health");
    // 2.5 has an exact binary form, so an exact comparison works.
    EXPECT_EQ(l->buf_value, 2.5f);
    EXPECT_EQ(l->mail_id, 77);

    const auto r = Bean::makeBean<GuildWelfareRestrictionModel>(
        platform::Json::parse(R"({"hero_level": 150, "stage_restriction": 90})"));
    EXPECT_EQ(r->hero_level, 150);
    EXPECT_EQ(r->stage_restriction, 90);

    const auto w = Bean::makeBean<GuildWelfare>(platform::Json::parse(R"({"guild_id": 5, "welfare_id": 3, "level": 4})"));
    EXPECT_EQ(w->guild_id, 5);
    EXPECT_EQ(w->welfare_id, 3);
    EXPECT_EQ(w->level, 4);
    // init makes the record stand for another welfare entry: the id becomes 8 and the level 4 read
    // from the row goes back to 0.
    w->init(8);
    EXPECT_EQ(w->welfare_id, 8);
    EXPECT_EQ(w->level, 0);
}

// The full row gives a ready time of 600, different from the default of 900, so the first half
// shows that the key is read and the last line that the default stands when it is missing.
TEST_F(GuildRecordsTest, ConstantsRowWithAndWithoutTheReadyTime) {
    const auto full = Bean::makeBean<GuildInfoModel>(platform::Json::parse(R"({"research_cooltime": 3600,
        "research_make_reward": "GEA_50", "research_join_reward": "GEA_20", "research_join_cooltime": 600,
        "research_max_member": 5, "research_time": 86400, "rejoin_delay": 7200, "exp_attendance": 10,
        "chat_url": "http://chat", "max_exp": 9000, "guildwar_refresh_time": 1800, "guildwar_ticket_max": 5,
        "guildwar_ready_time": 600})"));
    EXPECT_EQ(full->research_cooltime, 3600);
    EXPECT_EQ(full->research_make_reward, "GEA_50");
    EXPECT_EQ(full->research_join_reward, "GEA_20");
    EXPECT_EQ(full->research_join_cooltime, 600);
    EXPECT_EQ(full->research_max_member, 5);
    EXPECT_EQ(full->research_time, 86400);
    EXPECT_EQ(full->rejoin_delay, 7200);
    EXPECT_EQ(full->exp_attendance, 10);
    EXPECT_EQ(full->chat_url, "http://chat");
    EXPECT_EQ(full->max_exp, 9000);
    EXPECT_EQ(full->guildwar_refresh_time, 1800);
    EXPECT_EQ(full->guildwar_ticket_max, 5);
    EXPECT_EQ(full->guildwar_ready_time, 600);
    EXPECT_EQ(Bean::makeBean<GuildInfoModel>(platform::Json::parse(R"({"rejoin_delay": 5})"))->guildwar_ready_time, 900);
}

// A stat name is matched without regard to case but otherwise exactly: "Inc Damage", with a blank
// instead of the underscore, is not inc_damage. A missing key, null and an unknown name fall back
// to attack, so attack alone does not tell a caller that the row named it.
TEST_F(GuildRecordsTest, EffectStatOfAWelfareRowAnyCaseElseAttack) {
    struct Case {
        const char* json;
        Stat stat;
    };
    const Case cases[] = {
        {R"({"id": 1, "effect_type": "inc_health"})", Stat::inc_health},
        {R"({"id": 1, "effect_type": "INC_DRAGON_GEM"})", Stat::inc_dragon_gem},
        {R"({"id": 1, "effect_type": "Inc_Dungeon_Resource"})", Stat::inc_dungeon_resource},
        {R"({"id": 1, "effect_type": "attack"})", Stat::attack},
        {R"({"id": 1})", Stat::attack},
        {R"({"id": 1, "effect_type": null})", Stat::attack},
        {R"({"id": 1, "effect_type": "Inc Damage"})", Stat::attack},  // an option name, not a stat
        {R"({"id": 1, "effect_type": "inc_lucky_charm"})", Stat::attack},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bean::makeBean<GuildWelfareModel>(platform::Json::parse(c.json))->effectType, c.stat) << c.json;
    const auto m = Bean::makeBean<GuildWelfareModel>(platform::Json::parse(R"({"id": 12, "init_cost": 100,
        "cost_inc": 20, "max_level": 10, "target": "All", "effect_inc_rate": 1.1, "effect_inc_type": "Multiply",
        "icon": "skill_icon_x", "effect_type": "inc_damage"})"));
    EXPECT_EQ(m->init_cost, 100);
    EXPECT_EQ(m->cost_inc, 20);
    EXPECT_EQ(m->max_level, 10);
    EXPECT_EQ(m->target, "All");
    // The field is compared with a float literal. 1.1 has no exact binary form, so the float read
    // from the row would not equal the double 1.1.
    EXPECT_EQ(m->effect_inc_rate, 1.1f);
    EXPECT_EQ(m->effect_inc_type, "Multiply");
    EXPECT_EQ(m->icon, "skill_icon_x");
    // The text key is the fixed prefix with the row's id, here 12, at its end; it comes back
    // unchanged because no texts are loaded.
    EXPECT_EQ(m->getName(), "GUILD_WELFARE_EFFECT_TITLE_12");
}

}  // namespace
}  // namespace game

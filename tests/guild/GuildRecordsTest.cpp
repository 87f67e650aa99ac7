// Guild records: their own readings (welfare points, joined members, effect stat), defaults and grade names.
#include <gtest/gtest.h>

#include "guild/GuildDataSet.h"
#include "guild/GuildRecords.h"
#include "platform/Json.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"

namespace game {
namespace {

struct GuildRecordsTest : testing::Test {
    void SetUp() override { platform::resetAll(); }
    void TearDown() override { platform::resetAll(); }
};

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

}  // namespace
}  // namespace game

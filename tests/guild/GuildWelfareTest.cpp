// Welfare rules: the upgrade cost, both effect families, the difference and its text, the reset price and
// the rebirth welfare point, at small and large values (single precision where the rules take it).
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

#include "guild/GuildDataSet.h"
#include "guild/GuildRecords.h"
#include "market/CashDataSet.h"
#include "platform/Json.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "recruit/RebirthUI.h"

namespace game {
namespace {

// Big numbers hold 13 significant digits or so: equal to 1 part in 10^12.
testing::AssertionResult guildWelfareCloseTo(const BigDouble& value, double expected) {
    // The cast comes first so that the check below is plain double arithmetic on the value a
    // BigDouble converts to.
    const double v = static_cast<double>(value);
    // The tolerance scales with the expected number, so an expected 0 passes only for exactly 0.
    // At 59173173 it is about 0.00006, tight enough that the exact sum 59173171 would fail where
    // the single precision result is wanted.
    if (std::fabs(v - expected) <= 1e-12 * std::fabs(expected)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << std::setprecision(17) << v << " is not " << expected;
}

// Each test starts from reset global state and leaves none behind. The tests rely on this when
// they first read a price with no table loaded, or a point with no player set.
struct GuildWelfareTest : testing::Test {
    void SetUp() override { platform::resetAll(); }
    void TearDown() override { platform::resetAll(); }

    // Builds a row directly, without going through the data set, for the static cost and effect
    // functions that take the model as an argument.
    static GuildWelfareModel row(int initCost, int costInc, float rate, Stat stat) {
        GuildWelfareModel m;
        m.init_cost = initCost;
        m.cost_inc = costInc;
        m.effect_inc_rate = rate;
        m.effectType = stat;
        // High enough for the largest level in the tables that use this helper unchanged. Effects
        // are computed at a level capped by max_level, so a smaller default would alter the
        // expected values. The bounds test overwrites it.
        m.max_level = 1000000;
        return m;
    }
};

// The expected costs fit init_cost x (level + 2) + cost_inc x level x (level + 1) / 2. For 100 and
// 20 at level 2 that is 400 + 60 = 460. The large rows pin the rounded results, so replacing the
// single precision steps with exact arithmetic would fail them.
TEST_F(GuildWelfareTest, UpgradeCostIsExactForSmallLevelsAndSinglePrecisionForLargeOnes) {
    struct Case {
        int initCost, costInc, level;
        double cost;
    };
    const Case cases[] = {
        {100, 20, 0, 200},
        {100, 20, 1, 320},
        {100, 20, 2, 460},
        {0, 0, 5, 0},
        // Exactly 59173171; the square term rounds to a multiple of 4 in single precision.
        {100, 7, 4097, 59173173},
        // Exactly 100009000100 and 10000090000100.
        {100, 20, 99999, 100008998052},
        {100, 20, 999999, 10000089828068},
        {250, 33, 123456, 251515739971.5},
    };
    for (const Case& c : cases) {
        // The rate and the stat are fixed because only the two cost fields and the level vary
        // here.
        const GuildWelfareModel m = row(c.initCost, c.costInc, 1, Stat::inc_damage);
        EXPECT_TRUE(guildWelfareCloseTo(GuildWelfare::upgradeCost(m, c.level), c.cost))
            << c.initCost << " " << c.costInc << " level " << c.level;
    }
}

TEST_F(GuildWelfareTest, EffectValueByFamily) {
    struct Case {
        Stat stat;
        float rate;
        int level;
        double value;
    };
    // The 1.1f row at level 3 shows the widening: as a double the rate is about 1.1000000238,
    // whose square times 100 is 121.0000052, while a double 1.1 would give 121. In the linear
    // family, 0.3f at level 77777 gives 2333310.25 instead of 2333310 for a similar reason.
    const Case cases[] = {
        // Growth: 100 x rate^(lv - 1), the rate widened to double.
        {Stat::inc_damage, 1.25f, 0, 0},
        {Stat::inc_damage, 1.25f, -3, 0},
        {Stat::inc_damage, 1.25f, 1, 100},
        {Stat::inc_damage, 1.25f, 2, 125},
        {Stat::inc_health, 1.25f, 3, 156.25},
        {Stat::inc_critical_damage, 1.1f, 3, 121.0000052452088},
        {Stat::inc_damage_reduce, 1.1f, 200, 17264190505.757877},
        {Stat::inc_miner_collecting_value, 1.05f, 1000, 1.4726178756825179e+23},
        // Linear: (rate x lv) x 100 in single precision.
        {Stat::inc_dragon_gem, 0.25f, 0, 0},
        {Stat::inc_dragon_gem, 0.25f, 5, 125},
        {Stat::inc_dungeon_resource, 0.05f, 2, 10},
        {Stat::inc_dungeon_resource, 0.3f, 77777, 2333310.25},
        {Stat::inc_dragon_gem, 0.05f, 1000000, 5000000},
        // Every other stat gives nothing.
        {Stat::attack, 1.25f, 0, 0},
        {Stat::attack, 1.25f, 1, 0},
        {Stat::attack, 1.25f, 50, 0},
    };
    for (const Case& c : cases) {
        const GuildWelfareModel m = row(100, 20, c.rate, c.stat);
        EXPECT_TRUE(guildWelfareCloseTo(GuildWelfare::effectValue(m, c.level), c.value))
            << static_cast<int>(c.stat) << " rate " << c.rate << " level " << c.level;
    }
}

// A level is taken within 0 and the row's max_level; an effect that overflows counts as 0, logged.
TEST_F(GuildWelfareTest, ALevelIsTakenWithinTheRowsBoundsAndAnEffectNotFiniteIsZero) {
    struct Case {
        const char* name;
        Stat stat;
        float rate;
        int maxLevel, level;
        double value;
        bool logged;  // "not finite"
    };
    // A level of 11 with a maximum of 10 is computed as level 10: 100 x 1.1^9 = 235.79. The
    // overflow rows pass the limits narrowly or widely: 1e6^52 is 1e312, beyond a double, and 3e38
    // x 10 is beyond a float. A level brought to 0 gives 0 without a log line, which separates it
    // from an overflow.
    const Case cases[] = {
        {"growth at 2^31-1 takes the highest level", Stat::inc_damage, 1.1f, 10, 2147483647,
         235.79481509642983, false},
        {"growth one past the highest", Stat::inc_damage, 1.1f, 10, 11, 235.79481509642983, false},
        {"growth at the highest", Stat::inc_damage, 1.25f, 10, 10, 745.05805969238281, false},
        {"growth below 0", Stat::inc_health, 1.25f, 10, -2147483647, 0, false},
        {"linear at 2^31-1", Stat::inc_dragon_gem, 0.05f, 10, 2147483647, 50, false},
        {"a negative highest level", Stat::inc_damage, 1.25f, -3, 5, 0, false},
        {"growth past the double range", Stat::inc_damage, 1e6f, 2147483647, 2147483647, 0, true},
        {"growth just past it", Stat::inc_damage_reduce, 1e6f, 100, 53, 0, true},
        {"linear past the float range", Stat::inc_dungeon_resource, 3e38f, 10, 10, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuildWelfareModel m = row(100, 20, c.rate, c.stat);
        m.max_level = c.maxLevel;
        // Opened anew for each row and before the call, so that a message logged by an earlier row
        // cannot count for this one.
        platform::LogCapture log;
        EXPECT_TRUE(guildWelfareCloseTo(GuildWelfare::effectValue(m, c.level), c.value));
        EXPECT_EQ(log.contains("not finite, taken as 0"), c.logged);
    }
}

// The buff's own operations go through its row in the data set.
TEST_F(GuildWelfareTest, ABuffReadsItsRowForCostEffectDifferenceAndTexts) {
    // The three rows spell effect_type in upper case, in lower case and as a name that matches no
    // stat. The last one still loads as a row and falls back to attack, which has no effect value.
    ASSERT_TRUE(GuildDataSet::initModel(platform::Json::parse(R"({"guild_model_set": {
        "guild_welfare_model_list": [
            {"id": 3, "init_cost": 100, "cost_inc": 20, "max_level": 9, "effect_inc_rate": 1.25, "effect_type": "INC_HEALTH"},
            {"id": 4, "init_cost": 50, "cost_inc": 5, "max_level": 9, "effect_inc_rate": 0.25, "effect_type": "inc_dragon_gem"},
            {"id": 5, "init_cost": 50, "cost_inc": 5, "max_level": 9, "effect_inc_rate": 2, "effect_type": "no_such_stat"}]}})")));
    struct Case {
        int id, level;
        double cost, current, difference;
        const char* text;
        const char* desc;
    };
    // The difference is the next level's effect minus the current one. Row 3 at level 2 goes from
    // 125 to 156.25, a difference of 31.25, and the text shows it as the whole number 31. Row 4 at
    // level 5 goes from 125 to 150.
    const Case cases[] = {
        {3, 0, 200, 0, 100, "LEVEL_UP\n+100%", "GUILD_WELFARE_EFFECT_DESC_3"},
        {3, 1, 320, 100, 25, "LEVEL_UP\n+25%", "GUILD_WELFARE_EFFECT_DESC_3"},
        {3, 2, 460, 125, 31.25, "LEVEL_UP\n+31%", "GUILD_WELFARE_EFFECT_DESC_3"},
        {4, 5, 50 * 7 + 5 * 15, 125, 25, "LEVEL_UP\n+25%", "GUILD_WELFARE_EFFECT_DESC_4"},
        {5, 4, 50 * 6 + 5 * 10, 0, 0, "LEVEL_UP\n+0%", "GUILD_WELFARE_EFFECT_DESC_5"},
        // A buff without a row costs and gives nothing.
        {99, 4, 0, 0, 0, "LEVEL_UP\n+0%", "GUILD_WELFARE_EFFECT_DESC_99"},
    };
    for (const Case& c : cases) {
        GuildWelfare w;
        w.welfare_id = c.id;
        w.level = c.level;
        SCOPED_TRACE(std::to_string(c.id) + " level " + std::to_string(c.level));
        // Only id 99 lacks a row, and the calls below must cope with that missing model.
        EXPECT_EQ(static_cast<bool>(w.getModel()), c.id != 99);
        EXPECT_DOUBLE_EQ(static_cast<double>(w.getUpgradeCost()), c.cost);
        EXPECT_DOUBLE_EQ(static_cast<double>(w.getCurrentEffectValue()), c.current);
        EXPECT_DOUBLE_EQ(static_cast<double>(w.getDifferentEffectValue()), c.difference);
        EXPECT_EQ(w.getLevelUpAddValueText(), c.text);
        EXPECT_EQ(w.getDesc(), c.desc);
    }
    // The unknown stat name was accepted at load time and became attack, which explains the zero
    // effects of buff 5 above.
    EXPECT_EQ(GuildDataSet::getGuildWelfareModel(5)->effectType, Stat::attack);
    EXPECT_EQ(GuildDataSet::getGuildWelfareModel(3)->getName(), "GUILD_WELFARE_EFFECT_TITLE_3");
}

TEST_F(GuildWelfareTest, ResetPriceComesFromThePriceTable) {
    // Has to run before the price table is loaded: -1 marks a missing price, distinct from a price
    // of 0.
    EXPECT_EQ(GuildDataSet::resetGuildWelfareCost(), -1) << "no price row";
    ASSERT_TRUE(CashDataSet::initModel(platform::Json::parse(
        R"({"cash_model_set": {"cash_model_list": [{"code": "GUILD_WELFARE_RESET", "cost": 300}]}})")));
    EXPECT_EQ(GuildDataSet::resetGuildWelfareCost(), 300);
}

TEST_F(GuildWelfareTest, RebirthPointByRestrictionRows) {
    // Turns pairs of hero level and stage restriction into the list type the function takes. The
    // order of the pairs is kept, and it matters because rows are chosen by position relative to
    // the hero level.
    const auto rows = [](std::initializer_list<std::pair<int, int>> list) {
        std::vector<std::shared_ptr<const GuildWelfareRestrictionModel>> out;
        for (auto [hero, stage] : list) {
            auto r = std::make_shared<GuildWelfareRestrictionModel>();
            r->hero_level = hero;
            r->stage_restriction = stage;
            out.push_back(r);
        }
        return out;
    };
    // Two rows are enough to tell which one was used. At hero level 200 the second gives a bound
    // of 11000, while the first would give 10000.
    const auto two = rows({{0, 100}, {150, 90}});
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<const GuildWelfareRestrictionModel>> rows;
        int heroLevel, stage;
        double point;
    };
    // The row used is the last one before the first whose hero_level is not below the hero's. The
    // numbers fit a bound of (hero level - restriction) x 100: (120 - 100) x 100 = 2000. Past it,
    // the point is the stage in whole hundreds less 100, so 12345 gives 12200. Stage 16779499
    // rounds to 16779500 as a float, which gives 16779400 and not 16779300.
    const Case cases[] = {
        {"no rows", {}, 120, 50000, 0},
        {"at the bound", two, 120, 2000, 0},
        {"just past the bound", two, 120, 2001, 1900},
        {"whole hundreds", two, 120, 12345, 12200},
        {"large stage", two, 120, 2000000, 1999900},
        {"single precision", two, 120, 16779499, 16779400},
        {"the hero level reaching a row stops before it", two, 150, 5001, 4900},
        {"every row below: the last", two, 200, 11000, 0},
        {"every row below: the last, past it", two, 200, 11001, 10900},
        {"no row below the hero level", two, 0, 50000, 0},
        {"no row below, first row above", rows({{10, 0}, {20, 0}}), 5, 90000, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(static_cast<double>(GuildDataSet::rebirthWelfarePoint(c.heroLevel, c.stage, c.rows)),
                         c.point)
            << c.name;
    }
}

// The hero screen and the rebirth popup read the point of the player's level and stage.
TEST_F(GuildWelfareTest, RebirthPointOfThePlayerAsTheRebirthScreensShowIt) {
    EXPECT_DOUBLE_EQ(static_cast<double>(RebirthUI::rebirthWelfarePoint()), 0) << "no player";
    ASSERT_TRUE(GuildDataSet::initModel(platform::Json::parse(R"({"guild_model_set": {
        "guild_welfare_restriction_model_list": [
            {"hero_level": 0, "stage_restriction": 100}, {"hero_level": 150, "stage_restriction": 90}]}})")));
    auto player = std::make_shared<Player>();
    player->id = 7;
    player->level = 120;
    PlayerDataSet::player = player;
    EXPECT_DOUBLE_EQ(static_cast<double>(RebirthUI::rebirthWelfarePoint()), 0) << "stage 1";
    // Level 120 selects the row with restriction 100, so the bound is stage 2000. Stage 2345 lies
    // past it and gives 2300 - 100 = 2200.
    player->set_stage(2345);
    // Stops here if the stage was not stored as given, since the point below would then be
    // computed from another number.
    ASSERT_EQ(player->stage(), 2345);
    EXPECT_DOUBLE_EQ(static_cast<double>(GuildDataSet::getRebirthWelfarePoint()), 2200);
    EXPECT_DOUBLE_EQ(static_cast<double>(RebirthUI::rebirthWelfarePoint()), 2200);
}

}  // namespace
}  // namespace game

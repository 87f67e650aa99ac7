// The battle generator's rolls, shuffle and seeding, and the effect generator kept apart from it.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/StageUtil.h"
#include "battle/UnitStatInfo.h"
#include "core/foundation/UnitEnums.h"
#include "dungeons/DungeonDataSet.h"
#include "platform/Reset.h"
#include "player/EnemyStatDataModel.h"
#include "player/MonsterPoolModel.h"

namespace game {
namespace {

// Each test starts from the same seed, which makes the counted rolls below repeatable. A
// process-wide reset keeps the seed, so TearDown has to take it off explicitly or later tests
// would inherit it.
struct StageUtilTest : testing::Test {
    void SetUp() override {
        platform::resetAll();
        StageUtil::setSeed(42);
    }
    void TearDown() override { StageUtil::setSeed(std::nullopt); }

    template <typename F>
    static int hits(int rolls, F roll) {
        int n = 0;
        for (int i = 0; i < rolls; ++i) n += roll() ? 1 : 0;
        return n;
    }

    // Draws from the shared battle stream and so moves it on: a second call continues where the
    // first stopped unless the stream is started over. The wide range makes a chance match between
    // two seeds practically impossible.
    static std::vector<int> sequence(int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) out.push_back(StageUtil::range(0, 1000000));
        return out;
    }
};

TEST_F(StageUtilTest, PercentRolls) {
    struct Case {
        int prob;
        int min_hits, max_hits;  // of 2000 rolls
    };
    // Chances below 0 and above 100 behave like 0 and 100. For the others the bounds are wide
    // around the expected count: 1 percent of 2000 is 20, within 1 to 60, and 50 percent is 1000,
    // within 850 to 1150.
    for (const Case& c : std::vector<Case>{{-5, 0, 0}, {0, 0, 0}, {1, 1, 60}, {50, 850, 1150}, {100, 2000, 2000},
                                           {250, 2000, 2000}}) {
        SCOPED_TRACE(c.prob);
        const int n = hits(2000, [&] { return StageUtil::isHit(c.prob); });
        EXPECT_GE(n, c.min_hits);
        EXPECT_LE(n, c.max_hits);
    }
}

TEST_F(StageUtilTest, BigAndFractionRolls) {
    EXPECT_EQ(hits(2000, [] { return StageUtil::isHit(BigDouble(0.0)); }), 0);
    EXPECT_EQ(hits(2000, [] { return StageUtil::isHit(BigDouble(100.0)); }), 2000);
    // 50.5 beats the draws 0 to 50: 51 of 100 outcomes.
    const int big = hits(20000, [] { return StageUtil::isHit(BigDouble(50.5)); });
    // 51 percent of 20000 is 10200, so the bounds leave 400 to each side, more than five times the
    // usual spread of about 71.
    EXPECT_GT(big, 9800);
    EXPECT_LT(big, 10600);
    // The float overload takes a fraction, where 1.0f is certain, while the int overload takes a
    // percentage, where 1 is one in a hundred. The type of the argument therefore decides the
    // meaning of the number.
    EXPECT_EQ(hits(2000, [] { return StageUtil::isHit(0.0f); }), 0);
    EXPECT_EQ(hits(2000, [] { return StageUtil::isHit(1.0f); }), 2000);
}

TEST_F(StageUtilTest, DrawRanges) {
    for (int i = 0; i < 5000; ++i) {
        const float v = StageUtil::getNextRand();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        // The integer range leaves out its upper end, so 7 must not appear, while the float effect
        // range below may return its upper end.
        const int k = StageUtil::range(3, 7);
        ASSERT_GE(k, 3);
        ASSERT_LT(k, 7);
        const float e = StageUtil::effectRange(-2.0f, 2.0f);
        ASSERT_GE(e, -2.0f);
        ASSERT_LE(e, 2.0f);
    }
    // A range without width gives back its bound.
    EXPECT_EQ(StageUtil::getRange(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(StageUtil::range(5, 5), 5);
    EXPECT_EQ(StageUtil::range(0), 0);
}

TEST_F(StageUtilTest, ShuffleKeepsTheElementsAndTheArgument) {
    const std::vector<int> empty;
    EXPECT_TRUE(StageUtil::shuffleList(empty).empty());
    EXPECT_EQ(StageUtil::shuffleList(std::vector<int>{7}), std::vector<int>{7});

    const std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
    bool moved = false;
    // One shuffle in 40320 leaves eight elements in place, so a single unchanged result proves
    // nothing; twenty in a row would.
    for (int i = 0; i < 20; ++i) {
        auto out = StageUtil::shuffleList(list);
        // Compared before the sort, which puts the elements back in order to show that none was
        // lost or doubled.
        moved = moved || out != list;
        std::sort(out.begin(), out.end());
        ASSERT_EQ(out, list);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// A battle must replay the same from its seed whether or not effects are shown. Effects therefore
// draw from their own generator; a shared one would shift each battle draw that follows an effect.
TEST_F(StageUtilTest, OneSeedRepeatsTheBattleWithEffectsOnOrOff) {
    const auto first = sequence(50);

    // The process-wide reset starts the stream over from the same seed.
    platform::resetAll();
    EXPECT_EQ(sequence(50), first);

    // Effect draws in between leave the battle stream alone.
    StageUtil::setSeed(42);
    std::vector<int> with_effects;
    for (int i = 0; i < 50; ++i) {
        StageUtil::effectValue();
        StageUtil::effectRange(0, 10);
        with_effects.push_back(StageUtil::range(0, 1000000));
    }
    EXPECT_EQ(with_effects, first);

    StageUtil::setSeed(43);
    EXPECT_NE(sequence(50), first);
}

// A draw equal to the chance must miss, otherwise a chance of 0 could still succeed on a draw of
// 0. One unit takes all the rolls, so a repeated Stun has to report success too.
TEST_F(StageUtilTest, CrowdControlChanceIsStrict) {
    UnitStatInfo u("x", StatDict(), false);
    EXPECT_EQ(hits(1000, [&] { return u.addCC(nullptr, UnitStatInfo::CCType::Stun, 1, 0, 0); }), 0);
    EXPECT_EQ(hits(1000, [&] { return u.addCC(nullptr, UnitStatInfo::CCType::Stun, 1, 0, 100); }), 1000);
}

TEST_F(StageUtilTest, AttackSpeedRatio) {
    struct Case {
        const char* name;
        std::vector<std::pair<Stat, double>> stats;
        float expected;
    };
    // attack_speed is the time between attacks. An increase of 50 gives 1.5, and -40 would give
    // 0.6 but is held at 1. A fixed rate is set against the base rate: 1.5 attacks per second
    // times the interval of 2 gives 3. Without an interval the answer is 1, so nothing is divided
    // by zero.
    const std::vector<Case> cases = {
        {"faster by half", {{Stat::attack_speed, 2}, {Stat::inc_attack_speed, 50}}, 1.5f},
        {"base rate", {{Stat::attack_speed, 2}}, 1.0f},
        {"slowed stays at 1", {{Stat::attack_speed, 2}, {Stat::inc_attack_speed, -40}}, 1.0f},
        {"fixed rate over the base", {{Stat::attack_speed, 2}, {Stat::attack_speed_fix, 1.5}}, 3.0f},
        {"no interval", {}, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StatDict d;
        for (auto [s, v] : c.stats) d.set(s, BigDouble(v));
        UnitStatInfo u("x", d, false);
        EXPECT_NEAR(u.getAtkSpdRatio(), c.expected, 1e-5);
    }
}

TEST(UnitEnumsTest, DamageTypeTexts) {
    EXPECT_EQ(attackDamageTypeOf("P"), AttackDamageType::Physical);
    EXPECT_EQ(attackDamageTypeOf("A"), AttackDamageType::AbilityPower);
    EXPECT_EQ(attackDamageTypeOf("G"), AttackDamageType::None);
    // Length stands for the number of real values, so a value added before it shows up here.
    EXPECT_EQ(static_cast<int>(UnitAttackType::Length), 3);
    EXPECT_EQ(static_cast<int>(UnitMoveType::Length), 2);
}

// The row holds percentages and the stats hold fractions: a chance of 30 becomes 0.3 and an amount
// of 40 becomes 0.4, while durations are taken over unchanged. The boss flag of the pool entry
// decides whether the normal or the boss columns are read.
TEST_F(StageUtilTest, DungeonRowChancesAreStoredAsFractions) {
    DungeonStageModel row;
    row.normal_status_effect_type = "Slow";
    row.normal_status_effect_chance = BigDouble(30.0);
    row.normal_status_effect_value = BigDouble(40.0);
    row.normal_status_effect_duration = BigDouble(2.0);
    row.boss_status_effect_type = "Stun";
    row.boss_status_effect_chance = BigDouble(25.0);
    row.boss_status_effect_duration = BigDouble(1.5);

    MonsterStatInfo normal(std::make_shared<EnemyStatDataModel>(), PoolMonsterInfo("Slime", false, 0));
    normal.dungeonAdjust(row);
    EXPECT_NEAR(static_cast<double>(*normal.stat_dict.find(Stat::attack_slow_chance)), 0.3, 1e-9);
    EXPECT_NEAR(static_cast<double>(*normal.stat_dict.find(Stat::attack_slow_amount)), 0.4, 1e-9);
    // The stat without a suffix holds the duration, not the strength, of the slow.
    EXPECT_NEAR(static_cast<double>(*normal.stat_dict.find(Stat::attack_slow)), 2.0, 1e-9);

    MonsterStatInfo boss(std::make_shared<EnemyStatDataModel>(), PoolMonsterInfo("Slime", true, 0));
    boss.dungeonAdjust(row);
    EXPECT_NEAR(static_cast<double>(*boss.stat_dict.find(Stat::attack_stun_chance)), 0.25, 1e-9);
    EXPECT_NEAR(static_cast<double>(*boss.stat_dict.find(Stat::attack_stun)), 1.5, 1e-9);
}

}  // namespace
}  // namespace game

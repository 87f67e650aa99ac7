// A unit's buff layer on game time, its crowd control and immunities, the hit and attack checks, the
// guild boss passives, the stage-start passives and the result stats the buffs change.
#include <gtest/gtest.h>

#include "battle/ActiveSkillDataSet.h"
#include "battle/StageUtil.h"
#include "battle/UnitStatInfo.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Reset.h"
#include "raid/GuildbossDataSet.h"
#include "shell/game/GameMain.h"
#include "stats/StatData.h"

namespace game {
namespace {

using CC = UnitStatInfo::CCType;

// Each test starts with the game clock at 1 and the same random seed, so a buff of duration d
// added at once ends at 1 + d. TearDown hands the seed and the clock back, because both are static
// and would otherwise carry into the next test.
struct UnitStatInfoTest : testing::Test {
    void SetUp() override {
        platform::resetAll();
        // Several tests below count how often a chance fires. With a fixed seed the counts repeat
        // from run to run, so a count outside its range points to a changed rule or a changed
        // order of draws, not to bad luck.
        StageUtil::setSeed(7);
        at(1);
    }
    void TearDown() override {
        StageUtil::setSeed(std::nullopt);
        GameMain::game_time = 0;
    }

    static void at(double t) { GameMain::game_time = t; }

    // The stats become the record's base values, below the buff layer. The guardian flag matters
    // for the defense cap: the tests below reach 99 with it and 100 without it.
    static UnitStatInfo unit(std::vector<std::pair<Stat, double>> stats = {}, bool guardian = false) {
        StatDict d;
        for (auto& [s, v] : stats) d.set(s, BigDouble(v));
        return UnitStatInfo("Knight", d, guardian);
    }

    static double num(const BigDouble& v) { return static_cast<double>(v); }

    // Calls roll exactly the given number of times, with no early stop. Where roll applies
    // something to a unit, the applications pile up on that same unit.
    template <typename F>
    static int hits(int rolls, F roll) {
        int n = 0;
        for (int i = 0; i < rolls; ++i) n += roll() ? 1 : 0;
        return n;
    }
};

// ---- buffs on game time

TEST_F(UnitStatInfoTest, StacksUpToTheLimitAndEachApplicationRestartsTheDuration) {
    // Base 5 plus 10 for each stack gives 15, 25 and 35. The fourth application meets the limit of
    // 3, so the value stays at 35, but the duration still restarts.
    UnitStatInfo u = unit({{Stat::inc_defense, 5}});
    const std::vector<double> expected = {15, 25, 35, 35};
    for (size_t i = 0; i < expected.size(); ++i) {
        at(1 + static_cast<double>(i));
        u.addBuff(nullptr, 9, 5, 3, Stat::inc_defense, BigDouble(10.0));
        EXPECT_DOUBLE_EQ(num(u.getStat(Stat::inc_defense)), expected[i]) << "application " << i + 1;
    }
    ASSERT_NE(u.getBuffInfo(9), nullptr);
    EXPECT_EQ(u.getBuffInfo(9)->stack, 3);
    // Applications come at times 1, 2, 3 and 4, each with a duration of 5, so the end is 4 + 5 =
    // 9. Counted from the first one it would be 6.
    EXPECT_DOUBLE_EQ(u.getBuffInfo(9)->end_time(), 9);
    at(9);  // the last application at 4 runs until 9
    // The end time is inclusive: the buff still counts at exactly 9 and is gone just after.
    EXPECT_DOUBLE_EQ(num(u.getStat(Stat::inc_defense)), 35);
    at(9.01);
    EXPECT_DOUBLE_EQ(num(u.getStat(Stat::inc_defense)), 5);
    // The expired buff has left the list itself, not only the sum.
    EXPECT_EQ(u.getBuffInfo(9), nullptr);
    EXPECT_TRUE(u.buff_info_list.empty());
}

TEST_F(UnitStatInfoTest, RefreshKeepsTheFirstApplicationsStatAndValue) {
    UnitStatInfo u = unit();
    u.addBuff(nullptr, 3, 4, 2, Stat::inc_evade, BigDouble(10.0));
    // Same id, so this is a refresh: it adds a second stack of the first row's 10 evade, 20 in
    // all, and its own stat, value and duration are dropped. Had the 100 s counted, the check at
    // 5.5 would still find the buff.
    u.addBuff(nullptr, 3, 100, 5, Stat::inc_defense, BigDouble(99.0));
    EXPECT_DOUBLE_EQ(num(u.getStat(Stat::inc_evade)), 20);
    EXPECT_DOUBLE_EQ(num(u.getStat(Stat::inc_defense)), 0);
    at(5.5);  // the first duration, 4 s from the refresh at 1
    EXPECT_DOUBLE_EQ(num(u.getStat(Stat::inc_evade)), 0);

    // A row without a stack limit keeps its one stack through refreshes.
    u.addBuff(nullptr, 8, 4, 0, Stat::inc_evade, BigDouble(10.0));
    // The earlier buff on evade has run out by now, so 10 is this buff alone; a second stack would
    // make it 20.
    u.addBuff(nullptr, 8, 4, 0, Stat::inc_evade, BigDouble(10.0));
    EXPECT_DOUBLE_EQ(num(u.getStat(Stat::inc_evade)), 10);
}

TEST_F(UnitStatInfoTest, PermanentBuffStaysAndDoesNotHoldBackTimedOnes) {
    UnitStatInfo u = unit();
    // A duration of -1 marks a permanent buff. The two timed ones end at 3 and 11.
    u.addBuff(nullptr, 1, -1, 1, Stat::inc_damage, BigDouble(150.0));
    u.addBuff(nullptr, 2, 2, 1, Stat::inc_evade, BigDouble(30.0));
    u.addBuff(nullptr, 3, 10, 1, Stat::inc_evade, BigDouble(5.0));
    // The permanent buff sits at the front of the list. An expiry scan that stopped at the first
    // entry still running would never reach the timed ones behind it, and the checks at 3.5 and
    // 1000 would fail.
    EXPECT_EQ(u.buff_info_list.front().buff_id, 1);
    EXPECT_DOUBLE_EQ(num(u.getStat(Stat::inc_evade)), 35);
    at(3.5);
    EXPECT_DOUBLE_EQ(num(u.getStat(Stat::inc_evade)), 5);
    at(1000);
    EXPECT_DOUBLE_EQ(num(u.getStat(Stat::inc_evade)), 0);
    // 150 in percent points reads back as the factor 1.5, while the evade values above are plain
    // sums: 30 + 5 = 35.
    EXPECT_DOUBLE_EQ(num(u.getStat(Stat::inc_damage)), 1.5);
    EXPECT_EQ(u.buff_info_list.size(), 1u);
}

TEST_F(UnitStatInfoTest, FactorBuffsMultiplyAndComeOutAgain) {
    UnitStatInfo u = unit({{Stat::attack, 100}});
    u.addBuff(nullptr, 1, 2, 1, Stat::inc_damage, BigDouble(120.0));  // percent stat: 1.2
    u.addBuff(nullptr, 2, 5, 1, Stat::inc_damage, BigDouble(150.0));
    // Factors multiply: 1.2 * 1.5 = 1.8, so an attack of 100 becomes 180. The comparison has a
    // tolerance because these products are not exact in floating point.
    EXPECT_NEAR(num(u.buff_dict[Stat::inc_damage]), 1.8, 1e-12);
    EXPECT_NEAR(num(u.getResultAttack(0)), 180, 1e-9);
    // The first buff ended at 3 and the second runs until 6, so only 1.5 is left.
    at(3.5);
    EXPECT_NEAR(num(u.getResultAttack(0)), 150, 1e-9);
    EXPECT_NEAR(num(u.buff_dict[Stat::inc_damage]), 1.5, 1e-12);
    at(7);  // all gone: the entry keeps the neutral value
    EXPECT_NEAR(num(u.getStat(Stat::inc_damage)), 1, 1e-12);
    EXPECT_NEAR(num(u.buff_dict[Stat::inc_damage]), 1, 1e-12);
}

TEST_F(UnitStatInfoTest, AZeroFactorBuffCanBeTakenOut) {
    UnitStatInfo u = unit({{Stat::attack, 100}});
    // A factor of 0 turns the whole product into 0, and dividing by 0 cannot bring the rest back.
    // When this buff ends at 3 the other one must still give 100 * 1.5 = 150, so removal needs
    // another way than division.
    u.addBuff(nullptr, 1, 2, 1, Stat::inc_damage, BigDouble(0.0));
    u.addBuff(nullptr, 2, 5, 1, Stat::inc_damage, BigDouble(150.0));
    EXPECT_DOUBLE_EQ(num(u.getResultAttack(0)), 0);
    at(3.5);
    EXPECT_NEAR(num(u.getResultAttack(0)), 150, 1e-9);
}

TEST_F(UnitStatInfoTest, CachedResultsFollowBuffChangesAndExpiry) {
    UnitStatInfo u = unit({{Stat::defense, 40}, {Stat::move_speed, 1}}, true);
    // Reading before the first buff fills the cached result. Without this read the next check
    // could pass even if adding a buff left an old result in place.
    EXPECT_DOUBLE_EQ(num(u.getResultDefense()), 40);
    u.addBuff(nullptr, 5, 2, 1, Stat::inc_defense, BigDouble(30.0));
    EXPECT_DOUBLE_EQ(num(u.getResultDefense()), 70);
    // 40 + 30 + 60 = 130, which the guardian cap cuts to 99.
    u.addBuff(nullptr, 6, 2, 1, Stat::inc_defense, BigDouble(60.0));
    EXPECT_DOUBLE_EQ(num(u.getResultDefense()), 99);  // guardian cap
    // Both buffs ended at 3, so only the base 40 may remain, even though the last cached result
    // was 99.
    at(3.5);
    // The result read scans by itself: no getStat in between.
    EXPECT_DOUBLE_EQ(num(u.getResultDefense()), 40);
}

TEST_F(UnitStatInfoTest, AddStatIsSeenOnlyAfterTheNextBuffChange) {
    UnitStatInfo u = unit({{Stat::health, 500}});
    EXPECT_DOUBLE_EQ(num(u.getResultHealth()), 500);
    u.addStat(Stat::health, BigDouble(100.0));
    // addStat alone leaves the cached result standing, so a caller that adds base stats late still
    // reads the old value.
    EXPECT_DOUBLE_EQ(num(u.getResultHealth()), 500);
    // The buff is on evade and has nothing to do with health. Any change in the buff list is
    // enough to rebuild the results, and only then does 500 + 100 show.
    u.addBuff(nullptr, 1, 1, 1, Stat::inc_evade, BigDouble(1.0));
    EXPECT_DOUBLE_EQ(num(u.getResultHealth()), 600);
}

TEST_F(UnitStatInfoTest, SkillBuffRows) {
    struct Case {
        const char* buff_type;
        Stat stat;
        double expected;  // the stat after the buff
    };
    const Case cases[] = {
        {"Inc Damage", Stat::inc_damage, 1.2},    // percent factor: (100 + 20) / 100
        {"Inc P_Armor", Stat::inc_defense, 120},  // plain stat: 100 + 20
        {"Inc Luck", Stat::inc_damage, 1},        // not an option name: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buff_type);
        // A new unit for each row, since all rows share id 31: on one unit the second row would
        // count as a refresh and keep the first row's stat and value.
        UnitStatInfo u = unit();
        ActiveSkillBuffModel row;
        row.id = 31;
        row.buff_type = c.buff_type;
        row.duration = 3;
        row.max_stack = 2;
        row.value = BigDouble(20.0);
        u.addBuff(nullptr, row);
        EXPECT_NEAR(num(u.getStat(c.stat)), c.expected, 1e-12);
    }
}

TEST_F(UnitStatInfoTest, DefenseDebuffsAndIgnoreDecResistance) {
    // 100 points always ignores; 0 never does.
    UnitStatInfo hard = unit({{Stat::defense, 50}, {Stat::ignore_dec_resistance, 100}});
    // One debuff slipping through in 200 tries would leave buff 4 on the record and bring defense
    // down to 30.
    for (int i = 0; i < 200; ++i) hard.addBuff(nullptr, 4, 5, 1, Stat::dec_defense, BigDouble(20.0));
    EXPECT_EQ(hard.getBuffInfo(4), nullptr);
    EXPECT_DOUBLE_EQ(num(hard.getResultDefense()), 50);

    // Without the resistance stat the same debuff lands at once: 50 - 20 = 30.
    UnitStatInfo soft = unit({{Stat::defense, 50}});
    EXPECT_EQ(hits(2000, [&] { return soft.checkIgnoreDecResistance(); }), 0);
    soft.addBuff(nullptr, 4, 5, 1, Stat::dec_defense, BigDouble(20.0));
    EXPECT_DOUBLE_EQ(num(soft.getResultDefense()), 30);

    // Other stats are never ignored.
    hard.addBuff(nullptr, 5, 5, 1, Stat::dec_critical_chance, BigDouble(20.0));
    EXPECT_NE(hard.getBuffInfo(5), nullptr);
}

// ---- crowd control

TEST_F(UnitStatInfoTest, FreshRecordSuffersNothingOnceTheClockRuns) {
    UnitStatInfo u = unit();
    // Just above 0, because end times are inclusive: an end time of 0 would still count at 0
    // itself, but no longer at 0.1.
    at(0.1);
    EXPECT_FALSE(u.isStun());
    EXPECT_FALSE(u.isSilence());
    EXPECT_FALSE(u.isSlow());
    EXPECT_FALSE(u.isKnockBack());
    EXPECT_EQ(u.isPoison(), 0.0f);
}

TEST_F(UnitStatInfoTest, StunAndSilenceEndTimesOnlyMoveForward) {
    UnitStatInfo u = unit();
    EXPECT_TRUE(u.addCC(nullptr, CC::Stun, 5, 0, 100));  // until 6
    at(2);
    // The result says that the effect landed, not that it changed anything: 2 + 2 = 4 lies before
    // 6, so the stored end stays, and the call still returns true.
    EXPECT_TRUE(u.addCC(nullptr, CC::Stun, 2, 0, 100));  // 4 is earlier: stays 6
    EXPECT_DOUBLE_EQ(u.cc_dict[static_cast<size_t>(CC::Stun)], 6);
    at(6);
    EXPECT_TRUE(u.isStun());
    at(6.01);
    EXPECT_FALSE(u.isStun());

    // Permanent until a timed one replaces it, after which it ends normally.
    EXPECT_TRUE(u.addCC(nullptr, CC::Silence, -1, 0, 100));
    at(500);
    EXPECT_TRUE(u.isSilence());
    // The one exception to ends that only move forward: over a permanent silence the timed one
    // wins, and it ends at 500 + 1 = 501.
    EXPECT_TRUE(u.addCC(nullptr, CC::Silence, 1, 0, 100));
    at(501.5);
    EXPECT_FALSE(u.isSilence());
    EXPECT_FALSE(u.isStun());
}

TEST_F(UnitStatInfoTest, KnockbackLastsHalfItsDistance) {
    UnitStatInfo u = unit();
    at(3);
    // A distance of 1 gives half a second, so the knockback ends at 3.5, which still counts. The
    // passed duration of 99 would have held it until 102.
    EXPECT_TRUE(u.addCC(nullptr, CC::Knockback, 99, 1, 100));  // the duration is not used
    at(3.5);
    EXPECT_TRUE(u.isKnockBack());
    at(3.51);
    EXPECT_FALSE(u.isKnockBack());
}

TEST_F(UnitStatInfoTest, SlowAndPoisonAreReplacedByEqualOrStrongerOnes) {
    UnitStatInfo u = unit({{Stat::move_speed, 2}});
    EXPECT_TRUE(u.addCC(nullptr, CC::Slow, 10, 40, 100));
    // Taken over, this one would have moved the end to 21. Strength decides, not length, so the
    // value stays 40 and the end 1 + 10 = 11.
    EXPECT_TRUE(u.addCC(nullptr, CC::Slow, 20, 20, 100));  // weaker: nothing changes, still true
    EXPECT_EQ(u.slow_value, 40.0f);
    EXPECT_DOUBLE_EQ(u.cc_dict[static_cast<size_t>(CC::Slow)], 11);
    EXPECT_TRUE(u.addCC(nullptr, CC::Slow, 1, 50, 100));  // stronger, shorter: replaces
    EXPECT_DOUBLE_EQ(u.cc_dict[static_cast<size_t>(CC::Slow)], 2);
    // A slow of 50 takes half of the speed: 2 * (1 - 0.5) = 1. The Orig form leaves the slow out
    // and still gives 2.
    EXPECT_NEAR(num(u.getResultMoveSpeed()), 1.0, 1e-6);
    EXPECT_NEAR(num(u.getResultMoveSpeedOrig()), 2.0, 1e-12);
    at(2.5);  // ended: a weaker one takes over
    EXPECT_NEAR(num(u.getResultMoveSpeed()), 2.0, 1e-12);
    // An ended slow no longer blocks a weaker one, although 30 is less than the last 50: 2 * (1 -
    // 0.3) = 1.4.
    EXPECT_TRUE(u.addCC(nullptr, CC::Slow, 3, 30, 100));
    EXPECT_NEAR(num(u.getResultMoveSpeed()), 1.4, 1e-6);

    EXPECT_TRUE(u.addCC(nullptr, CC::Poison, -1, 0.02f, 100));
    at(10000);
    EXPECT_FLOAT_EQ(u.isPoison(), 0.02f);
    // The permanent poison holds 0.02, yet the weaker 0.01 replaces it, and the poison then ends
    // at 10001. So a timed poison can cut a permanent one short.
    EXPECT_TRUE(u.addCC(nullptr, CC::Poison, 1, 0.01f, 100));  // a permanent one counts as ended
    EXPECT_FLOAT_EQ(u.isPoison(), 0.01f);
    at(10001.5);
    EXPECT_EQ(u.isPoison(), 0.0f);
}

TEST_F(UnitStatInfoTest, ChanceAndImmunities) {
    // The two scales differ: immunity is a fraction, where 1 blocks everything, while prob is in
    // percent points, where 100 lets everything through.
    struct Case {
        const char* name;
        CC type;
        Stat immunity;  // read as a fraction
        double immune;  // its value
        float prob;     // percent points
        int expected;   // of 1000
    };
    const Case cases[] = {
        {"prob 0 never", CC::Stun, Stat::stun_immune, 0, 0, 0},
        {"prob 100 always", CC::Stun, Stat::stun_immune, 0, 100, 1000},
        {"stun immune", CC::Stun, Stat::stun_immune, 1, 100, 0},
        {"slow immune", CC::Slow, Stat::slow_immune, 1, 100, 0},
        {"knockback immune", CC::Knockback, Stat::knockback_immune, 1, 100, 0},
        {"silence has no immunity", CC::Silence, Stat::stun_immune, 1, 100, 1000},
        {"poison has no immunity", CC::Poison, Stat::slow_immune, 1, 100, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One unit takes all 1000 tries. That works because addCC also returns true while the same
        // effect is already running, so the count is the number of tries that passed both chance
        // and immunity.
        UnitStatInfo u = unit({{c.immunity, c.immune}});
        EXPECT_EQ(hits(1000, [&] { return u.addCC(nullptr, c.type, 1, 10, c.prob); }), c.expected);
    }
    // A quarter immunity stops about a quarter.
    UnitStatInfo u = unit({{Stat::stun_immune, 0.25}});
    // Three quarters get through: 4000 * 0.75 = 3000 expected, with 200 of room on either side.
    const int n = hits(4000, [&] { return u.addCC(nullptr, CC::Stun, 1, 0, 100); });
    EXPECT_GT(n, 2800);
    EXPECT_LT(n, 3200);
}

TEST_F(UnitStatInfoTest, CrowdControlRowGoesThroughTheGeneralForm) {
    UnitStatInfo u = unit();
    // The row is filled by position, so a new order of the model's numeric fields would change its
    // meaning without an error from the compiler. The 35 is the value that must arrive as the
    // slow's strength.
    ActiveSkillCCModel row{100, 2, 35, 12, CC::Slow};
    EXPECT_TRUE(u.addCC(nullptr, row));
    EXPECT_TRUE(u.isSlow());
    EXPECT_EQ(u.slow_value, 35.0f);
}

// ---- hit and attack checks

TEST_F(UnitStatInfoTest, NormalAttackRows) {
    // With no chance stat the checks give no row at all, rather than a row with a zero effect.
    UnitStatInfo none = unit();
    EXPECT_EQ(hits(1000, [&] { return none.checkNormalAttackStun().has_value(); }), 0);
    EXPECT_EQ(hits(1000, [&] { return none.checkNormalAttackSlow().has_value(); }), 0);
    EXPECT_EQ(hits(1000, [&] { return none.checkNormalAttackKnockback().has_value(); }), 0);

    // The chances here are fractions, so 1 fires on every attack. The duration and strength come
    // from their own stats.
    UnitStatInfo u = unit({{Stat::attack_stun_chance, 1},
                           {Stat::attack_stun, 1.5},
                           {Stat::attack_slow_chance, 1},
                           {Stat::attack_slow, 2},
                           {Stat::attack_knockback_chance, 1},
                           {Stat::attack_knockback, 0.8}});
    const auto stun = u.checkNormalAttackStun();
    ASSERT_TRUE(stun);
    EXPECT_EQ(stun->id, -1000);
    EXPECT_EQ(stun->type, CC::Stun);
    EXPECT_FLOAT_EQ(stun->duration, 1.5f);
    // The row carries prob 100 because the attack's own chance has been rolled by then. A smaller
    // number would make addCC roll a second time.
    EXPECT_EQ(stun->prob, 100);
    const auto slow = u.checkNormalAttackSlow();
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->id, -1001);
    EXPECT_FLOAT_EQ(slow->duration, 2);
    EXPECT_FLOAT_EQ(slow->value, 30);  // no amount: 30
    const auto kb = u.checkNormalAttackKnockback();
    ASSERT_TRUE(kb);
    EXPECT_EQ(kb->id, -1002);
    EXPECT_EQ(kb->type, CC::Knockback);
    // The duration stays 0 since a knockback's length follows from its distance: 0.8 gives 0.4 s.
    EXPECT_FLOAT_EQ(kb->duration, 0);
    EXPECT_FLOAT_EQ(kb->value, 0.8f);

    // The amount is a fraction; the slow is in percent points.
    UnitStatInfo amount = unit({{Stat::attack_slow_chance, 1}, {Stat::attack_slow_amount, 0.25}});
    EXPECT_FLOAT_EQ(amount.checkNormalAttackSlow()->value, 25);

    // A chance of 0.3 fires about 30 % of attacks.
    UnitStatInfo some = unit({{Stat::attack_stun_chance, 0.3}});
    // 4000 * 0.3 = 1200 expected, with 200 of room on either side.
    const int n = hits(4000, [&] { return some.checkNormalAttackStun().has_value(); });
    EXPECT_GT(n, 1000);
    EXPECT_LT(n, 1400);
}

TEST_F(UnitStatInfoTest, HitPassivesAddTheirOwnBuffs) {
    // These chances are in percent points, unlike the attack chances above: 100 is certain here,
    // where 1 was certain there. The buffs end at 1 + 2 = 3 and 1 + 3 = 4.
    UnitStatInfo u = unit({{Stat::inc_phy_damage_reduce_chance, 100},
                           {Stat::inc_phy_damage_reduce_duration, 2},
                           {Stat::absolute_evade_chance, 100},
                           {Stat::absolute_evade, 3}});
    u.checkHitPhyImmune();
    u.checkHitMagImmune();  // no chance: nothing
    EXPECT_TRUE(u.checkHitAbsoluteEvade());
    // Each passive has a reserved buff id, so the physical and magical ones can be told apart and
    // a repeat refreshes its own buff only.
    ASSERT_NE(u.getBuffInfo(UnitStatInfo::phy_immune_buff_id), nullptr);
    EXPECT_EQ(u.getBuffInfo(UnitStatInfo::mag_immune_buff_id), nullptr);
    EXPECT_DOUBLE_EQ(num(u.getStat(Stat::inc_phy_damage_reduce)), 100);
    EXPECT_DOUBLE_EQ(num(u.getStat(Stat::inc_absolute_evade)), 100);
    EXPECT_DOUBLE_EQ(num(u.getResultDefense()), 100);  // monster cap
    // Between the two ends: the physical reduction stopped at 3, the evade runs until 4.
    at(3.5);
    EXPECT_DOUBLE_EQ(num(u.getStat(Stat::inc_phy_damage_reduce)), 0);
    EXPECT_DOUBLE_EQ(num(u.getStat(Stat::inc_absolute_evade)), 100);
    at(4.5);
    EXPECT_DOUBLE_EQ(num(u.getStat(Stat::inc_absolute_evade)), 0);

    // Many rolls at both ends of the scale: 0 must not fire even once, and 100 must not miss even
    // once.
    UnitStatInfo zero = unit();
    EXPECT_EQ(hits(2000, [&] { return zero.checkHitAbsoluteEvade(); }), 0);
    EXPECT_EQ(hits(2000, [&] { return zero.checkRangeDamageReduce(); }), 0);
    EXPECT_EQ(hits(2000, [&] { return zero.checkAbsoluteDamage(); }), 0);
    UnitStatInfo full = unit({{Stat::range_damage_reduce, 100}, {Stat::absolute_damage, 100}});
    EXPECT_EQ(hits(2000, [&] { return full.checkRangeDamageReduce(); }), 2000);
    EXPECT_EQ(hits(2000, [&] { return full.checkAbsoluteDamage(); }), 2000);
}

TEST_F(UnitStatInfoTest, TemporaryImmuneCoversTheFirstHits) {
    // The argument counts from 0, so a value of 2 covers 0 and 1, and 2 is the first hit that gets
    // through.
    UnitStatInfo u = unit({{Stat::temporary_immune, 2}});
    EXPECT_TRUE(u.checkHitTemporaryImmune(0));
    EXPECT_TRUE(u.checkHitTemporaryImmune(1));
    EXPECT_FALSE(u.checkHitTemporaryImmune(2));
}

TEST_F(UnitStatInfoTest, DamageImmunityByAttacker) {
    // Registers a small definition under its type name, which is how the immunity check finds the
    // attacker. As the cases show, shot "0" counts as melee and "101" as range, attribute "P" as
    // physical and "A" as magical.
    auto model = [](const std::string& type, const std::string& group, const char* shot, const char* attr) {
        auto m = std::make_shared<GuardianModel>();
        m->guardian_type = type;
        m->group = group;
        m->shot_obj = shot;
        m->attack_attribute = attr;
        m->setData();
        GuardianDataSet::guardian_model_dict[type] = m;
    };
    model("PatchMelee", "Patch", "0", "P");
    model("CheatRange", "Cheat", "101", "A");
    model("Other", "Rogue", "0", "P");
    // Total immunity holds even against an attacker with no definition. The other immunities
    // depend on the attacker's definition, so with an unknown name they do not apply, as the
    // second case shows for the physical one.
    struct Case {
        Stat stat;
        const char* attacker;
        bool expected;
    };
    const Case cases[] = {
        {Stat::total_immune, "NoSuchType", true},  {Stat::phy_immune, "NoSuchType", false},
        {Stat::patch_immune, "PatchMelee", true},  {Stat::patch_immune, "CheatRange", false},
        {Stat::cheat_immune, "CheatRange", true},  {Stat::melee_immune, "PatchMelee", true},
        {Stat::melee_immune, "CheatRange", false}, {Stat::range_immune, "CheatRange", true},
        {Stat::phy_immune, "PatchMelee", true},    {Stat::phy_immune, "CheatRange", false},
        {Stat::mag_immune, "CheatRange", true},    {Stat::mag_immune, "Other", false},
        {Stat::melee_immune, "Other", true},       {Stat::publi_immune, "Other", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(statName(c.stat)) + " vs " + c.attacker);
        // One immunity on a new unit for each case, so that no other stat can be what blocks the
        // hit.
        UnitStatInfo u = unit({{c.stat, 1}});
        EXPECT_EQ(u.checkDmgImmune(c.attacker), c.expected);
    }
    EXPECT_FALSE(unit().checkDmgImmune("PatchMelee"));
}

// ---- guild boss passives and stage-start passives

TEST_F(UnitStatInfoTest, GuildBossPassives) {
    UnitStatInfo boss = unit();
    auto passive = [](int id, int type, float value, int rate) {
        GuildbossBossPassiveModel p;
        p.id = id;
        p.type = type;
        p.value = value;
        p.rate = rate;
        return p;
    };
    // The passive becomes a permanent buff under its negated id, 11 as -11, which keeps it apart
    // from buffs with positive ids.
    boss.addGbbp(&boss, passive(11, 1, 3, 100));   // IgnoreDamage: temporary_immune
    boss.addGbbp(&boss, passive(12, 4, 15, 100));  // DecSkillChance
    boss.addGbbp(&boss, passive(13, 3, 40, 0));    // rate 0: never
    boss.addGbbp(&boss, passive(14, 9, 40, 100));  // no such type
    EXPECT_DOUBLE_EQ(num(boss.getStat(Stat::temporary_immune)), 3);
    // The reduction is in points off the given chance: 50 - 15 = 35.
    EXPECT_EQ(boss.getSkillCastChance(50), 35);
    EXPECT_DOUBLE_EQ(num(boss.getStat(Stat::range_damage_reduce)), 0);
    ASSERT_NE(boss.getBuffInfo(-11), nullptr);
    EXPECT_TRUE(boss.getBuffInfo(-11)->isPermanent());
    // Two of the four passives stay: 13 fails its rate of 0 and 14 has a type that matches
    // nothing. Neither may leave an empty entry behind.
    EXPECT_EQ(boss.buff_info_list.size(), 2u);
    at(1e6);
    EXPECT_DOUBLE_EQ(num(boss.getStat(Stat::temporary_immune)), 3);

    // A guardian's passive with the boss as caster: the poison lasts the whole battle.
    UnitStatInfo guardian = unit({}, true);
    // This type arrives as crowd control, not as a stat buff, so it is read through isPoison. Its
    // rate still decides: with 0 the second guardian stays unharmed.
    guardian.addGbbp(&boss, passive(15, 5, 0.01f, 100));
    EXPECT_FLOAT_EQ(guardian.isPoison(), 0.01f);
    UnitStatInfo lucky = unit({}, true);
    lucky.addGbbp(&boss, passive(15, 5, 0.01f, 0));
    EXPECT_EQ(lucky.isPoison(), 0.0f);
}

TEST_F(UnitStatInfoTest, StageStartPassives) {
    // Without the stats neither passive starts, and no buff with zero duration is left in the
    // list.
    UnitStatInfo plain = unit();
    EXPECT_FALSE(plain.checkStageStartUltimateDash());
    plain.checkStageStartImmuneBubble();
    EXPECT_TRUE(plain.buff_info_list.empty());

    // The stat values are durations in seconds: the dash runs until 1 + 2 = 3 and the bubble until
    // 1 + 3 = 4.
    UnitStatInfo u = unit({{Stat::ultimate_dash, 2}, {Stat::immune_bubble, 3}});
    EXPECT_TRUE(u.checkStageStartUltimateDash());
    EXPECT_DOUBLE_EQ(num(u.getStat(Stat::inc_absolute_evade)), 100);
    u.checkStageStartImmuneBubble();
    const BuffInfo* phy = u.getBuffInfo(UnitStatInfo::phy_immune_bubble_buff_id);
    const BuffInfo* mag = u.getBuffInfo(UnitStatInfo::mag_immune_bubble_buff_id);
    // Exactly one of the two bubbles may appear, physical or magical. The checks that follow use
    // whichever came up, so they do not depend on the draw.
    ASSERT_TRUE((phy != nullptr) != (mag != nullptr));
    const BuffInfo* bubble = phy ? phy : mag;
    EXPECT_EQ(bubble->buff_stat, phy ? Stat::phy_immune : Stat::mag_immune);
    EXPECT_DOUBLE_EQ(bubble->end_time(), 4);
    EXPECT_FALSE(u.checkDmgImmune(""));  // no definition: only total immunity counts
    at(3.5);
    EXPECT_DOUBLE_EQ(num(u.getStat(Stat::inc_absolute_evade)), 0);
}

// ---- result stats the buff layer reads, and the texts

TEST_F(UnitStatInfoTest, LevelPlusOneAttackUsesTheAttackFactors) {
    auto g = std::make_shared<Guardian>();
    g->guardian_type = "Knight";
    g->level_plus_one_attack = BigDouble(200.0);
    StatDict d;
    d.set(Stat::attack, BigDouble(100.0));
    d.set(Stat::inc_damage, BigDouble(1.5));
    d.set(Stat::dec_damage, BigDouble(2.0));
    d.set(Stat::inc_story_damage, BigDouble(1.1));
    d.set(Stat::attack_stack, BigDouble(3.0));
    GuardianStatInfo s(g, d);
    // 200 * 1.5 * 1.1 / 2 = 165, and the current level's 100 gives 82.5 with the same factors. The
    // attack_stack of 3 takes no part in either result.
    EXPECT_NEAR(num(s.getLevelPlusOneResultAttack()), 165, 1e-9);
    EXPECT_NEAR(num(s.getResultAttack(0)), 82.5, 1e-9);
    // A record without a guardian gives 0 instead of reading through a missing one.
    EXPECT_DOUBLE_EQ(num(GuardianStatInfo().getLevelPlusOneResultAttack()), 0);
}

TEST_F(UnitStatInfoTest, GuardianSkinFollowsItsAwakenGradesFromRankTwo) {
    auto row = std::make_shared<GuardianModel>();
    row->guardian_type = "Knight";
    row->grade = 3;
    GuardianDataSet::guardian_model_dict["Knight"] = row;
    struct Case {
        int grade, rank;
        const char* skin;
    };
    // The skin number is the grade minus the base grade of 3, and it needs rank 2 or more: grade 4
    // at rank 2 gives awaken_01, grade 5 gives awaken_02. Three grades above the base, or below
    // it, falls back to normal.
    const Case cases[] = {{3, 5, "normal"},    {4, 1, "normal"}, {4, 2, "awaken_01"},
                          {5, 3, "awaken_02"}, {6, 7, "normal"}, {2, 4, "normal"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.grade) + "/" + std::to_string(c.rank));
        auto g = std::make_shared<Guardian>();
        g->guardian_type = "Knight";
        g->grade = c.grade;
        g->rank = c.rank;
        EXPECT_EQ(GuardianStatInfo(g).getSkinKey(), c.skin);
    }
    EXPECT_EQ(GuardianStatInfo().getSkinKey(), "normal");
}

TEST_F(UnitStatInfoTest, DebugTexts) {
    UnitStatInfo u = unit({{Stat::defense, 30}, {Stat::move_speed, 2}, {Stat::attack_range, 1.5}});
    // The slow halves the speed, so the move_speed text shows 1 with the speed before the slow, 2,
    // in brackets. The spaces and color tags are part of the expected text.
    u.addCC(nullptr, CC::Slow, 5, 50, 100);
    EXPECT_EQ(u.getResultStatStr(UnitStatInfo::ResultStat::defense, 0),
              "result defense                   : <color=blue>3.000000E+001</color>\n");
    EXPECT_EQ(u.getResultStatStr(UnitStatInfo::ResultStat::move_speed, 0),
              "result move_speed           : <color=blue>1.000000E+000 (2.000000E+000) </color>\n");
    EXPECT_EQ(u.getResultStatStr(UnitStatInfo::ResultStat::attack_range, 0),
              "result attack_range          : <color=blue>1.500000E+000 (1.500000E+000) </color>\n");
    // 11 lies outside the printable stats and gives an empty text, not an error.
    EXPECT_EQ(u.getResultStatStr(static_cast<UnitStatInfo::ResultStat>(11), 0), "");
    const std::string all = u.printResultStatAll("boss", 0);
    EXPECT_EQ(all.rfind("~~~~~~~~~~~~~~~~~~~~~~ boss ~~~~~~~~~~~~~~~~~~~~~~\nresult attack", 0), 0u);
    // The header's newline plus 11 more, which fits one line for each value from 0 to 10.
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 12);
    EXPECT_EQ(u.getSdKey(), "knight");
    // With no buff, a factor stat shows its neutral value of 1, not 0.
    EXPECT_EQ(u.getBuffString(Stat::inc_damage), "1.000000E+000");
}

}  // namespace
}  // namespace game

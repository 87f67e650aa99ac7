// The battle record: damage totals and their observers, the developer text lines and the ranking of
// the player's best damage dealers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "LaneFixture.h"
#include "battle/CombatLog.h"
#include "battle/CombatManager.h"
#include "core/config/Setting.h"

namespace game {
namespace {

using lane::LaneTest;

// Drives the static battle log through direct doDamage calls, real attacks, buffs and crowd
// control, and checks what it stores and whom it tells. Units stand on the lane fixture's two
// parties, and totals are kept per attacking unit. Damage meter observers hear a unit and its new
// total, while text observers hear finished lines. Both kinds are registered under the address of
// a local variable, which serves only as a key. Since the log and the live setting outlive a test,
// the fixture clears them around each one; big numbers are compared as doubles.
double num(const BigDouble& v) {
    return static_cast<double>(v);
}

struct CombatLogTest : LaneTest {
    void SetUp() override {
        LaneTest::SetUp();
        CombatLog::reset();
        // A reset drops the damage meters but keeps the text observers, so these are cleared by
        // hand. Otherwise callbacks from an earlier test would stay registered while the locals
        // they captured are gone.
        CombatLog::combat_log_check_action_list.clear();
    }
    void TearDown() override {
        // One test switches this on. Left set, it would silence the text lines that later tests
        // wait for.
        Setting::isLive = false;
        LaneTest::TearDown();
    }
    using Call = std::pair<const UnitObject*, double>;
};

TEST_F(CombatLogTest, AKillCallsEachObserverTwiceAttackerFirst) {
    UnitObject* a = unit(left, 0);
    UnitObject* t = unit(right, 0.5f);
    // Gives the target a total of its own before anyone listens, so its call at the kill carries a
    // recognisable 7.
    CombatLog::doDamage(t, a, BigDouble(7.0), false, false);  // the target dealt 7 before
    std::vector<std::string> calls;
    int first = 0, second = 0;
    CombatLog::registerDamageMeterCheck(&first, [&](const UnitObject* u, const BigDouble& total) {
        calls.push_back(std::string("1:") + (u == a ? "a " : "t ") + total.ToString());
    });
    // Leaves during its first call, yet still hears the second call of the same kill. The repeated
    // unregister in that second call finds nothing and does no harm.
    CombatLog::registerDamageMeterCheck(&second, [&](const UnitObject* u, const BigDouble& total) {
        calls.push_back(std::string("2:") + (u == a ? "a " : "t ") + total.ToString());
        CombatLog::unregisterDamageMeterCheck(&second);  // may leave during the call
    });
    // 150 is above the target's health, so a single blow kills.
    a->statInfo->stat_dict.set(Stat::attack, BigDouble(150.0));
    a->statInfo->clearCache();
    CombatManager::doAttackTarget(a, t, false);
    ASSERT_TRUE(t->is_dead);
    // The order is by observer, not by unit: the first one gets both calls before the second gets
    // either.
    EXPECT_EQ(calls, (std::vector<std::string>{"1:a 1.500000E+002", "1:t 7.000000E+000", "2:a 1.500000E+002",
                                               "2:t 7.000000E+000"}));
    EXPECT_DOUBLE_EQ(num(CombatLog::getDamage(a)), 150) << "the whole blow, not the health it took";

    // Without a kill one call each; the one that left hears nothing.
    calls.clear();
    // A fresh target that survives, so only the attacker is reported: 150 and 5 make 155.
    UnitObject* other = unit(right, 0.6f);
    CombatLog::doDamage(a, other, BigDouble(5.0), true, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"1:a 1.550000E+002"}));
}

TEST_F(CombatLogTest, ObserversRegisterOnceAndBattleStartsDropOnlyDamageMeters) {
    UnitObject* a = unit(left, 0);
    UnitObject* t = unit(right, 0.5f);
    int meter = 0, panel = 0, stale = 0;
    int meterCalls = 0, lines = 0, staleCalls = 0;
    // Registered before the reset, so it must have been dropped by the time damage is dealt.
    CombatLog::registerDamageMeterCheck(&stale, [&](const UnitObject*, const BigDouble&) { ++staleCalls; });
    CombatLog::registerCombatLogCheck(&panel, [&](const std::string&) { ++lines; });
    // The same key again. The extra 100 tells the outcomes apart: 1 if the second registration is
    // ignored, 100 if it replaces the first, 101 if both are kept.
    CombatLog::registerCombatLogCheck(&panel, [&](const std::string&) { lines += 100; });
    CombatLog::reset();  // a battle starts
    CombatLog::registerDamageMeterCheck(&meter, [&](const UnitObject*, const BigDouble&) { ++meterCalls; });
    CombatLog::registerDamageMeterCheck(&meter,
                                        [&](const UnitObject*, const BigDouble&) { meterCalls += 100; });
    CombatLog::unregisterDamageMeterCheck(&stale);  // not registered any more: nothing
    CombatLog::doDamage(a, t, BigDouble(3.0), false, false);
    EXPECT_EQ(staleCalls, 0);
    EXPECT_EQ(meterCalls, 1);
    EXPECT_EQ(lines, 1);
    // The counter starts at 1 after a reset and holds the number of the next line, so one line
    // leaves it at 2.
    EXPECT_EQ(CombatLog::log_id, 2);
    CombatLog::unregisterCombatLogCheck(&panel);
    CombatLog::doDamage(a, t, BigDouble(3.0), false, false);
    EXPECT_EQ(lines, 1);
    // The line is still written and numbered with no observer left to hear it.
    EXPECT_EQ(CombatLog::log_id, 3);
}

// Amounts in the big number's default text form.
TEST_F(CombatLogTest, TextLinesOfDamageBuffsAndCrowdControl) {
    UnitObject* a = unit(left, 0);
    UnitObject* t = unit(right, 0.5f, 1, 1, 2, "archer");
    std::vector<std::string> lines;
    int panel = 0;
    CombatLog::registerCombatLogCheck(&panel, [&](const std::string& l) { lines.push_back(l); });
    // Every line below opens with this time after its number.
    GameMain::game_time = 2.5;
    CombatLog::doDamage(a, t, BigDouble(10.0), false, false);
    // A null attacker is written as system and gets no entry in the damage totals.
    CombatLog::doDamage(nullptr, t, BigDouble(4.0), true, true);
    t->statInfo->addBuff(a->statInfo.get(), 3, 10.0f, 1, Stat::dec_defense, BigDouble(50.0));
    ActiveSkillCCModel stun;
    stun.type = ActiveSkillCCModel::CCType::Stun;
    stun.duration = 1.5f;
    stun.prob = 100;
    t->statInfo->addCC(nullptr, stun);
    // Damage, buff and status lines share one running number.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "#1\t2.5 : damage : knight -> archer    1.000000E+001 (Normal / Not Critical)",
                         "#2\t2.5 : damage : system -> archer    4.000000E+000 (Skill / Critical)",
                         "#3\t2.5 : buff : knight -> archer    dec_defense-5.000000E+001   10sec",
                         "#4\t2.5 : status : system -> archer    Stun   1.5sec",
                     }));
    EXPECT_TRUE(CombatLog::damage_meter_dict.size() == 1) << "the system keeps no total";
}

TEST_F(CombatLogTest, LiveBuildsWriteNoLinesButKeepTheTotals) {
    // Set after the fixture's reset, so log_id is still 1 and must stay there: a suppressed line
    // uses up no number.
    Setting::isLive = true;
    UnitObject* a = unit(left, 0);
    UnitObject* t = unit(right, 0.5f);
    int panel = 0, meter = 0, lines = 0, meterCalls = 0;
    CombatLog::registerCombatLogCheck(&panel, [&](const std::string&) { ++lines; });
    CombatLog::registerDamageMeterCheck(&meter, [&](const UnitObject*, const BigDouble&) { ++meterCalls; });
    CombatLog::doDamage(a, t, BigDouble(10.0), false, false);
    t->statInfo->addBuff(nullptr, 3, 10.0f, 1, Stat::dec_defense, BigDouble(50.0));
    CombatLog::doStatus(nullptr, t->statInfo.get(), ActiveSkillCCModel::CCType::Slow, 2);
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(CombatLog::log_id, 1);
    EXPECT_EQ(meterCalls, 1);
    EXPECT_DOUBLE_EQ(num(CombatLog::getDamage(a)), 10);
}

TEST_F(CombatLogTest, RankingTakesThePlayersTopThreeTiesInOrderOfFirstDamage) {
    UnitObject* g50 = unit(left, 0);
    UnitObject* g30a = unit(left, -0.2f);
    UnitObject* g30b = unit(left, -0.4f);
    UnitObject* g10 = unit(left, -0.6f);
    UnitObject* zero = unit(left, -0.8f);
    UnitObject* hero = unit(left, -1.0f);
    hero->unit_kind = UnitObject::UnitKind::hero;
    UnitObject* enemy = unit(right, 0.5f);
    // Damage is entered in an order unlike the ranking. The enemy's 80 and the hero's 90 would
    // lead the list if the party and the unit kind were not checked.
    for (auto [u, d] : std::vector<std::pair<UnitObject*, double>>{
             {g10, 10}, {enemy, 80}, {hero, 90}, {zero, 0}, {g30a, 30}, {g30b, 20}, {g50, 50}})
        CombatLog::doDamage(u, enemy, BigDouble(d), false, false);
    CombatLog::doDamage(g30b, enemy, BigDouble(10.0), false, false);  // ties with g30a, entered later
    EXPECT_EQ(CombatLog::getDamageRanking(left), (std::vector<const UnitObject*>{g50, g30a, g30b}));
    EXPECT_DOUBLE_EQ(num(CombatLog::getDamage(g30b)), 30);
    // A unit that never dealt damage reads as 0 rather than failing.
    EXPECT_DOUBLE_EQ(num(CombatLog::getDamage(unit(left, 1))), 0);

    // Fewer than three that qualify: a shorter list; a unit gone from the party is left out.
    CombatLog::reset();
    CombatLog::doDamage(g10, enemy, BigDouble(10.0), false, false);
    CombatLog::doDamage(zero, enemy, BigDouble(0.0), false, false);
    CombatLog::doDamage(g50, enemy, BigDouble(5.0), false, false);
    // The total of 5 stays in the log, but the ranking only takes units still in the party's list.
    // The unit with 0 damage is left out as well, so one name remains.
    std::erase(left.unitList, g50);
    EXPECT_EQ(CombatLog::getDamageRanking(left), (std::vector<const UnitObject*>{g10}));
    EXPECT_TRUE(CombatLog::getDamageRanking().empty()) << "no battle scene: no party";
}

}  // namespace
}  // namespace game

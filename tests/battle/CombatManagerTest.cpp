// Hit resolution on the lane: misses, critical hits, protection and its texts, armour pierce, the
// ranged cap, raid bosses, life steal and on-hit crowd control, heals, buffs and bomb ticks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "LaneFixture.h"
#include "battle/ActiveSkillDataSet.h"
#include "battle/CombatLog.h"
#include "battle/CombatManager.h"

namespace game {
namespace {

using lane::LaneTest;
using TXT = StageImgText::TXT_TYPE;
using Texts = std::vector<TXT>;

// Resolves single hits, splash, skill impacts and bomb ticks between two lane units and compares
// health, result texts, hit counts and logged totals with worked numbers. Each scenario starts
// from fresh(), which puts a new attacker and target on an emptied lane, then writes stats
// straight into a unit and clears its cache so that no older value is used. The resolver is mostly
// called directly, without running frames; only the last test lets units walk through real frames
// and fight on their own. Skill rows and the game instance are static and are cleared after each
// test.
void setStat(UnitObject* u, Stat stat, double v) {
    u->statInfo->stat_dict.set(stat, BigDouble(v));
    u->statInfo->clearCache();
}

double numOf(const BigDouble& v) {
    return static_cast<double>(v);
}

struct CombatTest : LaneTest {
    void SetUp() override {
        LaneTest::SetUp();
        fresh();
    }
    void TearDown() override {
        // The raid test points this at a component of its own local scene, which must not be
        // reachable from the next test.
        GameMain::instance = nullptr;
        // Buff and crowd control rows are entered by hand in a static table, so they would
        // otherwise carry over to later tests.
        ActiveSkillDataSet::reset();
        LaneTest::TearDown();
    }

    // Takes every unit off the lane.
    void clearLane() {
        for (UnitParty* p : {&left, &right}) {
            // Units are switched off while the list still holds them; after the clear there would
            // be no way to reach them from here.
            for (UnitObject* u : p->unitList)
                if (u->gameObject()) u->gameObject()->setActive(false);
            p->unitList.clear();
            // The heads point at units of the list just emptied. Left set, they would keep
            // offering a unit that is no longer on the lane.
            p->partyHead = p->groundHead = p->skyHead = nullptr;
        }
    }
    // A new physical melee attacker (attack 10, health 100) and target, an empty log, a running battle.
    void fresh() {
        // The old units go first, so the party lists hold just the new pair. Pointers taken before
        // this call then refer to units off the lane.
        clearLane();
        CombatLog::reset();
        // Hits do nothing while the battle is stopped, and one test stops it.
        GameMain::isRun = true;
        attacker = unit(left, 0);
        target = unit(right, 0.5f);
        // Fixed here because the damage type decides whether defense or magic_resist protects the
        // target, and isMelee whether the ranged cap applies.
        attacker->dmgType = AttackDamageType::Physical;
        attacker->isMelee = true;
    }

    // A skill row on the attacker: skill_value percent of its attack, with its buff, cc and damage type.
    void giveSkill(int skill_value, int buffId = 0, int statusId = 0, const std::string& dmg_type = "P") {
        // The default 0 for buffId and statusId attaches neither. A dmg_type of None turns the
        // skill into a heal. With attack 10, a skill_value of 250 gives 25.
        auto s = std::make_shared<ActiveSkillModel>();
        s->id = "s1";
        s->skill_value = skill_value;
        s->buffId = buffId;
        s->statusId = statusId;
        s->dmg_type = dmg_type;
        attacker->active_skill = s;
    }

    // Replaced by every fresh(), so read them again after it instead of keeping copies.
    UnitObject* attacker = nullptr;
    UnitObject* target = nullptr;
};

// One row of the hit table. The setup receives the fixture rather than the units, because the
// units it changes are only made just before it runs.
struct HitCase {
    const char* name;
    std::function<void(CombatTest&)> setup;
    bool is_skill;
    double damage;  // what the target loses
    Texts texts;
    std::optional<double> logged;  // the attacker's total afterwards; none: nothing logged
};

// The base blow is 10 and protection p leaves 100 - p percent of it: 85 leaves 1.5 and 79 leaves
// 2.1. The resist text is present at 85 and absent at 79, and at 100 it gives way to the immune
// text.
TEST_F(CombatTest, OneHitThroughProtectionCriticalPierceAndTheRangedCap) {
    const std::vector<HitCase> cases = {
        {"plain", [](CombatTest&) {}, false, 10, {}, 10},
        {"physical protection 85: 15 %, resist text",
         [](CombatTest& t) { setStat(t.target, Stat::defense, 85); }, false, 1.5, {TXT::PHY_RESIST}, 1.5},
        {"magic resist 85 against a magic attacker",
         [](CombatTest& t) {
             // Defense is set to 50 as a decoy: if the wrong protection were read, the damage
             // would be 5 instead of 1.5.
             t.attacker->dmgType = AttackDamageType::AbilityPower;
             setStat(t.target, Stat::magic_resist, 85);
             setStat(t.target, Stat::defense, 50);
         },
         false, 1.5, {TXT::MAG_RESIST}, 1.5},
        {"protection 79: no text", [](CombatTest& t) { setStat(t.target, Stat::defense, 79); }, false, 2.1, {},
         2.1},
        {"protection 100: immune text, nothing dealt or logged",
         [](CombatTest& t) { setStat(t.target, Stat::defense, 100); }, false, 0, {TXT::PHY_IMMUNE}, std::nullopt},
        {"magic protection 100",
         [](CombatTest& t) {
             // An attacker of type None is held off by magic_resist, just like a magic one.
             t.attacker->dmgType = AttackDamageType::None;
             setStat(t.target, Stat::magic_resist, 100);
         },
         false, 0, {TXT::MAG_IMMUNE}, std::nullopt},
        {"critical damage 1.5: 2.5 times",
         [](CombatTest& t) {
             // critical_damage is added to the normal blow: 10 times (1 + 1.5) makes 25.
             setStat(t.attacker, Stat::critical_chance, 100);
             setStat(t.attacker, Stat::critical_damage, 1.5);
         },
         false, 25, {TXT::CRITICAL}, 25},
        {"critical before protection, texts in order",
         [](CombatTest& t) {
             // The critical blow of 25 loses 90 percent and leaves 2.5. Multiplying in the other
             // order gives the same number, so the order shows in the texts alone.
             setStat(t.attacker, Stat::critical_chance, 100);
             setStat(t.attacker, Stat::critical_damage, 1.5);
             setStat(t.target, Stat::defense, 90);
         },
         false, 2.5, {TXT::CRITICAL, TXT::PHY_RESIST}, 2.5},
        {"armour pierce ignores protection",
         [](CombatTest& t) {
             setStat(t.attacker, Stat::absolute_damage, 100);
             setStat(t.target, Stat::defense, 85);
         },
         false, 10, {}, 10},
        {"armour pierce resisted by ignore_dec_resistance",
         [](CombatTest& t) {
             // The pierce is certain but cancelled, so the 85 protection counts again and 1.5 gets
             // through.
             setStat(t.attacker, Stat::absolute_damage, 100);
             setStat(t.target, Stat::defense, 85);
             setStat(t.target, Stat::ignore_dec_resistance, 100);
         },
         false, 1.5, {TXT::PHY_RESIST}, 1.5},
        {"damage divisor 2", [](CombatTest& t) { setStat(t.target, Stat::inc_damage_reduce, 2); }, false, 5, {}, 5},
        {"damage divisor 0: nothing dealt or logged",
         [](CombatTest& t) { setStat(t.target, Stat::inc_damage_reduce, 0); }, false, 0, {}, std::nullopt},
        {"ranged cap: exactly 1",
         [](CombatTest& t) {
             // The cap sets the damage to 1 whatever the attack, and only for attackers that are
             // not melee.
             t.attacker->isMelee = false;
             setStat(t.target, Stat::range_damage_reduce, 100);
         },
         false, 1, {}, 1},
        {"ranged cap spares melee attackers",
         [](CombatTest& t) { setStat(t.target, Stat::range_damage_reduce, 100); }, false, 10, {}, 10},
        {"skill hit: skill_value percent of the attack", [](CombatTest& t) { t.giveSkill(250); }, true, 25, {}, 25},
        {"skill hit without a skill row: the plain attack", [](CombatTest&) {}, true, 10, {}, 10},
        {"absolute evade buff: a miss",
         [](CombatTest& t) { setStat(t.target, Stat::inc_absolute_evade, 1); }, false, 0, {TXT::MISS},
         std::nullopt},
        {"absolute evade chance: a miss",
         [](CombatTest& t) { setStat(t.target, Stat::absolute_evade_chance, 100); }, false, 0, {TXT::MISS},
         std::nullopt},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the setup, which works on the new units; it also empties the log, so a
        // logged value belongs to this case alone.
        fresh();
        c.setup(*this);
        const auto r = CombatManager::doAttackTarget(attacker, target, c.is_skill);
        // Shares such as 15 percent of 10 are not exact in binary, hence the small tolerance.
        EXPECT_NEAR(numOf(target->cur_hp), 100 - c.damage, 1e-9);
        EXPECT_EQ(r.texts, c.texts);
        // Misses and immune hits count as hits received too.
        EXPECT_EQ(target->hit_count, 1);
        // Without a logged value there must be no entry at all; an entry of 0 would fail.
        if (c.logged)
            EXPECT_NEAR(numOf(CombatLog::getDamage(attacker)), *c.logged, 1e-9);
        else
            EXPECT_TRUE(CombatLog::damage_meter_dict.empty());
    }
}

TEST_F(CombatTest, SplashHitsEachTargetInOrderWithItsOwnRolls) {
    UnitObject* second = unit(right, 0.7f);
    UnitObject* dodger = unit(right, 0.9f);
    // Three targets with three outcomes from one swing: the first takes 10, the second 1 through
    // protection 90, and this one dodges.
    setStat(dodger, Stat::inc_absolute_evade, 1);
    setStat(second, Stat::defense, 90);
    // Naming the vector type picks the splash form of the call instead of the single target one.
    CombatManager::doAttackTarget(attacker, std::vector<UnitObject*>{target, second, dodger}, false);
    EXPECT_DOUBLE_EQ(numOf(target->cur_hp), 90);
    EXPECT_NEAR(numOf(second->cur_hp), 99, 1e-9);
    EXPECT_DOUBLE_EQ(numOf(dodger->cur_hp), 100);
    for (UnitObject* u : {target, second, dodger}) EXPECT_EQ(u->hit_count, 1);
    // 10 and 1 are summed under the attacker, while the dodged hit adds nothing.
    EXPECT_NEAR(numOf(CombatLog::getDamage(attacker)), 11, 1e-9);
}

TEST_F(CombatTest, TemporaryImmunityMissesTheFirstHitsThenTheyLand) {
    // The value is compared with the running hit count, not used as a number of free misses: with
    // 3, hits one and two miss and the third lands. Misses must therefore raise hit_count, or the
    // immunity would never end.
    setStat(target, Stat::temporary_immune, 3);
    const Texts miss = {TXT::MISS};
    EXPECT_EQ(CombatManager::doAttackTarget(attacker, target, false).texts, miss);
    EXPECT_EQ(CombatManager::doAttackTarget(attacker, target, false).texts, miss);
    EXPECT_DOUBLE_EQ(numOf(target->cur_hp), 100);
    EXPECT_TRUE(CombatManager::doAttackTarget(attacker, target, false).landed);
    EXPECT_DOUBLE_EQ(numOf(target->cur_hp), 90);
    EXPECT_EQ(target->hit_count, 3);
}

TEST_F(CombatTest, AnImmuneTargetStillFeedsLifeStealAndIsStunned) {
    // Immunity stops the health loss and the logging but not what follows from the blow. Life
    // steal works on the damage before immunity: 10 over 2 is 5, and a tenth of that heals 0.5.
    setStat(target, Stat::total_immune, 1);
    setStat(target, Stat::inc_damage_reduce, 2);
    setStat(attacker, Stat::life_steal, 0.1);
    setStat(attacker, Stat::attack_stun_chance, 1);
    setStat(attacker, Stat::attack_stun, 3);
    // Half health leaves room for a heal, which would be invisible at the cap of 100.
    attacker->cur_hp = BigDouble(50.0);
    const auto r = CombatManager::doAttackTarget(attacker, target, false);
    EXPECT_DOUBLE_EQ(numOf(target->cur_hp), 100);
    EXPECT_EQ(r.texts, (Texts{TXT::PHY_IMMUNE}));
    EXPECT_DOUBLE_EQ(numOf(attacker->cur_hp), 50.5) << "a tenth of 10 over the divisor 2";
    EXPECT_TRUE(target->statInfo->isStun());
    EXPECT_TRUE(CombatLog::damage_meter_dict.empty());

    // A skill hit steals nothing and stuns nobody.
    fresh();
    // fresh() made a new attacker, so its stats have to be set again. With no skill row the skill
    // hit deals the plain 10, which rules out a miss as the reason for the missing heal and stun.
    setStat(attacker, Stat::life_steal, 0.1);
    setStat(attacker, Stat::attack_stun_chance, 1);
    setStat(attacker, Stat::attack_stun, 3);
    attacker->cur_hp = BigDouble(50.0);
    CombatManager::doAttackTarget(attacker, target, true);
    EXPECT_DOUBLE_EQ(numOf(target->cur_hp), 90);
    EXPECT_DOUBLE_EQ(numOf(attacker->cur_hp), 50);
    EXPECT_FALSE(target->statInfo->isStun());

    // A boss is never stunned, yet it still feeds life steal.
    fresh();
    // Half of the 10 dealt heals 5, from 50 to 55.
    setStat(attacker, Stat::life_steal, 0.5);
    setStat(attacker, Stat::attack_stun_chance, 1);
    setStat(attacker, Stat::attack_stun, 3);
    attacker->cur_hp = BigDouble(50.0);
    target->is_boss = true;
    CombatManager::doAttackTarget(attacker, target, false);
    EXPECT_DOUBLE_EQ(numOf(attacker->cur_hp), 55);
    EXPECT_FALSE(target->statInfo->isStun());
}

TEST_F(CombatTest, TheHeroIsPushedNeverHurtAndTheGateOnlyByNormalHits) {
    target->unit_kind = UnitObject::UnitKind::hero;
    // Taken before the hits, since the expected destination lies 0.2 from where the hero stood.
    // The target is on the right party, so its own side is towards larger x.
    const float x = static_cast<float>(target->position().x);
    CombatManager::doAttackTarget(attacker, target, false);
    CombatManager::doSkillDmgToTarget(attacker, target, BigDouble(50.0), false);
    EXPECT_DOUBLE_EQ(numOf(target->cur_hp), 100);
    EXPECT_EQ(target->hit_count, 0);
    EXPECT_FLOAT_EQ(target->knockback_dest, x + 0.2f) << "pushed back towards its own side";
    EXPECT_EQ(target->state, UnitSpineControl::STATE::knockback);
    EXPECT_TRUE(CombatLog::damage_meter_dict.empty());

    fresh();
    target->unit_kind = UnitObject::UnitKind::portal;
    // Neither a skill hit nor a tick touches the gate or raises its hit count; the normal hit
    // after them takes the usual 10.
    CombatManager::doAttackTarget(attacker, target, true);
    CombatManager::doSkillDmgToTarget(attacker, target, BigDouble(50.0), false);
    EXPECT_DOUBLE_EQ(numOf(target->cur_hp), 100);
    EXPECT_EQ(target->hit_count, 0);
    CombatManager::doAttackTarget(attacker, target, false);
    EXPECT_DOUBLE_EQ(numOf(target->cur_hp), 90);

    // Dead targets and a stopped battle take nothing.
    fresh();
    GameMain::isRun = false;
    CombatManager::doAttackTarget(attacker, target, false);
    EXPECT_DOUBLE_EQ(numOf(target->cur_hp), 100);
    GameMain::isRun = true;
    // Set by hand while health is still full, so the flag alone must turn the hit away. The hit
    // count covers the stopped battle as well, as no fresh() lies between the two.
    target->is_dead = true;
    CombatManager::doAttackTarget(attacker, target, false);
    EXPECT_EQ(target->hit_count, 0);
}

TEST_F(CombatTest, ARaidBossKeepsItsHealthWhileTheTotalsGrow) {
    // Held in a local for the length of the test, while the static instance only points into it.
    auto scene = platform::GameObject::create("Game");
    auto* main = scene->addChild("GameMain")->addComponent<GameMain>();
    GameMain::instance = main;
    main->game_mode = GameMain::GAME_MODE::RAID;
    target->is_boss = true;
    // The hit of 10 and the tick of 30 both reach the total, 40, though health stays at 100.
    CombatManager::doAttackTarget(attacker, target, false);
    CombatManager::doSkillDmgToTarget(attacker, target, BigDouble(30.0), true);
    EXPECT_DOUBLE_EQ(numOf(target->cur_hp), 100);
    EXPECT_DOUBLE_EQ(numOf(CombatLog::getDamage(attacker)), 40);

    // Outside the raid the same boss takes it.
    main->game_mode = GameMain::GAME_MODE::STAGE;
    // The flag on the boss is unchanged, so the game mode is what decides. Health falls by this
    // hit alone, to 90, which shows the earlier 40 was not held back for later.
    CombatManager::doAttackTarget(attacker, target, false);
    EXPECT_DOUBLE_EQ(numOf(target->cur_hp), 90);
}

// Ticks carry their own amount, here 20, instead of the attacker's attack. Full protection gives
// the resist text, unlike a normal hit, which reports immune; the immune text appears only with
// total immunity. Protection 85 leaves 15 percent of 20, which is 3.
TEST_F(CombatTest, BombTicksResistAtFullProtectionAndNeverRollCriticals) {
    struct Case {
        const char* name;
        AttackDamageType type;
        double protection;
        bool immune;
        double damage;
        Texts texts;
    };
    const std::vector<Case> cases = {
        {"no protection", AttackDamageType::Physical, 0, false, 20, {}},
        {"physical 100: resist text, nothing", AttackDamageType::Physical, 100, false, 0, {TXT::PHY_RESIST}},
        {"magic 100", AttackDamageType::AbilityPower, 100, false, 0, {TXT::MAG_RESIST}},
        {"physical 85", AttackDamageType::Physical, 85, false, 3, {TXT::PHY_RESIST}},
        {"immune", AttackDamageType::Physical, 0, true, 0, {TXT::PHY_IMMUNE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        attacker->dmgType = c.type;
        // Protection goes to the stat that matches the attacker's damage type; on the other one it
        // would have no effect.
        setStat(target, c.type == AttackDamageType::Physical ? Stat::defense : Stat::magic_resist, c.protection);
        if (c.immune) setStat(target, Stat::total_immune, 1);
        // Critical chance and life steal are set high on purpose, so that a tick using either
        // would change the damage or lift the attacker above 50.
        setStat(attacker, Stat::critical_chance, 100);
        setStat(attacker, Stat::life_steal, 1);
        attacker->cur_hp = BigDouble(50.0);
        const auto r = CombatManager::doSkillDmgToTarget(attacker, target, BigDouble(20.0), false);
        EXPECT_NEAR(numOf(target->cur_hp), 100 - c.damage, 1e-9);
        EXPECT_EQ(r.texts, c.texts);
        EXPECT_FALSE(r.is_crit);
        EXPECT_DOUBLE_EQ(numOf(attacker->cur_hp), 50) << "no life steal";
        if (c.damage > 0)
            EXPECT_NEAR(numOf(CombatLog::getDamage(attacker)), c.damage, 1e-9);
        else
            EXPECT_TRUE(CombatLog::damage_meter_dict.empty());
    }
}

TEST_F(CombatTest, SkillImpactsLandBuffsBeforeTheirDamageAndHealWithoutDamageType) {
    auto buff = std::make_shared<ActiveSkillBuffModel>();
    buff->id = 5;
    buff->buff_type = "Dec P_Armor";
    buff->duration = 10;
    buff->value = BigDouble(-50.0);  // applies 100 - 50
    // The skill row refers to buffs and crowd control by id, so both rows must be in the tables
    // before the skill is used.
    ActiveSkillDataSet::buff_model_dict[5] = buff;
    auto cc = std::make_shared<ActiveSkillCCModel>();
    cc->id = 7;
    cc->type = ActiveSkillCCModel::CCType::Stun;
    cc->duration = 2;
    cc->prob = 100;
    ActiveSkillDataSet::cc_model_dict[7] = cc;

    // The buff takes the whole 50 away, so the blow lands for its full 10. If damage came first,
    // half would be held off and health would read 95.
    setStat(target, Stat::defense, 50);
    giveSkill(100, 5, 7);
    UnitObject* second = unit(right, 0.7f);
    setStat(second, Stat::defense, 50);
    CombatManager::doSkillEffectOnTarget(attacker, {target, second});
    for (UnitObject* t : {target, second}) {
        EXPECT_TRUE(t->statInfo->isStun());
        EXPECT_DOUBLE_EQ(numOf(t->getDef(AttackDamageType::Physical)), 0) << "defense lowered first";
        EXPECT_DOUBLE_EQ(numOf(t->cur_hp), 90);
    }

    // A heal skill: the attack times skill_value, capped at health, never logged.
    fresh();
    giveSkill(50, 0, 0, "None");
    UnitObject* ally = unit(left, -0.5f);
    ally->cur_hp = BigDouble(60.0);
    // The heal goes to the units passed in, without regard to party: the target from the other
    // side is in the list and stays at 100 only because it is full. Half of 10 brings the ally
    // from 60 to 65.
    CombatManager::doSkillEffectOnTarget(attacker, {ally, target});
    EXPECT_DOUBLE_EQ(numOf(ally->cur_hp), 65);
    EXPECT_DOUBLE_EQ(numOf(target->cur_hp), 100) << "already at full health";
    EXPECT_TRUE(CombatLog::damage_meter_dict.empty());
    // The passed amount of 40 is ignored when the flag marks a heal. The skill's own 5 is given
    // again, from 65 to 70.
    CombatManager::doBombSkillEffectOnTarget(attacker, {ally}, BigDouble(40.0), true);
    EXPECT_DOUBLE_EQ(numOf(ally->cur_hp), 70) << "a heal bomb heals instead";

    // An attacker without stats does nothing; a missing row applies nothing.
    fresh();
    // No rows exist under 99 and 98, so the buff and the stun are dropped while the damage still
    // lands.
    giveSkill(100, 99, 98);
    CombatManager::doSkillEffectOnTarget(attacker, {target});
    EXPECT_FALSE(target->statInfo->isStun());
    EXPECT_DOUBLE_EQ(numOf(target->cur_hp), 90);
    // Without stats there is no attack to work from. Both calls must return early, leaving the
    // target at the 90 of the previous hit.
    attacker->statInfo = nullptr;
    CombatManager::doSkillEffectOnTarget(attacker, {target});
    CombatManager::doBombSkillEffectOnTarget(attacker, {target}, BigDouble(40.0), false);
    EXPECT_DOUBLE_EQ(numOf(target->cur_hp), 90);
}

TEST_F(CombatTest, UnitsReallyFightOnTheLane) {
    // Two melee units in range of each other trade blows on their hit events until one falls.
    clearLane();
    UnitObject* a = unit(left, -0.4f, 0, 1, 1);
    UnitObject* b = unit(right, 0.4f, 0, 1, 1);
    // Three blows of 30 leave 10 of the 100 health, so a fourth is needed, and it is logged as 30
    // although only 10 was left.
    setStat(a, Stat::attack, 30);
    // This only needs to be long enough for the four blows. Extra frames do not change the total,
    // since a dead target takes no more hits.
    platform::FrameLoop::runFrames(60);
    EXPECT_TRUE(b->is_dead);
    EXPECT_FALSE(a->is_dead);
    EXPECT_DOUBLE_EQ(numOf(CombatLog::getDamage(a)), 120) << "four blows of 30, the last counted in full";
    // Shows that the loser struck back at least once before it fell.
    EXPECT_LT(numOf(a->cur_hp), 100);
}

}  // namespace
}  // namespace game

// The battle unit on the fixed-step lane: targeting, facing, walking, knockback, stiffen, freeze, attack
// timing, volleys, splash, skill choice, damage, death and healing.
#include <gtest/gtest.h>

#include "LaneFixture.h"
#include "battle/ActiveSkillDataSet.h"
#include "battle/stage/StageObjectUI.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianModel.h"
#include "player/EnemyStatDataModel.h"
#include "player/MonsterPoolModel.h"

namespace game {
namespace {

using lane::LaneTest;
using STATE = UnitSpineControl::STATE;
using R = UnitStatInfo::ResultStat;

// Frames here are fixed steps of 0.1 s of game time, which the frame counts in the tests are built
// on. The numbers given to unit() are, in order, x, move speed, range and seconds between attacks,
// and an unchanged unit has 100 health.
struct UnitTest : LaneTest {
    void frames(int n) { platform::FrameLoop::runFrames(n); }
    // New components only start in their first frame.
    void start() { frames(1); }
};

// The unit reads its target from the other party's heads: groundHead, skyHead, or partyHead when
// it can hit both. It does not search the list itself, so the test sets the three heads by hand.
TEST_F(UnitTest, TargetFollowsTheAttackType) {
    UnitObject* me = unit(left, -1);
    UnitObject* ground = unit(right, 1);
    UnitObject* sky = unit(right, 0.5f, 1, 1, 2, "knight", UnitMoveType::Sky);
    right.groundHead = ground;
    right.skyHead = sky;
    right.partyHead = sky;
    struct Case {
        UnitAttackType type;
        UnitObject* expected;
    };
    for (const Case& c : {Case{UnitAttackType::Ground, ground}, Case{UnitAttackType::Sky, sky},
                          Case{UnitAttackType::GroundAndSky, sky}}) {
        me->atkType = c.type;
        me->updateNearestTarget();
        EXPECT_EQ(me->nearestTarget, c.expected) << static_cast<int>(c.type);
    }
    // With a party but no opponent the old target is cleared, unlike the case without a party
    // below, which leaves it alone.
    left.oppoParty = nullptr;
    me->updateNearestTarget();
    EXPECT_EQ(me->nearestTarget, nullptr);
    me->party = nullptr;
    // Set to a unit first, so that "unchanged" can be told from "cleared to null".
    me->nearestTarget = ground;
    me->updateNearestTarget();  // no party: logged, nothing changes
    EXPECT_EQ(me->nearestTarget, ground);
}

// The units start 4 apart with a range of 0.5, so a second of walking at speed 1 ends well before
// an attack could begin.
TEST_F(UnitTest, WalksTowardsTheTargetAtItsSpeedAndFacesIt) {
    UnitObject* me = unit(left, -2, 1.0, 0.5);
    UnitObject* foe = unit(right, 2, 0.0, 0.5);
    start();
    // The change from idle to move takes a frame of its own, in which the unit does not yet
    // advance.
    frames(1);  // idle turns to move
    EXPECT_FLOAT_EQ(me->pos_x, -2.0f);
    // 10 frames of 0.1 s at speed 1 cover 1.0, from -2 to -1.
    frames(10);  // 1 s of game time at speed 1
    EXPECT_NEAR(me->pos_x, -1.0f, 1e-4);
    EXPECT_EQ(me->state, STATE::move);
    EXPECT_EQ(lane::LaneTest::current(me), "move");
    EXPECT_EQ(me->dir, 1);
    // Speed 0: stays put and never walks; it still faces its target.
    EXPECT_FLOAT_EQ(foe->pos_x, 2.0f);
    EXPECT_EQ(lane::LaneTest::current(foe), "idle");
    EXPECT_EQ(foe->dir, -1);
    // A negative horizontal scale mirrors the figure, so it looks to the left.
    EXPECT_LT(foe->sa->scaleX, 0);
}

// Follows one attack cycle by frame counts: start, hit at 0.4 s, end at 1.0 s, idle until 2.0 s,
// next start. Timing is compared with game_time, so the whole test depends on the 0.1 s step.
TEST_F(UnitTest, AttacksOnGameTimeAtTheRangeLimitAndDeliversTheHitEvent) {
    // Interval 2 s; the attack animation is 1 s with its hit at 0.4 s.
    UnitObject* me = unit(left, 0, 1.0, 1.0, 2.0);
    UnitObject* foe = unit(right, 1.0f, 0.0, 0.5);
    start();
    frames(1);
    EXPECT_TRUE(me->checkTargetInRange()) << "the limit itself is in range";
    EXPECT_EQ(me->state, STATE::attack);
    EXPECT_EQ(lane::LaneTest::current(me), "attack");
    const double started = GameMain::game_time;
    // The cooldown is counted from the start of the attack and not from its end, so a 1 s
    // animation leaves 1 s of waiting.
    EXPECT_NEAR(me->next_atk_time, started + 2.0, 1e-6);
    EXPECT_NEAR(me->atk_end_time, started + 1.0, 1e-6);
    EXPECT_FLOAT_EQ(me->pos_x, 0.0f);

    // Orders to idle or walk wait for the animation's end; the hit lands at 0.4 s.
    me->changeState(STATE::move);
    EXPECT_EQ(me->state, STATE::attack);
    // Now at 0.2 s, before the hit; the next two frames reach 0.4 s, where the animation's event
    // lands the blow.
    frames(2);
    EXPECT_EQ(me->atk_count, 0);
    frames(2);
    EXPECT_EQ(me->atk_count, 1);
    // 11 frames in all, 1.1 s after the start and so past the end at 1.0 s, but still short of the
    // next attack at 2.0 s.
    frames(7);  // the animation is over: idle while cooling down
    EXPECT_EQ(me->state, STATE::idle);
    EXPECT_EQ(lane::LaneTest::current(me), "idle");
    // 1.9 s after the start, the last frame before the cooldown ends.
    frames(8);
    EXPECT_EQ(me->state, STATE::idle);
    EXPECT_EQ(me->atk_count, 1);
    frames(2);  // 2 s after the first start the second attack starts
    EXPECT_EQ(me->state, STATE::attack);
    // The second attack may start up to one frame after the cooldown is over, so the tolerance is
    // one step of 0.1 s.
    EXPECT_NEAR(me->next_atk_time, started + 4.0, 0.1 + 1e-6);
    (void)foe;
}

TEST_F(UnitTest, FasterAttackersPlayTheirAnimationFasterAndEndSooner) {
    UnitObject* me = unit(left, 0, 1.0, 1.0, 2.0);
    // An increase of 100 percent doubles the rate: from one attack in 2 s to one in 1 s. The
    // animation is sped up by the same factor of 2 and takes 0.5 s instead of 1 s.
    me->statInfo->stat_dict.set(Stat::inc_attack_speed, BigDouble(100.0));  // 1 attack per second
    // The stat was written directly into the dictionary, so results worked out earlier must be
    // dropped or the old speed would be used.
    me->statInfo->clearCache();
    unit(right, 0.5f, 0.0);
    start();
    frames(1);
    ASSERT_EQ(me->state, STATE::attack);
    EXPECT_FLOAT_EQ(me->animState->getCurrent(0)->timeScale, 2.0f);
    EXPECT_NEAR(me->atk_end_time - GameMain::game_time, 0.5, 1e-6);
    EXPECT_NEAR(me->next_atk_time - GameMain::game_time, 1.0, 1e-6);
}

// Range is checked when the attack starts and once more when the hit event comes. The target is
// moved from 1.0 to 1.5 in between, so the attack plays on but the blow is not counted.
TEST_F(UnitTest, AHitThatFindsTheTargetOutOfRangeDealsNoBlow) {
    UnitObject* me = unit(left, 0, 1.0, 1.0, 2.0);
    UnitObject* foe = unit(right, 1.0f, 0.0);
    start();
    frames(1);
    ASSERT_EQ(me->state, STATE::attack);
    place(foe, 1.5f);
    // Five frames go past the hit at 0.4 s, so a count of 0 means refused and not merely too
    // early.
    frames(5);
    EXPECT_EQ(me->atk_count, 0);
}

TEST_F(UnitTest, ATargetThatDiedTurnsTheUnitIdleAndItMovesOn) {
    UnitObject* me = unit(left, 0, 1.0, 0.5);
    UnitObject* foe = unit(right, 2.0f, 0.0);
    start();
    frames(2);
    ASSERT_EQ(me->state, STATE::move);
    // Equals the full 100 health, so one blow kills.
    foe->takeDmg(BigDouble(100.0));
    EXPECT_TRUE(foe->is_dead);
    // Empties the heads by hand, as the unit would otherwise be handed the dead foe as its target
    // again.
    right.groundHead = right.partyHead = nullptr;
    frames(1);
    EXPECT_EQ(me->nearestTarget, nullptr);
    EXPECT_EQ(me->state, STATE::move) << "idle, then walking on to the map end";
}

// Knockback pushes a unit back towards its own side. On the right 2.2 + 1.0 would be 3.2 but stops
// at 2.5, while 1.0 + 0.5 = 1.5 is free. On the left -2.4 - 1.0 gives -3.4, with no stop at that
// side's start.
TEST_F(UnitTest, KnockbackStopsAtTheMonsterStartLineOnly) {
    struct Case {
        UnitParty* party;
        float x, dist, dest;
    };
    int i = 0;
    for (const Case& c :
         {Case{&right, 2.2f, 1.0f, 2.5f}, Case{&right, 1.0f, 0.5f, 1.5f}, Case{&left, -2.4f, 1.0f, -3.4f}}) {
        UnitObject* u = unit(*c.party, c.x, 0.0);
        u->setKnockback(c.dist);
        EXPECT_FLOAT_EQ(u->knockback_dest, c.dest) << i;
        EXPECT_EQ(u->state, STATE::knockback) << i;
        ++i;
    }
}

TEST_F(UnitTest, KnockbackMovesTwoUnitsPerSecondThenWalks) {
    UnitObject* me = unit(left, 0, 1.0, 0.3);
    unit(right, 2.0f, 0.0);
    start();
    frames(2);
    ASSERT_EQ(me->state, STATE::move);
    // Taken after the walk has begun, so the distances below are measured from where the push
    // starts.
    const double x0 = me->position().x;
    me->setKnockback(0.5f);
    frames(2);  // 0.2 s at 2 units per second
    EXPECT_NEAR(me->position().x, x0 - 0.4, 1e-4);
    EXPECT_EQ(me->state, STATE::knockback);
    // A full step of 0.2 would reach 0.6, so the third one is cut short at the destination, 0.5.
    // The state changes a frame later, when the unit finds itself arrived.
    frames(1);
    EXPECT_NEAR(me->position().x, x0 - 0.5, 1e-4);
    EXPECT_EQ(me->state, STATE::knockback);
    frames(1);
    EXPECT_EQ(me->state, STATE::move);
    // A knockback applies at once, also while attacking.
    me->atk_end_time = GameMain::game_time + 5;
    me->state = STATE::attack;
    me->setKnockback(0.1f);
    EXPECT_EQ(me->state, STATE::knockback);
}

TEST_F(UnitTest, AHitStiffensBrieflyButNotWhileAttacking) {
    UnitObject* me = unit(left, -2, 1.0, 0.3);
    unit(right, 2.0f, 0.0);
    start();
    // Set by hand, because after one frame the unit would still be idle and not yet walking.
    me->state = STATE::move;
    me->takeDmg(BigDouble(10.0));
    EXPECT_EQ(me->state, STATE::stiffen);
    // Shorter than one frame of 0.1 s, so the stiffness is over at the next update.
    EXPECT_NEAR(me->stiffen_end_time, GameMain::game_time + 0.05, 1e-6);
    EXPECT_TRUE(me->ui_object->is_active) << "the first damage shows the overhead display";
    frames(1);
    EXPECT_EQ(me->state, STATE::idle) << "over after 0.05 s";

    // An attack under way must not be broken by hits, otherwise a unit under steady fire would
    // never land its own blow. Knockback, in contrast, does break it.
    me->state = STATE::attack;
    me->atk_end_time = GameMain::game_time + 1;
    me->setStiffen(1);
    EXPECT_EQ(me->state, STATE::attack);
}

// A freeze stops the whole update, which is stricter than a stun: no walking, no search for a
// target and no record of the position.
TEST_F(UnitTest, AFrozenUnitDoesNothingAtAll) {
    UnitObject* me = unit(left, -2, 1.0, 0.3);
    unit(right, 2.0f, 0.0);
    start();
    me->setFreeze(true);
    EXPECT_EQ(lane::LaneTest::current(me), "damage");
    frames(5);
    EXPECT_FLOAT_EQ(me->position().x, -2.0f);
    // start() did no more than start the components, so no target had been picked before the
    // freeze, and none is picked during it.
    EXPECT_EQ(me->nearestTarget, nullptr);
    place(me, -1.0f);
    // The recorded place is made to differ from the real one at -1. A running update would write
    // the real x over it, so the -9 shows that none took place.
    me->pos_x = -9;
    frames(1);
    EXPECT_FLOAT_EQ(me->pos_x, -9.0f) << "not even its position is recorded";
    me->resetStat();
    EXPECT_FALSE(me->is_freeze);
}

TEST_F(UnitTest, AStunnedUnitNeitherWalksNorAttacks) {
    // The range of 5 covers the gap of 4, so without the stun the unit would attack at once. Both
    // walking and attacking are thus put to the test.
    UnitObject* me = unit(left, -2, 1.0, 5.0);
    unit(right, 2.0f, 0.0);
    start();
    // In these tests -1 keeps an effect on for as long as the test runs, and 0 switches it off.
    me->statInfo->cc_dict[static_cast<size_t>(UnitStatInfo::CCType::Stun)] = -1;
    frames(5);
    EXPECT_FLOAT_EQ(me->position().x, -2.0f);
    EXPECT_NE(me->state, STATE::attack);
    EXPECT_EQ(lane::LaneTest::current(me), "damage");
}

// Tries the two ways a battle stands still, is_pause and isRun, one at a time. Units go idle while
// paused, but a hero keeps the animation it had, and no one moves.
TEST_F(UnitTest, OutsideARunningBattleUnitsIdleAndHeroesKeepTheirAnimation) {
    UnitObject* me = unit(left, -2, 1.0);
    UnitObject* hero = unit(left, -2.5f, 1.0);
    hero->unit_kind = UnitObject::UnitKind::hero;
    unit(right, 2.0f, 0.0);
    start();
    frames(2);
    ASSERT_EQ(lane::LaneTest::current(me), "move");
    ASSERT_EQ(lane::LaneTest::current(hero), "move");
    const float x = me->pos_x;
    GameMain::is_pause = true;
    frames(3);
    EXPECT_EQ(lane::LaneTest::current(me), "idle");
    EXPECT_EQ(lane::LaneTest::current(hero), "move");
    EXPECT_FLOAT_EQ(me->pos_x, x);
    GameMain::is_pause = false;
    // The pause is lifted first, so it is isRun alone that holds the unit here.
    GameMain::isRun = false;
    frames(1);
    EXPECT_FLOAT_EQ(me->pos_x, x);
}

TEST_F(UnitTest, PoisonTakesItsShareOfHealthPerSecond) {
    UnitObject* me = unit(left, -2, 0.0);
    me->statInfo->cc_dict[static_cast<size_t>(UnitStatInfo::CCType::Poison)] = -1;
    // 0.1 of 100 health over 10 frames, or 1 s, takes 10 and leaves 90. The loss is spread over
    // the frames, hence the wider tolerance in the check.
    me->statInfo->poison_value = 0.1f;  // 10 % of 100 per second
    start();
    frames(10);
    EXPECT_NEAR(static_cast<double>(me->cur_hp), 90.0, 1e-3);
    EXPECT_NE(me->state, STATE::stiffen) << "poison does not stiffen";
}

// Goes through one unit's health step by step, so each expected value builds on the one before.
TEST_F(UnitTest, DamageKillsAtExactlyTheCurrentHealthAndHealingIsCapped) {
    UnitObject* me = unit(left, -2, 0.0);
    me->takeDmg(BigDouble(30.0));
    EXPECT_NEAR(static_cast<double>(me->cur_hp), 70.0, 1e-9);
    // 70 + 50 would be 120, so the cap at the full 100 takes effect.
    me->takeHeal(BigDouble(50.0));
    EXPECT_NEAR(static_cast<double>(me->cur_hp), 100.0, 1e-9);
    me->takeDmg(BigDouble(40.0));
    // 100 - 40 + 15 = 75, which stays under the cap and gives the ratio of 0.75.
    me->takeHealFromLifeSteal(BigDouble(15.0));
    EXPECT_NEAR(static_cast<double>(me->cur_hp), 75.0, 1e-9);
    EXPECT_FLOAT_EQ(me->getCurHpRatio(), 0.75f);

    // Leaves 1 of 75, so the unit has to live; the next blow of exactly that 1 has to kill it.
    // Together they fix the border at zero health.
    me->takeDmg(BigDouble(74.0));
    EXPECT_FALSE(me->is_dead);
    me->takeDmg(me->cur_hp);  // exactly what is left
    EXPECT_TRUE(me->is_dead);
    EXPECT_EQ(static_cast<double>(me->cur_hp), 0.0);
    EXPECT_FALSE(me->gameObject()->activeSelf());
    EXPECT_FALSE(me->ui_object->is_active);
    // A second death would repeat whatever follows a death, so later damage must be dropped and
    // not taken below zero.
    me->takeDmg(BigDouble(10.0));  // the dead take nothing more
    EXPECT_EQ(static_cast<double>(me->cur_hp), 0.0);
}

TEST_F(UnitTest, HeroesTakeNoDamageHealOrCrowdControlAndPortalsDoNotStiffen) {
    UnitObject* hero = unit(left, -2.5f, 0.0);
    hero->unit_kind = UnitObject::UnitKind::hero;
    hero->takeDmg(BigDouble(500.0));
    // Damage over time takes a path of its own, so the hero's protection has to hold there as
    // well.
    hero->takeDotDmg(BigDouble(500.0));
    EXPECT_NEAR(static_cast<double>(hero->cur_hp), 100.0, 1e-9);
    EXPECT_FALSE(hero->is_dead);
    // Certain to take at 100, so a unit that is not pushed was protected and not just lucky.
    ActiveSkillCCModel knock;
    knock.type = ActiveSkillCCModel::CCType::Knockback;
    knock.prob = 100;
    knock.value = 1;
    // No caster is given; the knockback needs none, as it pushes a unit according to its own side.
    hero->addCC(nullptr, knock);
    EXPECT_NE(hero->state, STATE::knockback);

    UnitObject* boss = unit(right, 2.0f, 0.0);
    boss->is_boss = true;
    boss->addCC(nullptr, knock);
    EXPECT_NE(boss->state, STATE::knockback);
    // The control case: the same effect does move an ordinary unit, from 1.0 by 1.0 to 2.0, still
    // short of the stop at 2.5.
    UnitObject* plain = unit(right, 1.0f, 0.0);
    plain->addCC(nullptr, knock);
    EXPECT_EQ(plain->state, STATE::knockback);
    EXPECT_FLOAT_EQ(plain->knockback_dest, 2.0f);

    UnitObject* portal = unit(right, 2.5f, 0.0);
    portal->unit_kind = UnitObject::UnitKind::portal;
    // Damage would put an ordinary unit into the stiffen state; a portal has to stay idle.
    portal->takeDmg(BigDouble(10.0));
    EXPECT_EQ(portal->state, STATE::idle);
}

// A volley reaches 1.1 times the range, 1.1 here, and takes targets in the order of the enemy's
// list. The portal is picked only when nobody else can be hit.
TEST_F(UnitTest, VolleysTakeTheFirstTargetsInValidRangeAndSkipThePortalAmongOthers) {
    UnitObject* me = unit(left, 0, 0.0, 1.0);
    me->multi_shot_count = 3;
    UnitObject* portal = unit(right, 1.05f, 0.0);  // within 1.1 of the range
    portal->unit_kind = UnitObject::UnitKind::portal;
    EXPECT_EQ(me->getShotTargets(), (std::vector<UnitObject*>{portal})) << "the portal alone is shot at";
    UnitObject* a = unit(right, 0.5f, 0.0);
    UnitObject* b = unit(right, 0.9f, 0.0);
    unit(right, 1.2f, 0.0);  // beyond reach
    // Puts the portal between the units so that its place in the list cannot be what leaves it
    // out. The right side is built before the assignment, so back() still means the unit at 1.2.
    right.unitList = {a, b, portal, right.unitList.back()};
    // Three shots are allowed and two targets are found; the third is not filled up with the
    // portal.
    EXPECT_EQ(me->getShotTargets(), (std::vector<UnitObject*>{a, b}));
    b->is_dead = true;
    EXPECT_EQ(me->getShotTargets(), (std::vector<UnitObject*>{a}));
}

// Splash is measured from the attacker, not from the target it struck. With a radius of 1.0 the
// units at 0.5 and 0.9 are in and the one at 1.5 is out, and the portal is passed over although it
// is nearest at 0.2.
TEST_F(UnitTest, SplashHitsAroundTheAttackerByAttackTypeButNeverThePortal) {
    UnitObject* me = unit(left, 0, 0.0, 1.0);
    me->splash_range = 1.0f;
    me->atkType = UnitAttackType::Ground;
    UnitObject* front = unit(right, 0.5f, 0.0);
    UnitObject* behind = unit(right, 0.9f, 0.0);
    UnitObject* far = unit(right, 1.5f, 0.0);
    UnitObject* flyer = unit(right, 0.4f, 0.0, 1, 2, "knight", UnitMoveType::Sky);
    UnitObject* portal = unit(right, 0.2f, 0.0);
    portal->unit_kind = UnitObject::UnitKind::portal;
    // Brings everyone to the attacker's height, as lanes and the raised sky units differ in y.
    // After that the distance is the difference in x alone.
    for (UnitObject* u : right.unitList) {
        platform::Vec3 p = u->position();
        p.y = me->position().y;
        u->setPosition(p);
    }
    EXPECT_EQ(me->getSplashTargetInRange(), (std::vector<UnitObject*>{front, behind}));
    // Same places, other attack type: now the flyer alone is hit, so the choice is made by move
    // type and not by distance.
    me->atkType = UnitAttackType::Sky;
    EXPECT_EQ(me->getSplashTargetInRange(), (std::vector<UnitObject*>{flyer}));
    (void)far;
}

// Adds a blank skill row for a test to fill in and a helper for target selectors. The selectors go
// into a static table, since the skill names them just by id.
struct SkillTest : UnitTest {
    std::shared_ptr<ActiveSkillModel> skill = std::make_shared<ActiveSkillModel>();
    void selector(int id, ActiveSkillTargetModel::ApplyTargetType cond) {
        auto row = std::make_shared<ActiveSkillTargetModel>();
        row->id = id;
        row->applyCond = cond;
        ActiveSkillDataSet::target_model_dict[id] = row;
    }
};

TEST_F(SkillTest, SkillsNeedALivingNonPortalTargetTheirSelectorsAndTheRoll) {
    using T = ActiveSkillTargetModel::ApplyTargetType;
    selector(1, T::All);
    selector(2, T::Ground);
    UnitObject* me = unit(left, 0, 0.0, 1.0);
    UnitObject* ground = unit(right, 0.5f, 0.0);
    UnitObject* flyer = unit(right, 0.5f, 0.0, 1, 2, "knight", UnitMoveType::Sky);
    // With 100 the roll always succeeds, so each refusal below has its reason in the target, the
    // selectors or the silence.
    skill->act_prob_count = 100;
    skill->mainTargetId = 1;
    skill->hitTargetId = 2;
    me->active_skill = skill;

    me->nearestTarget = ground;
    EXPECT_TRUE(me->checkSkillUse());
    // The main selector accepts everyone, and it is the hit selector that asks for ground units.
    // Both have to agree before a skill is cast.
    me->nearestTarget = flyer;
    EXPECT_FALSE(me->checkSkillUse()) << "a ground-only skill is never cast at a sky unit";

    // An id of 0 means that no selector is set and does not stand in the way, whereas 99 names a
    // row that does not exist and makes the skill unusable in either place.
    struct Case {
        int main, hit;
        bool usable;
    };
    for (const Case& c : {Case{1, 0, true}, Case{0, 0, true}, Case{1, 99, false}, Case{99, 0, false}}) {
        skill->mainTargetId = c.main;
        skill->hitTargetId = c.hit;
        EXPECT_EQ(me->checkSkillUsable(ground), c.usable) << c.main << " " << c.hit;
    }
    // Back to a usable pair, so that the portal and silence checks do not fail for the selectors'
    // sake.
    skill->mainTargetId = 1;
    skill->hitTargetId = 0;

    ground->unit_kind = UnitObject::UnitKind::portal;
    me->nearestTarget = ground;
    EXPECT_FALSE(me->checkSkillUse()) << "never at a portal";
    // Made an ordinary unit again, otherwise the portal rule would hide the silence check that
    // follows.
    ground->unit_kind = UnitObject::UnitKind::unit;

    me->statInfo->cc_dict[static_cast<size_t>(UnitStatInfo::CCType::Silence)] = -1;
    EXPECT_FALSE(me->checkSkillUse());
    me->statInfo->cc_dict[static_cast<size_t>(UnitStatInfo::CCType::Silence)] = 0;

    skill->act_prob_count = 0;
    int casts = 0;
    // Many rolls, because a border that lets the lowest roll through would show itself only now
    // and then.
    for (int i = 0; i < 500; ++i) casts += me->checkSkillUse() ? 1 : 0;
    EXPECT_EQ(casts, 0) << "a chance of 0 never fires";
}

// A skill with a broken selector must not cost the unit its turn: the attack goes ahead as a
// normal blow.
TEST_F(SkillTest, AnUnusableSkillLeavesANormalAttack) {
    UnitObject* me = unit(left, 0, 0.0, 1.0);
    unit(right, 0.5f, 0.0);
    skill->act_prob_count = 100;
    skill->mainTargetId = 42;  // names no selector row
    me->active_skill = skill;
    start();
    // The attack starts in the first of these frames and hits 0.4 s later, so six frames include
    // the blow.
    frames(6);
    EXPECT_EQ(me->atk_count, 1) << "the normal blow landed";
}

TEST_F(SkillTest, ReplayAttacksLoopAtDoubleSpeedAndASkillBlowRestoresTheNormalActions) {
    UnitObject* me = unit(left, 0, 0.0, 1.0);
    UnitObject* foe = unit(right, 0.5f, 0.0);
    me->nearestTarget = foe;
    me->active_skill = skill;
    // A replay starts attacks by command, without the range and cooldown of the normal update. As
    // the "skill" animation is missing, "attack" is played in its place.
    me->useContentBattleAttack(2);  // a skill; the figure has no "skill" animation
    EXPECT_EQ(me->state, STATE::attack);
    auto entry = me->animState->getCurrent(0);
    EXPECT_EQ(entry->animationName(), "attack");
    EXPECT_TRUE(entry->loop);
    EXPECT_FLOAT_EQ(entry->timeScale, 2.0f);
    // The handler is called directly, standing in for the animation's event. The skill blow does
    // not add to atk_count and puts the normal action back, so the second call counts.
    me->handle_atk_hit();  // the skill blow
    EXPECT_EQ(me->atk_count, 0);
    me->handle_atk_hit();  // the normal blow again
    EXPECT_EQ(me->atk_count, 1);

    platform::LogCapture log;
    foe->is_dead = true;
    // The target died after it was chosen. The shot has to be given up with a log line instead of
    // flying at a dead unit.
    me->handle_atk_fire();  // a replay shot needs a living enemy
    EXPECT_TRUE(log.contains("replay shot without a living target"));
}

TEST_F(UnitTest, SkyUnitsStandHigherOverTheirShadow) {
    UnitObject* flyer = unit(left, -2, 0.0, 1, 2, "knight", UnitMoveType::Sky);
    // The figure is raised by 0.75 while ground_y stays on the lane. z follows the raised y, so
    // anything that needs the lane must ask getGroundPos.
    EXPECT_NEAR(flyer->position().y, flyer->ground_y + 0.75f, 1e-6);
    EXPECT_NEAR(flyer->position().z, flyer->ground_y + 0.75f, 1e-6);
    ASSERT_TRUE(flyer->shadow_obj);
    EXPECT_TRUE(flyer->shadow_obj->activeSelf());
    // The shadow must not rise with the figure; it marks the place on the ground over which the
    // unit flies.
    EXPECT_NEAR(flyer->shadow_obj->worldPosition().y, flyer->ground_y, 1e-6);
    EXPECT_NEAR(flyer->getGroundPos().y, flyer->ground_y, 1e-6);
    UnitObject* walker = unit(left, -2, 0.0);
    EXPECT_FALSE(walker->shadow_obj->activeSelf());
    EXPECT_NEAR(walker->position().z, walker->ground_y, 1e-6);
}

TEST_F(UnitTest, StatsServedByTheUnit) {
    UnitObject* me = unit(left, -2, 1.5, 2.0, 4.0);
    // The interval of 4 s is turned into 0.25 attacks per second here, while getAtkSpd below
    // returns the interval itself.
    EXPECT_NEAR(static_cast<double>(me->getStat(R::attack_speed)), 0.25, 1e-9);
    EXPECT_NEAR(static_cast<double>(me->getAtkSpd()), 4.0, 1e-9);
    EXPECT_EQ(static_cast<double>(me->getStat(R::attack)), 0.0) << "attack is read through getStatAttack";
    EXPECT_NEAR(static_cast<double>(me->getStatAttack()), 10.0, 1e-9);
    // Written past the cache like the attack speed above, so clearCache has to follow before the
    // value is read.
    me->statInfo->stat_dict.set(Stat::inc_absolute_evade, BigDouble(100.0));
    me->statInfo->clearCache();
    EXPECT_NEAR(static_cast<double>(me->getStat(R::evade)), 100.0, 1e-9);
    // A slow of 30 leaves 70 % of the move speed while it lasts.
    me->statInfo->cc_dict[static_cast<size_t>(UnitStatInfo::CCType::Slow)] = -1;
    me->statInfo->slow_value = 30;
    // 1.5 times 0.7 is 1.05.
    EXPECT_NEAR(static_cast<double>(me->getStat(R::move_speed)), 1.05, 1e-6);
}

// Which end counts as front depends on the side, as the two parties walk towards each other.
TEST_F(UnitTest, FrontIsLargerXOnTheLeftAndSmallerOnTheRight) {
    UnitObject* a = unit(left, 0.5f);
    UnitObject* b = unit(left, 0.2f);
    UnitObject* c = unit(right, 0.5f);
    UnitObject* d = unit(right, 0.2f);
    EXPECT_TRUE(a->isFrontFrom(b));
    EXPECT_FALSE(b->isFrontFrom(a));
    EXPECT_TRUE(d->isFrontFrom(c));
    // A negative result sorts the unit in front first, which puts the foremost unit at the head of
    // a sorted list.
    EXPECT_EQ(UnitObject::compare(a, b), -1);
    EXPECT_EQ(UnitObject::compare(b, a), 1);
    place(b, 0.5f);
    EXPECT_FALSE(a->isFrontFrom(b)) << "equal places are never in front";
}

// A unit without a shot falls back to "blackknight" whatever its move type. With a shot the move
// type decides: "ambitus" on the ground, "archdemon" in the sky. A key that has a skeleton is
// returned unchanged.
TEST_F(UnitTest, MissingSkeletonsFallBackByShotAndMoveType) {
    UnitObject* u = unit(left, 0);
    struct Case {
        int shot;
        UnitMoveType move;
        const char* key;
    };
    for (const Case& c :
         {Case{0, UnitMoveType::Ground, "blackknight"}, Case{0, UnitMoveType::Sky, "blackknight"},
          Case{3, UnitMoveType::Ground, "ambitus"}, Case{3, UnitMoveType::Sky, "archdemon"}}) {
        u->shot_obj_id = c.shot;
        u->moveType = c.move;
        EXPECT_EQ(u->getValidSdKey("nobody"), c.key);
        EXPECT_EQ(u->getValidSdKey("knight"), "knight");
    }
}

TEST_F(UnitTest, AGuardianIsReadiedFromItsRowWithAFallbackSkeletonAndItsShot) {
    // The row below describes a sky unit with a shot, so this is the skeleton it falls back to,
    // and it must be loaded for the figure to be built.
    lane::addSpine("archdemon");
    auto m = std::make_shared<GuardianModel>();
    m->guardian_type = "Wisp";  // no skeleton of its own
    m->move_type = "S";
    m->attack_type = "G";
    m->attack_attribute = "P";
    m->group = "Publi";
    m->shot_obj = "7";
    m->active_skill_id = "skill_wisp";
    // Turns the text columns into the values the unit uses, such as "S" into Sky and "7" into 7,
    // so it must come after they are filled in.
    m->setData();
    GuardianDataSet::guardian_model_dict["Wisp"] = m;
    auto skillRow = std::make_shared<ActiveSkillModel>();
    skillRow->id = "skill_wisp";
    GuardianDataSet::active_skill_model_dict["skill_wisp"] = skillRow;
    auto effect = std::make_shared<EffectObjectModel>();
    effect->id = 7;
    effect->res_key = "wisp_orb";
    ActiveSkillDataSet::effect_object_model_dict[7] = effect;
    auto g = std::make_shared<Guardian>();
    g->guardian_type = "Wisp";
    StatDict stats;
    stats.set(Stat::health, BigDouble(80.0));
    stats.set(Stat::multi_shot, BigDouble(3.0));
    auto info = std::make_shared<GuardianStatInfo>(g, stats);

    auto* u = root->addChild("g")->addComponent<UnitObject>();
    // init comes before setReady, which fills in parts such as the overhead display that must
    // exist by then.
    u->init();
    u->setReady(info, &left, true);
    EXPECT_EQ(u->sd_key, "archdemon");
    EXPECT_EQ(u->shot_obj_id, 7);
    // Found by way of the shot id: 7 leads to the effect row, whose res_key is taken over. Having
    // a shot also makes the unit a ranged one.
    EXPECT_EQ(u->shotResourceKey, "wisp_orb");
    EXPECT_EQ(u->active_skill, skillRow);
    EXPECT_FALSE(u->isMelee);
    EXPECT_EQ(u->moveType, UnitMoveType::Sky);
    EXPECT_EQ(u->atkType, UnitAttackType::Ground);
    EXPECT_EQ(u->dmgType, AttackDamageType::Physical);
    EXPECT_EQ(u->unitGroup, UnitGroup::Publi);
    EXPECT_EQ(u->multi_shot_count, 3);
    EXPECT_EQ(u->dir, 1);
    // The left party's start line; the right party's is at 2.5, as the monster test shows.
    EXPECT_FLOAT_EQ(u->pos_x, -2.5f);
    EXPECT_NEAR(u->position().y, u->ground_y + 0.75, 1e-6);
    EXPECT_EQ(u->gameObject()->name(), "Wisp");
    EXPECT_EQ(u->ui_object->targetObject, u);
    // The unit starts with full health, 80 from the stats passed in.
    EXPECT_NEAR(static_cast<double>(u->cur_hp), 80.0, 1e-9);
}

TEST_F(UnitTest, AMonsterIsReadiedFromItsRowAsABossDoublesInSize) {
    lane::addSpine("ghoul");
    auto row = std::make_shared<EnemyStatDataModel>();
    row->guardian_type = "Ghoul";
    row->move_type = "G";
    row->attack_type = "G/S";
    row->attack_attribute = "A";
    row->group = "Cheat";
    row->shot_obj = "0";
    // Two values in one column: the second, 0.8, is what arrives as the splash range.
    row->is_splash_attack = "1,0.8";
    row->health = 50;
    row->active_skill_id = "skill_ghoul";  // the table has no such row: no skill
    row->setData();
    // Marks the monster as a boss and picks the figure's look: the 2 comes back as the skin
    // "awaken_02".
    auto stats = std::make_shared<MonsterStatInfo>(row, PoolMonsterInfo("Ghoul", true, 2));
    auto* u = root->addChild("m")->addComponent<UnitObject>();
    u->init();
    u->setReady(stats, &right);
    EXPECT_TRUE(u->is_boss);
    EXPECT_FLOAT_EQ(u->unit_scale_ratio, 2.0f);
    EXPECT_EQ(u->dir, -1);
    EXPECT_EQ(u->sd_key, "ghoul");
    EXPECT_EQ(u->skin_key, "awaken_02");
    EXPECT_EQ(u->gameObject()->name(), "Ghoul");
    EXPECT_EQ(u->active_skill, nullptr);
    EXPECT_EQ(u->dmgType, AttackDamageType::AbilityPower);
    EXPECT_EQ(u->unitGroup, UnitGroup::Cheat);
    EXPECT_EQ(u->atkType, UnitAttackType::GroundAndSky);
    EXPECT_FLOAT_EQ(u->splash_range, 0.8f);
    EXPECT_FLOAT_EQ(u->pos_x, 2.5f);
    EXPECT_NEAR(u->ground_y, map.getMiddlePosY(), 1e-6) << "bosses stand in the middle";
    // A boss gets ten times the health of its row, so 50 becomes 500.
    EXPECT_NEAR(static_cast<double>(u->cur_hp), 500.0, 1e-9);
    EXPECT_FALSE(u->gameObject()->activeSelf()) << "hidden until its party lets it enter";
    // The doubled size shows as 2. It is still positive although dir is -1, so the mirroring is
    // not part of getting ready.
    EXPECT_FLOAT_EQ(u->sa->scaleX, 2.0f);
}

}  // namespace
}  // namespace game

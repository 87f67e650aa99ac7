// Projectiles, instant effects and floating texts in their pools on the fixed-step lane: flight,
// arrival, snapping, pass-through, acceleration, lifetime, resets and reuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LaneFixture.h"
#include "battle/ActiveSkillDataSet.h"
#include "battle/ObjectManager.h"
#include "battle/stage/StageEffects.h"
#include "battle/stage/StageShotBase.h"
#include "platform/AssetCatalog.h"
#include "platform/Effects.h"
#include "platform/ui/Layout.h"
#include "GamePaths.h"

namespace game {
namespace {

using lane::LaneTest;

// Runs the pool pass once per frame, after the game clock.
struct PoolDriver : platform::Component {
    // Set before the first frame runs, because update calls through it unchecked. It only points
    // at the fixture's manager and owns nothing.
    ObjectManager* om = nullptr;
    void update(double) override { om->update(); }
};

// One frame is 0.1 s of game time here, so a shot of speed 1 moves 0.1 per frame and frames(n) can
// be read as n tenths of a second. The shots, effects and texts move on through the PoolDriver
// under root, while the game tree holds the layers they are placed in.
struct ShotTest : LaneTest {
    std::shared_ptr<platform::GameObject> game = platform::GameObject::create("Game");
    GameMain* main = nullptr;
    ObjectManager om;
    // Filled by the shot's actions as they run, so a comparison with a literal list checks both
    // their order and that none ran twice.
    std::vector<std::string> events;

    // The order matters: the layers are set on main before om.init receives it, the effect
    // template is registered before its pool is loaded by key, and the driver gets its manager
    // before the first frame.
    void SetUp() override {
        LaneTest::SetUp();
        platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
        // The full preload is not run in this fixture, so the one layout that the floating texts
        // need is put in by hand.
        ResourceManager::loadedStagePrefab.put("StageImgTextObject",
                                               platform::ui::Layout::load("stage/StageImgTextObject"));
        main = game->addChild("GameMain")->addComponent<GameMain>();
        // The game tree keeps the layer objects alive, so raw pointers to them stay valid for as
        // long as the fixture does.
        main->instant_transform = game->addChild("instant_layer").get();
        main->unit_transform = game->addChild("unit_layer").get();
        GameMain::instance = main;
        om.init(*main);
        // An impact effect of 0.5 s of particles (0.3 main duration, lifetimes up to 0.2).
        auto fx = platform::GameObject::create("fx_hit");
        fx->addChild("sparks")->addComponent<platform::ParticleSystem>();
        auto* p = fx->find("sparks")->getComponent<platform::ParticleSystem>();
        p->duration = 0.3f;
        p->startLifetimeMax = 0.2f;
        fx->addChild("shot_img");
        // The load call below is given the key alone, so the template must already be in the
        // dictionary under that key.
        ObjectManager::effTemplateDict["fx_hit"] = fx;
        ObjectManager::qaCheckEffObjectAndLoad("fx_hit");
        root->addChild("pools")->addComponent<PoolDriver>()->om = &om;
        frames(1);  // new components start in their first frame
    }
    // The instance pointer is static and outlives the test, while main dies with the game tree.
    // Clearing it keeps the next test from seeing a dead object.
    void TearDown() override {
        GameMain::instance = nullptr;
        LaneTest::TearDown();
    }

    // The defaults give a steady flight of 0.1 per frame with no acceleration. The types "shot"
    // and "sprite" lead to the pool "sprite_shot", which is the one inFlight counts.
    static EffectObjectModel row(float move_spd = 1, float start_spd = 1, float move_acc = 0) {
        EffectObjectModel m;
        m.id = 7;
        m.obj_type = "shot";
        m.res_type = "sprite";
        m.move_spd = move_spd;
        m.start_spd = start_spd;
        m.move_acc = move_acc;
        m.move_limit = 0;
        return m;
    }
    // Takes a projectile from its pool and places it, but does not start it: the caller sets the
    // target and the actions first and then calls play. The pool keeps ownership and may hand out
    // the same object again after the flight.
    StageShotBase* fire(const EffectObjectModel& m, platform::Vec3 from = {0, 0, 0}) {
        StageShotBase* shot = ObjectManager::getEffectObject(m);
        EXPECT_NE(shot, nullptr);
        shot->init(from, m, 1, "");
        return shot;
    }
    // The actions capture the fixture, not the shot, so they stay valid when the shot has gone
    // back to its pool.
    void withActions(StageShotBase* shot) {
        shot->addHitAction([this] { events.push_back("hit"); });
        shot->addEndAction([this] { events.push_back("end"); });
    }
    // A shot with the end effect "fx_hit" (row 8), fired at x 0.2.
    void fireWithEndEffect() {
        EffectObjectModel hit;
        hit.id = 8;
        hit.obj_type = "bomb";
        hit.res_type = "fx";
        hit.res_key = "fx_hit";
        // The shot's row carries nothing but the id 8, so the effect row has to be in the
        // dictionary before the shot can hit. At 0.1 per frame the point is reached after two
        // steps and the hit comes in the third update, which is why the callers run three frames.
        ActiveSkillDataSet::effect_object_model_dict[8] = std::make_shared<EffectObjectModel>(hit);
        EffectObjectModel m = row();
        m.end_effect = 8;
        StageShotBase* shot = fire(m);
        shot->setTargetPos({0.2f, 0, 0}, {0, 0, 0}, 0);
        shot->play();
    }
    // Uses at() so that a missing pool fails the test instead of passing as a count of zero.
    static size_t inFlight() { return ObjectManager::shotEffPoolDict.at("sprite_shot").usingList.size(); }
    void frames(int n) { platform::FrameLoop::runFrames(n); }
};

// Reaching the point and hitting are separate updates: ten steps of 0.1 cover the distance of 1,
// and the eleventh update runs the actions. The 5 and 6 frames add up to exactly that.
TEST_F(ShotTest, StraightShotReachesItsPointThenHitsAndEndsOnce) {
    StageShotBase* shot = fire(row());
    shot->setTargetPos({1, 0, 0}, {0, 0, 0}, 0);
    withActions(shot);
    shot->play();
    frames(5);
    EXPECT_NEAR(shot->position().x, 0.5, 1e-6);
    EXPECT_TRUE(events.empty());
    frames(6);  // at the point after ten steps, the hit in the next update
    EXPECT_EQ(events, (std::vector<std::string>{"hit", "end"}));
    EXPECT_DOUBLE_EQ(shot->position().x, 1.0);
    EXPECT_FALSE(shot->is_active);
    EXPECT_EQ(inFlight(), 0u);
    // More frames after the return to the pool show that a finished shot is not updated again,
    // which would add further events.
    frames(3);
    EXPECT_EQ(events.size(), 2u);
}

// The limit cuts the flight short: three steps cover 0.3, still under 0.35, and the fourth passes
// it. The shot then jumps the remaining distance of more than 4 to the target, and the hit waits
// for the next update, just as after a normal arrival.
TEST_F(ShotTest, MoveLimitSnapsOntoThePointAndHitsThereNextUpdate) {
    StageShotBase* shot = fire(row());
    shot->setTargetPos({5, 1, 0}, {0, 0, 0}, 0.35f);
    withActions(shot);
    shot->play();
    frames(4);  // x 0.4 is past the limit: snapped
    EXPECT_DOUBLE_EQ(shot->position().x, 5.0);
    EXPECT_DOUBLE_EQ(shot->position().y, 1.0);
    EXPECT_TRUE(events.empty());
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"hit", "end"}));
}

// At speed 1 the target is 1000 s away, so the lifetime ends the flight. The checks stand at 9.8 s
// and 10.2 s, two frames to either side of the limit, so that rounding in the summed frame times
// cannot decide the result.
TEST_F(ShotTest, ShotThatNeverArrivesEndsSilentlyAfterTenSeconds) {
    StageShotBase* shot = fire(row());
    shot->setTargetPos({1000, 0, 0}, {0, 0, 0}, 0);
    withActions(shot);
    shot->play();
    frames(98);
    EXPECT_TRUE(shot->is_active);
    frames(4);
    EXPECT_FALSE(shot->is_active);
    EXPECT_FALSE(shot->eff_obj->activeSelf());
    // Running out of time is no impact: neither the hit nor the end action may run, though the
    // shot still goes back to its pool.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(inFlight(), 0u);
}

// A limit of 0 is already met with no unit passed, so the shot ends at once although its target is
// 3 away. The pass action still runs once, ahead of the hit and end actions.
TEST_F(ShotTest, PassThroughLimitZeroEndsInTheFirstUpdateWithItsActions) {
    StageShotBase* shot = fire(row());
    shot->setTargetPos({3, 0, 0}, {0, 0, 0}, 0);
    withActions(shot);
    shot->addPenetrateAction([this] { events.push_back("pass"); }, 0);
    shot->play();
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"pass", "hit", "end"}));
    EXPECT_FALSE(shot->is_active);
    frames(2);
    EXPECT_EQ(events.size(), 3u);
}

// The limit counts different units, not calls. With a, a, b the second a is refused, so one unit
// is counted after two frames and the shot flies on. The third frame adds b, the count reaches 2,
// and the shot ends with its actions far short of its target.
TEST_F(ShotTest, PassThroughStopsAtItsLimitOfUnits) {
    UnitObject* a = unit(right, 1);
    UnitObject* b = unit(right, 2);
    StageShotBase* shot = fire(row());
    shot->setTargetPos({3, 0, 0}, {0, 0, 0}, 0);
    withActions(shot);
    std::vector<UnitObject*> passed{a, a, b};  // one unit per update, a twice
    size_t next = 0;
    shot->addPenetrateAction(
        [&] {
            // The index moves on even when the unit is refused, so each update tries the next
            // entry. The bounds check comes first because && then skips the read past the end of
            // the list.
            if (next < passed.size() && shot->checkPenetratable(passed[next])) shot->addPenetratedUnit(passed[next]);
            ++next;
        },
        2);
    shot->play();
    frames(2);
    EXPECT_TRUE(shot->is_active);
    frames(1);
    EXPECT_EQ(shot->penetratedList, (std::vector<UnitObject*>{a, b}));
    EXPECT_EQ(events, (std::vector<std::string>{"hit", "end"}));
}

// With a start speed of 0 the speed grows before the move: 2 x 0.1 gives 0.2, and 0.2 x 0.1 gives
// the 0.02 of the first update. Ten updates gain 2.0, twice the row's move speed of 1, so that
// speed is no cap. With a start speed of 0.5 the acceleration is not applied and the first step is
// the plain 0.1.
TEST_F(ShotTest, StartFromRestAcceleratesWithoutBound) {
    struct Case {
        float start_spd;
        double x1;       // after one update
        double acc10;    // speed gained after ten
    };
    for (const Case& c : {Case{0, 0.02, 2.0}, Case{0.5f, 0.1, 0.0}}) {
        StageShotBase* shot = fire(row(1, c.start_spd, 2));
        shot->setTargetPos({100, 0, 0}, {0, 0, 0}, 0);
        shot->play();
        frames(1);
        EXPECT_NEAR(shot->position().x, c.x1, 1e-6) << c.start_spd;
        frames(9);
        EXPECT_NEAR(shot->cur_acc, c.acc10, 1e-5) << c.start_spd;
        // The target is far out of reach, so the shot is still flying here and has to be sent back
        // before the next case takes one.
        ObjectManager::resetShotEffObject();
    }
}

// After ten frames the shot is halfway to its target at x 2, where an arc must show clearly in y.
// The x check is the same for each case, since the arc may lift the path but must not change the
// progress along it.
TEST_F(ShotTest, NoArcAtCurveZeroOrBelowAndAnArcAbove) {
    struct Case {
        float curve;
        bool rises;
    };
    for (const Case& c : {Case{0, false}, Case{-1, false}, Case{1, true}}) {
        EffectObjectModel m = row();
        // Equal ends leave a single possible curve, so the case does not depend on how a value
        // between them is picked.
        m.min_curve = m.max_curve = c.curve;
        StageShotBase* shot = fire(m);
        shot->setTargetPos({2, 0, 0}, {0, 0, 0}, 0);
        shot->play();
        frames(10);
        EXPECT_EQ(shot->isCurve, c.rises) << c.curve;
        EXPECT_EQ(shot->position().y > 0.01, c.rises) << c.curve;
        EXPECT_NEAR(shot->position().x, 1.0, 1e-6) << c.curve;
        ObjectManager::resetShotEffObject();
    }
}

// The visual is turned by its negative x scale alone. The velocity (-1, 0) times the direction -1
// gives (1, 0), an angle of 0; without that product the carrier would also turn by 180 degrees and
// undo the mirroring.
TEST_F(ShotTest, LeftwardShotMirrorsItsVisual) {
    StageShotBase* shot = fire(row(), {1, 0, 0});
    shot->setTargetPos({-2, 0, 0}, {0, 0, 0}, 0);
    shot->play();
    frames(1);
    EXPECT_EQ(shot->direction, -1);
    EXPECT_LT(shot->eff_obj->scale.x, 0);
    EXPECT_NEAR(shot->go->rotation, 0, 1e-9);  // carrier x axis along velocity x direction
}

TEST_F(ShotTest, ResetsEndEverythingWithoutRunningActions) {
    StageShotBase* shot = fire(row());
    // The point is closer than one step of 0.1, so a shot that survived the reset would hit well
    // within the three frames below and leave events behind.
    shot->setTargetPos({0.05f, 0, 0}, {0, 0, 0}, 0);
    withActions(shot);
    shot->play();
    StageCommonObject* eff = ObjectManager::setScoInstantEff("fx_hit", {0, 0, 0}, 1, 1, 0);
    ASSERT_NE(eff, nullptr);
    ObjectManager::resetObjectPool();
    frames(3);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(shot->is_active);
    EXPECT_FALSE(eff->is_active);
    EXPECT_EQ(inFlight(), 0u);
    EXPECT_TRUE(ObjectManager::scoInstantEffPoolDict.at("fx_hit").usingQueue.empty());
}

// A pooled object comes back with the state of its last flight. If its old target or arrival mark
// were kept, the second flight, which starts where the first one ended, would hit in its first
// update.
TEST_F(ShotTest, ReusedProjectileNeverArrivesAtOnce) {
    UnitObject* foe = unit(right, 2);
    StageShotBase* first = fire(row());
    first->setTargetPos({0.3f, 0, 0}, {0, 0, 0}, 0);
    first->play();
    // Three steps to x 0.3 and the hit in the fourth update, so the shot is back in its pool after
    // five frames.
    frames(5);
    ASSERT_FALSE(first->is_active);
    // The same object (the pool made two; the other is free first), now aimed at a unit from where the
    // last flight ended.
    fire(row());
    StageShotBase* second = fire(row(), {0.3f, 0, 0});
    ASSERT_EQ(second, first);
    second->setTarget(foe);
    withActions(second);
    second->play();
    frames(1);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(second->is_active);
    // The unit's centre need not lie at the height of the shot, so a step of 0.1 can gain slightly
    // less than 0.1 in x. The bound is therefore 0.39 and not 0.4.
    EXPECT_GT(second->position().x, 0.39);  // one step of 0.1 towards the unit's centre
    frames(30);
    EXPECT_EQ(events, (std::vector<std::string>{"hit", "end"}));
}

// A speed of 2 makes steps of 0.2, so 20 frames cover a distance of up to 4, ample for a unit
// placed at 1. The shot must end on the centre bone, not on the unit's own position.
TEST_F(ShotTest, UnitShotHomesOnTheTargetCentre) {
    UnitObject* foe = unit(right, 1);
    StageShotBase* shot = fire(row(2));
    shot->setTarget(foe);
    withActions(shot);
    shot->play();
    frames(20);
    EXPECT_EQ(events, (std::vector<std::string>{"hit", "end"}));
    const platform::Vec3 c = foe->getBonePos(UnitSpineControl::BONE_PART::CENTER);
    EXPECT_NEAR(shot->position().x, c.x, 1e-6);
    EXPECT_NEAR(shot->position().y, c.y, 1e-6);
}

TEST_F(ShotTest, EndEffectPlaysAtTheImpact) {
    fireWithEndEffect();
    frames(3);
    auto& pool = ObjectManager::scoInstantEffPoolDict.at("fx_hit");
    ASSERT_EQ(pool.usingQueue.size(), 1u);
    EXPECT_NEAR(pool.usingQueue.front()->go->worldPosition().x, 0.2, 1e-6);
    // 0.3 s of emission plus 0.2 s for the last particle to die, as set up in the template.
    EXPECT_FLOAT_EQ(pool.usingQueue.front()->duration, 0.5f);
}

// The effect is taken in the middle of a pool pass, by a shot that then leaves no projectile in
// flight. Its play time starts with the next pass, so it is still active after four more frames
// (0.4 s) and has ended after six.
TEST_F(ShotTest, EndEffectTakenDuringThePoolPassPlaysToItsEndAfterTheShotIsBack) {
    fireWithEndEffect();
    frames(3);  // the hit takes the effect after the instant pools were walked, then the shot goes back
    auto& pool = ObjectManager::scoInstantEffPoolDict.at("fx_hit");
    ASSERT_EQ(pool.usingQueue.size(), 1u);
    ASSERT_EQ(inFlight(), 0u);
    // The pointer is read again after the effect has left the queue. The pool keeps its objects
    // for reuse, so it stays valid.
    StageCommonObject* eff = pool.usingQueue.front().get();
    frames(4);
    EXPECT_TRUE(eff->is_active);
    frames(2);  // 0.5 s of play
    EXPECT_FALSE(eff->is_active);
    EXPECT_TRUE(pool.usingQueue.empty());
}

// Covers the three kinds of pooled object together, each taken after the pools have been empty for
// a while. If the pass rests when nothing is in use, taking an object has to wake it.
TEST_F(ShotTest, ObjectsTakenAfterIdleFramesAreUpdatedAgain) {
    StageCommonObject* first = ObjectManager::setScoInstantEff("fx_hit", {0, 0, 0}, 1, 1, 0);
    ASSERT_NE(first, nullptr);
    frames(6);
    ASSERT_FALSE(first->is_active);
    frames(10);  // nothing in use
    StageCommonObject* eff = ObjectManager::setScoInstantEff("fx_hit", {0, 0, 0}, 1, 1, 0);
    StageImgText* txt = ObjectManager::setStageImgTxt(StageImgText::TXT_TYPE::MISS, {0, 0, 0});
    StageShotBase* shot = fire(row());
    shot->setTargetPos({0.3f, 0, 0}, {0, 0, 0}, 0);
    withActions(shot);
    shot->play();
    ASSERT_TRUE(eff && txt);
    // At 0.4 s the shot has made its three steps and hit in the fourth update, while the effect
    // has 0.1 s left.
    frames(4);
    EXPECT_EQ(events, (std::vector<std::string>{"hit", "end"}));
    EXPECT_EQ(inFlight(), 0u);
    EXPECT_TRUE(eff->is_active);
    frames(2);  // past the effect's 0.5 s, short of the text's 0.75 s
    EXPECT_FALSE(eff->is_active);
    EXPECT_TRUE(txt->is_active);
    // Nine frames make 0.9 s, past the text's 0.75 s.
    frames(3);
    EXPECT_FALSE(txt->is_active);
    EXPECT_TRUE(ObjectManager::scoInstantEffPoolDict.at("fx_hit").usingQueue.empty());
    EXPECT_TRUE(ObjectManager::scoImgTxtQueue.usingQueue.empty());
}

// ---- instant effects and texts

TEST_F(ShotTest, InstantEffectMirroringForTheRightParty) {
    // The effect is taken with size 2 and direction -1. Flip 0 mirrors the scale and also turns by
    // 180 degrees about y, flip 1 mirrors the scale only, and flip 2 ignores the direction.
    struct Case {
        int flip;
        double scaleX;
        double angleY;
    };
    for (const Case& c : {Case{0, -2, 180}, Case{1, -2, 0}, Case{2, 2, 0}}) {
        auto* eff = static_cast<InstantEffObject*>(ObjectManager::setScoInstantEff("fx_hit", {0, 0, 0}, 2, -1, c.flip));
        ASSERT_NE(eff, nullptr);
        EXPECT_DOUBLE_EQ(eff->go->scale.x, c.scaleX) << c.flip;
        EXPECT_DOUBLE_EQ(eff->angle.y, c.angleY) << c.flip;
        // Frees the effect before the next case, so an object used again must have its scale and
        // angle set afresh.
        ObjectManager::resetEffectObject();
    }
}

// Being in use and being visible are separate states. A hidden effect is still handed out and
// timed, so it returns to its pool after 0.5 s like a visible one.
TEST_F(ShotTest, EffectsOffStillEndOnTimeButStayHidden) {
    main->is_effect_on = false;
    StageCommonObject* eff = ObjectManager::setScoInstantEff("fx_hit", {0, 0, 0}, 1, 1, 0);
    ASSERT_NE(eff, nullptr);
    EXPECT_TRUE(eff->is_active);
    EXPECT_FALSE(eff->go->activeSelf());
    frames(4);
    EXPECT_TRUE(eff->is_active);
    frames(2);
    EXPECT_FALSE(eff->is_active);
}

TEST_F(ShotTest, ShotImageOnAScaledMirroredEffectKeepsItsOwnSize) {
    auto* eff = static_cast<InstantEffObject*>(ObjectManager::setScoInstantEff("fx_hit", {0, 0, 0}, 2, -1, 1));
    ASSERT_NE(eff, nullptr);
    eff->setSprite("arrow");
    const auto& s = eff->shotSpr->gameObject()->scale;
    // The effect's own scale is -2 in x and 2 in y, so the image takes the inverse: -2 x -0.5 and
    // 2 x 0.5 both give 1, neither enlarged nor mirrored.
    EXPECT_DOUBLE_EQ(s.x, -0.5);
    EXPECT_DOUBLE_EQ(s.y, 0.5);
}

// The last of 101 texts must not take over the first one, which is still on show. They start
// together and so are all due in the eighth frame, but one leaves per frame, so 100 remain.
TEST_F(ShotTest, TextsBeyondTheCapAreNewObjectsAndLeaveInOrder) {
    std::vector<StageImgText*> shown;
    for (int i = 0; i < 101; ++i)
        shown.push_back(ObjectManager::setStageImgTxt(StageImgText::TXT_TYPE::MISS, {0, 0, 0}));
    ASSERT_NE(shown.front(), nullptr);
    EXPECT_NE(shown.back(), shown.front());
    EXPECT_TRUE(shown.front()->is_active);
    EXPECT_EQ(shown.front()->objAnim->triggers, (std::vector<std::string>{"default"}));
    frames(8);  // 0.75 s passed: one text leaves per frame, the oldest first
    EXPECT_FALSE(shown.front()->is_active);
    EXPECT_TRUE(shown.back()->is_active);
    EXPECT_EQ(ObjectManager::scoImgTxtQueue.usingQueue.size(), 100u);
}

// Null is the normal answer for a row that cannot be shown. The cases go through a key with no
// shot pool, an unknown resource type, and an object type that is no projectile; the last has its
// resource type set back to "sprite" so that the object type alone is at fault.
TEST_F(ShotTest, RowsWithoutAPoolGiveNoProjectile) {
    EffectObjectModel m = row();
    m.res_type = "fx";
    m.res_key = "fx_not_a_shot_key";
    EXPECT_EQ(ObjectManager::getEffectObject(m), nullptr);
    m.res_type = "picture";
    EXPECT_EQ(ObjectManager::getEffectObject(m), nullptr);
    m.obj_type = "aura";
    m.res_type = "sprite";
    EXPECT_EQ(ObjectManager::getEffectObject(m), nullptr);
    EXPECT_EQ(ObjectManager::setScoInstantEff("fx_unknown", {0, 0, 0}, 1, 1, 0), nullptr);
}

TEST_F(ShotTest, SpeedChangeAndEffectsSwitchReachMadeEffects) {
    StageCommonObject* eff = ObjectManager::setScoInstantEff("fx_hit", {0, 0, 0}, 1, 1, 0);
    ASSERT_NE(eff, nullptr);
    auto* sparks = eff->go->find("sparks")->getComponent<platform::ParticleSystem>();
    // Changed after the effect was made, so the new speed has to reach its particle systems
    // through the next frame. The effects switch further down works at once, with no frame in
    // between.
    GameMain::game_spd_ratio = 2;
    frames(1);
    EXPECT_FLOAT_EQ(sparks->simulationSpeed, 2.0f);
    // The ratio is static, so the test puts it back itself.
    GameMain::game_spd_ratio = 1;
    ObjectManager::setEffectEnable(false);
    EXPECT_FALSE(sparks->gameObject()->activeSelf());
    ObjectManager::setEffectEnable(true);
    EXPECT_TRUE(sparks->gameObject()->activeSelf());
}

// The driver serves merely as a component that can be disabled. A refused move must leave isActive
// false and must not block a later one: the same mover starts once its host is enabled again.
TEST_F(ShotTest, SinMoveOnADisabledHostDoesNothing) {
    auto obj = root->addChild("land");
    auto* host = obj->addComponent<PoolDriver>();
    host->om = &om;
    ObjectSinMove bob(host, obj.get());
    host->enabled = false;
    bob.moveY(3000);
    EXPECT_FALSE(bob.isActive);
    host->enabled = true;
    bob.moveY(3000);
    EXPECT_TRUE(bob.isActive);
    bob.stopMove();
    EXPECT_FALSE(bob.isActive);
}

// ---- the lane's own assets

// The shot fixture with the title's preload run on the client's own asset catalog.
struct LaneAssetsTest : ShotTest {
    // The base SetUp comes first because it sets the asset root that the preload reads from. A
    // failed ASSERT in SetUp makes the test framework skip the test body, so no test runs on
    // half-loaded assets.
    void SetUp() override {
        ShotTest::SetUp();
        platform::RoutineHost host;
        host.startRoutine(ResourceManager::preload(nullptr, nullptr));
        // The preload is a routine spread over frames. The bound of 20 turns a stuck load into a
        // failure instead of an endless loop.
        for (int i = 0; i < 20 && host.runningRoutines() > 0; ++i) frames(1);
        ASSERT_EQ(host.runningRoutines(), 0);
    }
};

TEST_F(LaneAssetsTest, EffectTemplatesPlayForTheirLongestParticleLifeInactiveChildrenToo) {
    struct Case {
        const char* key;
        float duration;
    };
    const Case cases[] = {
        {"fx_ally_spawn", 1.0f},  {"fx_explosion_fire", 1.8f}, {"fx_cast_skill", 0.9f},
        {"fx_cast_skill_big", 1.2f}, {"fx_cast_skill_air", 0.9f}, {"fx_cast_skill_air_big", 1.2f},
        {"fx_explosion_gate", 2.5f},  // the longest system sits on an inactive grandchild
        {"fx_awaken", 1.2f},
    };
    // Opened before the first effect is taken, since it must be listening when a missing template
    // or a layout problem is logged.
    platform::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        StageCommonObject* eff = ObjectManager::setScoInstantEff(c.key, {0, 0, 0}, 1, 1, 0);
        ASSERT_NE(eff, nullptr);
        EXPECT_NEAR(eff->duration, c.duration, 1e-6);
        EXPECT_TRUE(eff->go->activeSelf());
    }
    EXPECT_FALSE(log.contains("NOT EXIST"));
    EXPECT_FALSE(log.contains("[Layout]"));
}

// The play length is 2.5 s: still active at 2.4 s, gone at 2.6 s. The frame exactly at the limit
// is left out because rounding could tip it either way.
TEST_F(LaneAssetsTest, TheGateExplosionEndsAfterItsPlayLength) {
    StageCommonObject* eff = ObjectManager::setScoInstantEff("fx_explosion_gate", {0, 0, 0}, 1, 1, 0);
    ASSERT_NE(eff, nullptr);
    frames(24);
    EXPECT_TRUE(eff->is_active);
    frames(2);
    EXPECT_FALSE(eff->is_active);
    EXPECT_TRUE(ObjectManager::scoInstantEffPoolDict.at("fx_explosion_gate").usingQueue.empty());
}

TEST_F(LaneAssetsTest, EveryPoolKeyHasATemplateWithParticles) {
    std::vector<std::string> keys = ObjectManager::instantEffKeyList;
    keys.insert(keys.end(), ObjectManager::shotEffKeyList.begin(), ObjectManager::shotEffKeyList.end());
    keys.push_back(ObjectManager::COMMON_EFF_SHOT_OBJ_KEY);
    for (const auto& key : keys) {
        SCOPED_TRACE(key);
        auto layout = ResourceManager::getEffPrefab(key);
        ASSERT_NE(layout, nullptr);
        // Holds the instance for the whole loop body, because ps collects raw pointers to
        // components inside it.
        auto templ = layout->instantiate();
        std::vector<platform::ParticleSystem*> ps;
        platform::componentsInChildren(*templ, ps);
        EXPECT_FALSE(ps.empty());
    }
    auto common = ResourceManager::getEffPrefab(ObjectManager::COMMON_EFF_SHOT_OBJ_KEY)->instantiate();
    ASSERT_TRUE(common && common->find("shot_img"));
    EXPECT_NE(common->find("shot_img")->getComponent<platform::SpriteRenderer>(), nullptr)
        << "the caster's projectile image is shown on it";
}

// The two play lengths are told apart by time: at 1.6 s the 1.5 s tombstone has left and the 1.8 s
// one remains, and at 2.0 s both are gone.
TEST_F(LaneAssetsTest, TombstonesPlayTheirDieAnimationThenLeave) {
    struct Case {
        const char* key;
        float duration;
    };
    platform::LogCapture log;
    for (const Case& c : {Case{"tombstone_SkeletonData", 1.5f}, Case{"tombstone2_SkeletonData", 1.8f}}) {
        SCOPED_TRACE(c.key);
        StageCommonObject* fx = ObjectManager::setScoSpineFx(c.key, {1, 0, 0}, -1, 0.75f);
        ASSERT_NE(fx, nullptr);
        EXPECT_FLOAT_EQ(fx->duration, c.duration);
        auto* spine = static_cast<StageSpineFxObject*>(fx);
        ASSERT_TRUE(spine->sa && spine->sa->skeleton());
        EXPECT_EQ(spine->sa->skeleton()->data()->name, c.key);
        // The direction -1 passed above arrives as a mirrored skeleton.
        EXPECT_FLOAT_EQ(spine->sa->scaleX, -1.0f);
    }
    EXPECT_FALSE(log.contains("NOT EXIST"));
    frames(16);
    EXPECT_TRUE(ObjectManager::scoSpineFxPoolDict.at("tombstone_SkeletonData").usingQueue.empty());
    EXPECT_FALSE(ObjectManager::scoSpineFxPoolDict.at("tombstone2_SkeletonData").usingQueue.empty());
    frames(4);
    EXPECT_TRUE(ObjectManager::scoSpineFxPoolDict.at("tombstone2_SkeletonData").usingQueue.empty());
}

TEST_F(LaneAssetsTest, FloatingTextsShowTheirPictureAndRiseByTheLayoutsDefaultState) {
    using TXT = StageImgText::TXT_TYPE;
    platform::LogCapture log;
    // Goes through the dictionary itself instead of a fixed list, so a text type added there is
    // checked for its picture as well.
    for (const auto& [type, sprite] : StageImgText::imgTxtKeyDict()) {
        SCOPED_TRACE(sprite);
        StageImgText* txt = ObjectManager::setStageImgTxt(type, {0, 1, 0});
        ASSERT_NE(txt, nullptr);
        ASSERT_TRUE(txt->imgSpr && txt->imgSpr->sprite);
        EXPECT_EQ(txt->imgSpr->sprite->name, sprite);
    }
    EXPECT_FALSE(log.contains("Sprite is NULL"));
    StageImgText* crit = ObjectManager::setStageImgTxt(TXT::CRITICAL, {0, 1, 0});
    ASSERT_TRUE(crit->objAnim && crit->dmgTxt);
    EXPECT_EQ(crit->objAnim->currentState, "default");
    // A shorter clip would leave the text standing still at the end, and a longer one would be cut
    // off when the text goes back to its pool.
    EXPECT_FLOAT_EQ(crit->objAnim->clipLength("default"), 0.75f) << "the rise lasts as long as the text";
    // No amount was passed with this text, so its number stays hidden.
    EXPECT_FALSE(crit->dmgTxt->gameObject()->activeSelf());
    GameMain::game_spd_ratio = 2;
    frames(1);
    EXPECT_FLOAT_EQ(crit->objAnim->speed, 2.0f);
    GameMain::game_spd_ratio = 1;
}

}  // namespace
}  // namespace game

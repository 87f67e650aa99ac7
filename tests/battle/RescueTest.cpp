// The rescue creature in the booted game scene: straight and swooping flights, homing, the holding
// pause, facing, game speed, the end action once, and the lost story stage and raid that send it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleUnitsFixture.h"
#include "battle/LaneFixture.h"
#include "battle/stage/ResqueJsgObject.h"
#include "battle/units/HeroObject.h"
#include "core/foundation/Updater.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/LogSink.h"
#include "player/PlayerDataSet.h"
#include "shell/ui/LoadingManager.h"

using namespace game;
using namespace game::testing_units;

namespace {

// Follows the rescue creature frame by frame through rescue_step: 1 is the approach, 2 the pause
// at the target, 3 the departure and 0 the end. Most tests cut its list down to one creature, send
// it with an end action that counts, and run frames for as long as a step lasts before looking at
// positions, facing, animation speed or the stage cover. The last two let a lost stage and a lost
// raid send it instead. The creature carries the hero off as its child, so a test that sends
// several of them puts the list and the hero's parent back after each flight.
class RescueTest : public BattleUnitsTest {
  protected:
    void SetUp() override {
        BattleUnitsTest::SetUp();
        for (const char* key : {"rescue", "jeonseogoo", "hungrybird", "archdemon", "bird"})
            lane::addSpine(key, R"("normal")");
        ASSERT_TRUE(units().resqueObj);
        ASSERT_TRUE(main().startStage(7));
        // Stopped once the stage is up, so the flights are watched without the battle running on
        // beneath them.
        GameMain::isRun = false;
        hero = units().allyParty.heroObj;
        ASSERT_TRUE(hero);
        // A known spot for the hero; the tests judge the creature's starting corner against this x
        // of -1.0 and y of -0.5.
        hero->gameObject()->setWorldPosition({-1.0, -0.5, -0.5});
        cover = platform::GameObject::create("stage_cover");
        // The loading manager is handed a plain pointer, so the fixture keeps the cover alive. The
        // tests ask whether this loading is fading.
        LoadingManager::addLoading(LoadingManager::LOADING_TYPE::STAGE, cover.get());
    }

    ResqueJsgObject& bird() { return *units().resqueObj; }
    platform::Vec3 at() { return bird().gameObject()->worldPosition(); }
    // Only the named creature can be drawn.
    void only(const std::string& key) {
        auto& list = bird().rescue_list;
        // This shortens the creature's own list, so a test that sends more than one copies the
        // list before and puts it back after. The size check catches a key that is missing or
        // there twice.
        std::erase_if(list, [&](const auto& g) { return g.sd_key != key; });
        ASSERT_EQ(list.size(), 1u);
    }
    void send(const std::string& key) {
        only(key);
        bird().readyJeonseogoo(hero, [this] { ++ended; });
    }
    // Frames while the creature is in step; the number run.
    int runWhileStep(int step, int maxFrames = 2000) {
        // Returns 0 at once when the creature is in another step, so it can be called for a pause
        // that a creature skips. The frame limit keeps a stuck creature from hanging the test.
        int n = 0;
        while (bird().rescue_step == step && n < maxFrames) {
            platform::FrameLoop::runFrames(1);
            ++n;
        }
        return n;
    }
    // The largest distance of the creature below (positive) the straight line of its current leg, over
    // the frames of that leg.
    double deepestBelowLine(int step) {
        // The start of a leg is read once, but the destination is read again before each frame
        // because the approach follows a moving target.
        const platform::Vec3 a = bird().start_pos;
        double deepest = -1;
        while (bird().rescue_step == step) {
            const platform::Vec3 b = bird().dest_pos;
            platform::FrameLoop::runFrames(1);
            // The frame that ends the leg is not measured, as the creature already belongs to the
            // next step.
            if (bird().rescue_step != step) break;
            const platform::Vec3 p = at();
            // With equal x at both ends the division below would be by zero, so the height is
            // compared with parabolic_pos instead.
            if (std::fabs(b.x - a.x) < 1e-9) {
                // A vertical leg: below the point that runs straight along it.
                deepest = std::max(deepest, bird().parabolic_pos.y - p.y);
                continue;
            }
            // The share of the way covered in x gives the height of the line there. From (1, 1) to
            // (-1, -0.5), a creature at x 0 has t 0.5 and a line height of 0.25; at y 0.1 it is
            // 0.15 below.
            const double t = (p.x - a.x) / (b.x - a.x);
            deepest = std::max(deepest, (a.y + t * (b.y - a.y)) - p.y);
        }
        return deepest;
    }
    // Only the sign counts: positive is facing right. Without a skeleton it is 0, which the tests
    // would read as not right.
    float facing() { return bird().sa ? bird().sa->scaleX : 0; }

    HeroObject* hero = nullptr;
    std::shared_ptr<platform::GameObject> cover;
    std::shared_ptr<platform::GameObject> kept;  // a destroyed hero's object, still readable
    int ended = 0;
};

}  // namespace

TEST_F(RescueTest, TheFiveCreaturesComeFromTheirCornersAndOnlyTheBirdFliesStraight) {
    struct Case {
        const char* key;
        bool straight;
    };
    for (const Case c : {Case{"rescue", false}, Case{"jeonseogoo", false}, Case{"hungrybird", false},
                         Case{"archdemon", false}, Case{"bird", true}}) {
        SCOPED_TRACE(c.key);
        // A copy, because send removes every other creature from the list.
        auto list = bird().rescue_list;
        send(c.key);
        EXPECT_EQ(bird().sd_key, c.key);
        EXPECT_TRUE(bird().gameObject()->activeSelf());
        EXPECT_TRUE(hero->is_freeze);
        EXPECT_EQ(bird().rescue_step, 1);
        const platform::Vec3 start = at();
        if (std::string(c.key) == "archdemon") {
            EXPECT_DOUBLE_EQ(start.x, -1.0) << "straight above the target";
            // 0.01 off the hero's depth of -0.5.
            EXPECT_NEAR(start.z, -0.49, 1e-6);
        } else {
            EXPECT_GT(start.x, -1.0) << "from the right";
        }
        EXPECT_GT(start.y, -0.5) << "from above";
        // Measuring also runs the approach to its end, so the next calls go straight on with steps
        // 2 and 3.
        const double below = deepestBelowLine(1);
        if (c.straight)
            EXPECT_NEAR(below, 0, 1e-6);
        else
            EXPECT_GT(below, 0.01);
        runWhileStep(2);
        runWhileStep(3);
        EXPECT_EQ(bird().rescue_step, 0);
        bird().rescue_list = list;
        // The hero is still attached to the creature after the flight; he goes back to the unit
        // layer and his first spot so that the next case starts alike.
        hero->gameObject()->setParent(main().unit_transform, true);
        hero->gameObject()->setWorldPosition({-1.0, -0.5, -0.5});
    }
    EXPECT_EQ(ended, 5);
}

TEST_F(RescueTest, TheApproachHomesOnAMovingTargetAndCarriesItOff) {
    send("rescue");
    platform::FrameLoop::runFrames(10);
    // Moved in mid-flight, so a creature that kept its first destination would end the approach at
    // x -1.0 instead of 0.5.
    hero->gameObject()->setWorldPosition({0.5, -0.4, -0.4});
    runWhileStep(1);
    ASSERT_EQ(bird().rescue_step, 2);
    EXPECT_DOUBLE_EQ(at().x, 0.5) << "met where the target moved to";
    EXPECT_DOUBLE_EQ(at().y, -0.4);
    EXPECT_EQ(hero->gameObject()->parent(), main().unit_transform) << "not carried during the pause";

    runWhileStep(2);
    ASSERT_EQ(bird().rescue_step, 3);
    EXPECT_EQ(hero->gameObject()->parent(), bird().gameObject()) << "carried from the end of the pause";
    platform::FrameLoop::runFrames(5);
    EXPECT_GT(hero->gameObject()->worldPosition().y, -0.4) << "lifted with the creature";
    EXPECT_TRUE(hero->is_freeze);
    runWhileStep(3);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(bird().gameObject()->activeSelf());
    EXPECT_EQ(bird().targetUnit, nullptr);
    // Frames well past the end, to show that the finished flight does not call the action again.
    platform::FrameLoop::runFrames(50);
    EXPECT_EQ(ended, 1) << "the end action runs once";
}

TEST_F(RescueTest, PausesHoldThePoseForTheirWaitAndTheCoverStartsToFadeAtTheirEnd) {
    struct Case {
        const char* key;
        float speed;
        int pauseFrames;  // frames seen in step 2 at 0.0625 s a frame
    };
    // Seven frames at speed 1 are 0.4375 s of game time and four at speed 2 are 0.5 s. One frame
    // fewer is 0.375 s in both, so the pause runs on game time and ends with the first whole frame
    // past its length.
    for (const Case c :
         {Case{"rescue", 1, 7}, Case{"rescue", 2, 4}, Case{"hungrybird", 1, 0}, Case{"archdemon", 1, 0}}) {
        SCOPED_TRACE(std::string(c.key) + " at speed " + std::to_string(c.speed));
        GameMain::game_spd_ratio = c.speed;
        auto list = bird().rescue_list;
        send(c.key);
        runWhileStep(1);
        // A creature with no pause goes from step 1 to step 3 within a frame, so there is no held
        // pose to look at.
        if (c.pauseFrames > 0) {
            ASSERT_EQ(bird().rescue_step, 2);
            EXPECT_EQ(bird().sa->timeScale, 0) << "holds its pose";
            EXPECT_FALSE(LoadingManager::isFading(LoadingManager::LOADING_TYPE::STAGE));
        }
        EXPECT_EQ(runWhileStep(2), c.pauseFrames);
        ASSERT_EQ(bird().rescue_step, 3) << "departs in the frame the pause ends";
        EXPECT_TRUE(LoadingManager::isFading(LoadingManager::LOADING_TYPE::STAGE));
        // The animation was stopped at 0 for the pause and runs again on departure, scaled by the
        // game speed: 2.5 at speed 1 and 5 at speed 2.
        EXPECT_FLOAT_EQ(bird().sa->timeScale, 2.5f * c.speed);
        runWhileStep(3);
        bird().rescue_list = list;
        hero->gameObject()->setParent(main().unit_transform, true);
        hero->gameObject()->setWorldPosition({-1.0, -0.5, -0.5});
    }
}

TEST_F(RescueTest, CreaturesFromTheRightFaceLeftBothWaysAndTheArchdemonFacesRight) {
    for (const char* key : {"bird", "archdemon"}) {
        SCOPED_TRACE(key);
        auto list = bird().rescue_list;
        send(key);
        const bool right = std::string(key) == "archdemon";
        platform::FrameLoop::runFrames(2);  // the creature's first frame ever only starts it
        EXPECT_EQ(facing() > 0, right);
        runWhileStep(1);
        runWhileStep(2);
        // One frame into the departure, so that the facing read is the one for the way out.
        platform::FrameLoop::runFrames(1);
        EXPECT_EQ(facing() > 0, right) << "on the way out";
        runWhileStep(3);
        bird().rescue_list = list;
        hero->gameObject()->setParent(main().unit_transform, true);
    }
}

TEST_F(RescueTest, AtGameSpeedTwoTheFlightCoversTwiceTheDistanceAndTheAnimationRunsTwiceAsFast) {
    struct Run {
        double step;
        float anim;
    };
    std::vector<Run> runs;
    for (float speed : {1.0f, 2.0f}) {
        GameMain::game_spd_ratio = speed;
        auto list = bird().rescue_list;
        // The bird flies straight, so the distance between two frames is the whole path covered in
        // one.
        send("bird");
        platform::FrameLoop::runFrames(1);  // the creature's first frame ever only starts it
        const platform::Vec3 a = at();
        platform::FrameLoop::runFrames(1);
        const platform::Vec3 b = at();
        runs.push_back({std::hypot(b.x - a.x, b.y - a.y), bird().sa->timeScale});
        runWhileStep(1);
        runWhileStep(2);
        runWhileStep(3);
        bird().rescue_list = list;
        hero->gameObject()->setParent(main().unit_transform, true);
        hero->gameObject()->setWorldPosition({-1.0, -0.5, -0.5});
    }
    // 2 units a second times 0.0625 s is 0.125; doubling the speed doubles the step to 0.25.
    EXPECT_NEAR(runs[0].step, 0.125, 1e-6) << "2 units a second";
    EXPECT_NEAR(runs[1].step, 0.25, 1e-6);
    EXPECT_FLOAT_EQ(runs[0].anim, 1.25f);
    EXPECT_FLOAT_EQ(runs[1].anim, 2.5f);
}

TEST_F(RescueTest, ATargetDestroyedDuringTheRescueIsNeitherFollowedNorCarried) {
    send("rescue");
    platform::FrameLoop::runFrames(3);
    // Taken before the hero is destroyed, to show that the destination neither moves nor falls
    // back to zero afterwards.
    const platform::Vec3 aim = bird().dest_pos;
    {
        platform::LogCapture log;
        // Holds the destroyed object so that the hero pointers still left in the battle refer to
        // readable memory until they are cleared.
        kept = hero->gameObject()->shared_from_this();
        hero->gameObject()->destroy();
        platform::FrameLoop::runFrames(1);
        EXPECT_TRUE(log.contains("the rescued unit is gone"));
    }
    EXPECT_EQ(bird().targetUnit, nullptr);
    EXPECT_EQ(bird().dest_pos, aim) << "the last pick-up point stays";
    runWhileStep(1);
    runWhileStep(2);
    EXPECT_TRUE(bird().gameObject()->children().size() == 1u) << "only its shadow";
    runWhileStep(3);
    EXPECT_EQ(ended, 1);
    // The hero was destroyed directly and not through the unit manager, so its pointers are
    // cleared by hand before the fixture is torn down.
    units().heroObj = nullptr;  // gone with its object
    units().allyParty.heroObj = nullptr;
}

// ---- the battles that send it

TEST_F(RescueTest, ALostStoryStageShowsTheCreatureThenStartsTheStageTwoLower) {
    PlayerDataSet::player->set_stage(7);
    ASSERT_TRUE(main().startStage(7));
    // With no guardian in the party and the hero alone in the list, the next update finds the
    // stage lost and begins the end sequence.
    for (auto& [t, g] : GuardianDataSet::guardian_dict) g->party_one = false;
    units().allyParty.unitList = {hero};
    units().update();
    ASSERT_TRUE(units().is_end_sequence);
    EXPECT_EQ(UnitManager::stagesLost, 1);
    EXPECT_TRUE(bird().gameObject()->activeSelf());
    EXPECT_EQ(bird().targetUnit, hero);
    EXPECT_EQ(PlayerDataSet::player->stage(), 7) << "not before the creature has left";
    EXPECT_FALSE(GameMain::isRun);

    // The creature's end action is what lowers the stage, so the wait is for the flight to be
    // over; only then may 7 become 5.
    ASSERT_TRUE(platform::FrameLoop::runUntil([&] { return bird().rescue_step == 0; }, 400));
    EXPECT_EQ(PlayerDataSet::player->stage(), 5);
    EXPECT_TRUE(GameMain::isRun) << "stage 5 runs";
    EXPECT_FALSE(bird().gameObject()->activeSelf());
    EXPECT_EQ(hero->gameObject()->parent(), main().unit_transform) << "the hero is back on the lane";
    EXPECT_FALSE(hero->is_freeze);
    // The new stage needs a couple of frames before the hero is active on the lane.
    platform::FrameLoop::runFrames(2);
    EXPECT_TRUE(hero->gameObject()->activeInHierarchy()) << "and enters the new stage";
}

TEST_F(RescueTest, ALostRaidRaisesTheRaidEndOnlyAfterTheCreatureHasLeft) {
    int raidEnds = 0;
    // The callback counts in a local variable, so it has to be removed before this test returns,
    // as the last line does.
    Updater::addCallbackNoParam(Updater::CallbackKey::raid_battle_end, this, "raid", [&] { ++raidEnds; });
    main().game_mode = GameMain::GAME_MODE::RAID;
    GameMain::isRun = true;
    // Called directly, so no raid has to be fought and lost first; the creature is on its way as
    // soon as the call returns.
    units().startDefeatSequence();
    EXPECT_FALSE(GameMain::isRun);
    EXPECT_EQ(bird().rescue_step, 1);
    EXPECT_EQ(raidEnds, 0);
    runWhileStep(1);
    runWhileStep(2);
    ASSERT_EQ(bird().rescue_step, 3);
    EXPECT_EQ(raidEnds, 0);
    runWhileStep(3);
    EXPECT_EQ(raidEnds, 1);
    // More frames after the end, to show that the raid end is raised once and not again on later
    // frames.
    platform::FrameLoop::runFrames(20);
    EXPECT_EQ(raidEnds, 1);
    Updater::removeCallbackNoParam(Updater::CallbackKey::raid_battle_end, this, "raid");
}

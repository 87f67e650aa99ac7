// The unit skeleton: skin fallbacks, playing, mixing, speed, facing, bones and event delivery.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "LaneFixture.h"
#include "GamePaths.h"

namespace game {
namespace {

using lane::LaneTest;
using AniType = UnitSpineControl::AniType;

// Records the virtual event handlers and one registered event of its own.
struct Recorder : UnitSpineControl {
    // Handler calls in the order they arrive, so a test can compare the whole sequence and also
    // notice an event that should not have come.
    std::vector<std::string> calls;
    void handle_atk_hit() override { calls.push_back("hit"); }
    void handle_atk_fire() override { calls.push_back("fire"); }
    void initTrigger() override {
        // The base version has to run as well, so that its own entries are registered beside
        // "cheer".
        UnitSpineControl::initTrigger();
        triggerIntDict["cheer"] = [this](int v) { calls.push_back("cheer " + std::to_string(v)); };
    }
};

struct SpineTest : LaneTest {
    // Returns the figure with its skeleton and skin chosen but not loaded. It stays hidden, and
    // animState must not be used until the test calls load.
    Recorder* figure(const std::string& key = "knight", const std::string& skin = "normal") {
        auto* r = root->addChild("figure")->addComponent<Recorder>();
        r->setSkeleton(key, skin);
        return r;
    }
};

// Each step down is tried in turn: awaken_02, awaken_01, normal, then the skeleton's default. In
// the case with only "default", skin_key still says "normal" while the skin worn is "default",
// which is why the two are checked separately.
TEST_F(SpineTest, SkinFallsBackFromAwakenToNormalToDefault) {
    struct Case {
        const char* skins;
        const char* asked;
        const char* skin_key;
        const char* worn;
    };
    const Case cases[] = {
        {R"("normal", "awaken_01", "awaken_02")", "awaken_02", "awaken_02", "awaken_02"},
        {R"("normal", "awaken_01")", "awaken_02", "awaken_01", "awaken_01"},
        {R"("normal")", "awaken_02", "normal", "normal"},
        {R"("normal")", "awaken_01", "normal", "normal"},
        {R"("default")", "awaken_02", "normal", "default"},
        {R"("default", "Pirate")", "Pirate", "Pirate", "Pirate"},
    };
    int i = 0;
    for (const Case& c : cases) {
        // A key of its own for each case keeps the skeletons apart, since each is registered with
        // a different set of skins.
        const std::string key = "skins" + std::to_string(i++);
        lane::addSpine(key, c.skins);
        Recorder* r = figure(key, c.asked);
        EXPECT_EQ(r->skin_key, c.skin_key) << c.skins << " " << c.asked;
        ASSERT_TRUE(r->sa && r->sa->skeleton());
        EXPECT_EQ(r->sa->skeleton()->skinName(), c.worn) << c.skins << " " << c.asked;
        EXPECT_EQ(r->gameObject()->name(), key + "_" + c.skin_key);
        EXPECT_FALSE(r->gameObject()->activeSelf()) << "hidden until loaded";
    }
}

TEST_F(SpineTest, LoadShowsTheFigureIdlingAndKnowsItsBonesAndBounds) {
    Recorder* r = figure();
    EXPECT_FALSE(r->is_loaded);
    // There is no animation state yet, so the request must be dropped without a crash. It is not
    // remembered either: after load the figure plays "idle".
    r->playAnim(AniType::attack, false, 1);  // before load: nothing
    r->load();
    EXPECT_TRUE(r->is_loaded);
    EXPECT_TRUE(r->gameObject()->activeSelf());
    EXPECT_EQ(r->animState->getCurrent(0)->animationName(), "idle");
    EXPECT_FALSE(r->has_skill_anim);
    EXPECT_NEAR(r->bound_height, 1.0f, 1e-6);  // 100 pixels at 0.01 world units each
    EXPECT_EQ(r->boneDict.size(), 3u);         // root, center, fire

    // The figure is moved away from the origin to show that bone positions come back in world
    // space. The centre bone lies 0.5 above the figure's position, half of its height of 1.0, so y
    // becomes -0.5 + 0.5 = 0.
    r->gameObject()->position = {1, -0.5, -0.5};
    const platform::Vec3 center = r->getBonePos(UnitSpineControl::BONE_PART::CENTER);
    EXPECT_NEAR(center.x, 1.0, 1e-9);
    EXPECT_NEAR(center.y, 0.0, 1e-6);
    EXPECT_NEAR(center.z, -0.5, 1e-9);
    // A missing bone gives the figure's position; a figure without a skeleton its fixed offset.
    EXPECT_EQ(r->getBonePos(UnitSpineControl::BONE_PART::HEAD), (platform::Vec3{1, -0.5, -0.5}));
    // The offset is added to the figure's position: 1 + 0.1 = 1.1 and -0.5 + 0.4 = -0.1.
    r->fixed_bone_offset = platform::Vec3{0.1, 0.4, 0};
    const platform::Vec3 fixed = r->getBonePos(UnitSpineControl::BONE_PART::FIRE);
    EXPECT_NEAR(fixed.x, 1.1, 1e-9);
    EXPECT_NEAR(fixed.y, -0.1, 1e-6);
}

TEST_F(SpineTest, PlayingKeepsTheSameAnimationRaisesSlowSpeedsAndReturnsFromOneShots) {
    Recorder* r = figure();
    r->load();
    r->playAnim(AniType::move, true, 0.5f);
    auto walk = r->animState->getCurrent(0);
    EXPECT_EQ(walk->animationName(), "move");
    EXPECT_FLOAT_EQ(walk->timeScale, 1.0f);  // never below 1

    platform::FrameLoop::runFrames(3);
    // Some track time has to pass first. At time zero a restarted animation would look the same as
    // one left alone.
    const double played = walk->trackTime;
    // Callers may ask for the same animation again and again; a restart each time would freeze the
    // walk at its first frames. The price is that the new speed of 3 is ignored as well.
    r->playAnim(AniType::move, true, 3.0f);  // already playing: neither restarted nor re-timed
    EXPECT_EQ(r->animState->getCurrent(0), walk);
    EXPECT_DOUBLE_EQ(walk->trackTime, played);
    EXPECT_FLOAT_EQ(walk->timeScale, 1.0f);

    r->playAnim(AniType::attack, false, 2.0f);
    EXPECT_EQ(r->animState->getCurrent(0)->animationName(), "attack");
    EXPECT_FLOAT_EQ(r->animState->getCurrent(0)->timeScale, 2.0f);
    platform::FrameLoop::runFrames(6);  // 1.0 s of attack at speed 2 ends after 0.5 s
    // When a one-shot ends, the figure goes back to the loop that ran before it, here "move" and
    // not "idle".
    EXPECT_EQ(r->animState->getCurrent(0)->animationName(), "move");
    EXPECT_TRUE(r->animState->getCurrent(0)->loop);

    platform::LogCapture log;
    // This skeleton has no skill animation. The request is logged under the figure's object name
    // and the current animation goes on.
    r->playAnim(AniType::skill, false, 1);
    EXPECT_TRUE(log.contains("knight_normal has not animation key :: skill"));
    EXPECT_EQ(r->animState->getCurrent(0)->animationName(), "move");
}

// The blend depends on direction: idle and move take 0.1 s to pass into attack, while leaving
// attack for either is a hard cut.
TEST_F(SpineTest, MixesOnlyWithAttackIdleAndMove) {
    Recorder* r = figure();
    r->load();
    EXPECT_FLOAT_EQ(r->animState->getMix("idle", "attack"), 0.1f);
    EXPECT_FLOAT_EQ(r->animState->getMix("move", "attack"), 0.1f);
    EXPECT_FLOAT_EQ(r->animState->getMix("attack", "idle"), 0.0f);
    EXPECT_FLOAT_EQ(r->animState->getMix("attack", "move"), 0.0f);
}

TEST_F(SpineTest, EventsReachTheVirtualHandlersAndRegisteredActionsOnly) {
    Recorder* r = figure();
    r->load();
    r->playAnim(AniType::attack, false, 1);
    // Enough frames for the attack to pass its event, which arrives while the animation advances
    // and not when it is started.
    platform::FrameLoop::runFrames(11);
    lane::addSpine("ranger", R"("normal")", "fire");
    // This skeleton's attack carries "fire" where the knight's carries "hit", so the two recorders
    // show that each event name reaches its own handler and its own figure.
    Recorder* f = figure("ranger");
    f->load();
    f->playAnim(AniType::attack, false, 1);
    platform::FrameLoop::runFrames(11);
    // "victory" carries "cheer": only the table entry of the subclass answers it.
    r->animState->setAnimation(0, "victory", false);
    platform::FrameLoop::runFrames(3);
    // The 0 is the integer value passed along with the event.
    EXPECT_EQ(r->calls, (std::vector<std::string>{"hit", "cheer 0"}));
    EXPECT_EQ(f->calls, (std::vector<std::string>{"fire"}));
}

TEST_F(SpineTest, FollowsTheGameSpeedAndTurnsWithItsScale) {
    Recorder* r = figure();
    r->load();
    GameMain::game_spd_ratio = 1.5f;
    r->adjustGameSpd();
    EXPECT_FLOAT_EQ(r->sa->timeScale, 1.5f);
    // A value that adjustGameSpd would not set itself. Had the second call applied the speed
    // again, it would be back at 1.5.
    r->sa->timeScale = 9;  // the same speed is not applied again
    r->adjustGameSpd();
    EXPECT_FLOAT_EQ(r->sa->timeScale, 9.0f);

    r->setSpineSize(2);
    // Set before setDir, which works the scale out from size and skill scale: 2 * 1.2 = 2.4.
    // Direction gives its sign to x alone; a negative y would turn the figure upside down.
    r->using_skill_scale = 1.2f;
    r->setDir(-1);
    EXPECT_FLOAT_EQ(r->sa->scaleX, -2.4f);
    EXPECT_FLOAT_EQ(r->sa->scaleY, 2.4f);
}

// The fallback skeletons of the asset catalog carry what a battle unit needs.
TEST(FallbackSkeletonTest, MeleeHitsAndRangedFire) {
    struct Case {
        const char* file;
        const char* event;
    };
    // The melee figure must signal "hit" and the two ranged ones "fire", because the event name
    // decides which handler runs.
    for (const Case& c : {Case{"blackknight", "hit"}, Case{"ambitus", "fire"}, Case{"archdemon", "fire"}}) {
        const std::string path = std::string(GAME_ASSETS_DIR) + "/sd/" + c.file + "_SkeletonData.json";
        std::ifstream in(path);
        // Stops at an unreadable file, so the failure names the path and does not show up later as
        // a parse error.
        ASSERT_TRUE(in) << path;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto data = platform::SkeletonData::fromJson(text, c.file);
        ASSERT_TRUE(data) << c.file;
        for (const char* a : {"idle", "move", "attack", "damage"})
            EXPECT_TRUE(data->findAnimation(a)) << c.file << a;
        // With all three skins present, a unit at any awaken step wears its own skin and does not
        // need the fallback chain.
        for (const char* s : {"normal", "awaken_01", "awaken_02"})
            EXPECT_TRUE(data->hasSkin(s)) << c.file << s;
        const auto* attack = data->findAnimation("attack");
        // One event per attack means one hit or one shot per swing. The check has to stop the test
        // here, because the next line reads the first event.
        ASSERT_EQ(attack->events.size(), 1u);
        EXPECT_EQ(attack->events[0].name, c.event) << c.file;
        // These are the bones behind the centre and fire positions; without them getBonePos would
        // give the figure's own position.
        EXPECT_TRUE(data->findBone("center") && data->findBone("fire")) << c.file;
    }
}

}  // namespace
}  // namespace game

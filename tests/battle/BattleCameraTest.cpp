// The battlefield's background and blackout, and the battle camera's following, drag, pause and shakes,
// in the game scene on the fixed-step frame loop.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "battle/CameraManager.h"
#include "battle/MapManager.h"
#include "battle/StageUtil.h"
#include "battle/units/UnitObject.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/SpriteAtlas.h"
#include "shell/assets/ResourceManager.h"
#include "shell/game/GameMain.h"
#include "support/GameSceneDriver.h"

namespace game {
namespace {

using testing_support::GameSceneDriver;
using Mode = GameMain::GAME_MODE;
using platform::FrameLoop;
using platform::Input;

constexpr double kBattleCameraStep =
    0.25;  // game time adds up exactly; the camera eases 3 × 0.25 = 75 % a frame

// A 760 x 1000 screen: the battle view is its top 380 pixels, 4.6 world units wide (half 2.3), so a
// pixel across is 4.6 / 760 world units and the camera's limits on a 6.4-wide map are ±0.9.
class BattleCameraTest : public testing::Test {
  protected:
    // Screen size, picture and frame step come before boot(), because the scene starts on stage 5
    // and the tests read its map and camera limits without loading it again. The party head is a
    // bare UnitObject placed by hand: a test steers the camera simply by writing head->pos_x.
    void SetUp() override {
        platform::Device::info().screenWidth = 760;
        platform::Device::info().screenHeight = 1000;
        auto bg = std::make_shared<platform::Texture>();
        bg->name = "stage_5";
        bg->width = 512;
        bg->height = 174;
        ResourceManager::loadedBg.put("stage_5", bg);
        FrameLoop::setFixedStep(kBattleCameraStep);
        scene = std::make_unique<GameSceneDriver>(5);
        ASSERT_TRUE(scene->boot());
        ASSERT_TRUE(CameraManager::instance);
        headObject = platform::GameObject::create("head");
        head = headObject->addComponent<UnitObject>();
        scene->units().allyParty.partyHead = head;
    }
    // The seed is shared by the whole program, so a fixed one set by a test is cleared here and
    // does not carry over to the next.
    void TearDown() override { StageUtil::setSeed(std::nullopt); }

    GameMain& gm() { return scene->main(); }
    CameraManager& cam() { return *CameraManager::instance; }
    double camX() { return cam().gameObject()->position.x; }
    double camY() { return cam().gameObject()->position.y; }
    // Pointer calls take effect on the next frame, which this runs.
    static void press(double x, double y) {
        Input::pointerPress({x, y});
        FrameLoop::runFrames(1);
    }
    static void moveTo(double x, double y) {
        Input::pointerMove({x, y});
        FrameLoop::runFrames(1);
    }

    std::unique_ptr<GameSceneDriver> scene;
    std::shared_ptr<platform::GameObject> headObject;
    // Borrowed from headObject, which keeps the component alive.
    UnitObject* head = nullptr;
};

// ---- background and blackout

TEST_F(BattleCameraTest, StoryBackgroundIsTheTiledPictureOfItsRowAndSetsTheLimits) {
    MapManager& map = *gm().mapManager;
    ASSERT_TRUE(map.mapObject && map.mapSprite);
    EXPECT_EQ(map.mapObject->name(), "bg");
    EXPECT_EQ(map.mapObject->parent(), gm().bg_transform);
    EXPECT_EQ(map.mapObject->layer, GameMain::stageLayer);
    EXPECT_EQ(map.mapObject->scale, (platform::Vec3{1.2f, 1.2f, 1}));
    EXPECT_NEAR(map.mapObject->position.y, 0.2, 1e-6);
    EXPECT_EQ(map.mapObject->position.z, 10);

    ASSERT_TRUE(map.mapSprite->sprite);
    EXPECT_EQ(map.mapSprite->sprite->name, "stage_5");
    EXPECT_EQ(map.mapSprite->sprite->width, 512);
    EXPECT_EQ(map.mapSprite->drawMode, platform::SpriteRenderer::DrawMode::Tiled);
    EXPECT_EQ(map.mapSprite->sortingOrder, -1);
    EXPECT_FLOAT_EQ(map.mapSprite->size.x, 6.4f);
    EXPECT_FLOAT_EQ(map.mapSprite->size.y, 2.18f);
    // The map is centred on 0, so its limits are half of the 6.4 width on either side.
    EXPECT_FLOAT_EQ(map.left_limit, -3.2f);
    EXPECT_FLOAT_EQ(map.right_limit, 3.2f);
    EXPECT_NEAR(map.min_cam_pos.x, -0.9f, 1e-4);
    EXPECT_NEAR(map.max_cam_pos.x, 0.9f, 1e-4);
    EXPECT_EQ(map.min_cam_pos.y, 0);
}

TEST_F(BattleCameraTest, DmonDungeonLaneIsTwiceAsWideAndAMissingPictureIsLoggedAndLeftEmpty) {
    // Capturing starts before the dungeon does, so that the message logged while its background is
    // set up is caught.
    platform::LogCapture log;
    ASSERT_TRUE(gm().startDmonDungeon(1, 1));
    MapManager& map = *gm().mapManager;
    // SetUp registers only stage_5, so the dungeon finds no picture. The lane's size and limits
    // must be set regardless, as units and camera depend on them.
    EXPECT_FALSE(map.mapSprite->sprite);
    EXPECT_TRUE(log.contains("no background picture loaded for\tdmon"));
    EXPECT_FLOAT_EQ(map.mapSprite->size.x, 12.8f);
    EXPECT_FLOAT_EQ(map.left_limit, -6.4f);
    EXPECT_FLOAT_EQ(map.right_limit, 6.4f);
    // Half the view is 2.3 units, so the camera's centre stops at 6.4 - 2.3 = 4.1.
    EXPECT_NEAR(map.min_cam_pos.x, -4.1f, 1e-4);
    EXPECT_NEAR(map.max_cam_pos.x, 4.1f, 1e-4);

    // Going back to a story stage on the same MapManager must bring back both the picture and the
    // narrower limits.
    ASSERT_TRUE(gm().startStage(5));
    ASSERT_TRUE(map.mapSprite->sprite);
    EXPECT_FLOAT_EQ(map.right_limit, 3.2f);
}

TEST_F(BattleCameraTest, GuildWarRaisesTheGroundBand) {
    gm().game_mode = Mode::FORCE_FIGHT;
    MapManager& map = *gm().mapManager;
    // With the same first two arguments, the flag lifts the position by 0.75: -0.575 becomes
    // 0.175.
    EXPECT_NEAR(MapManager::getForceFightPosY(3, 1, false), -0.575f, 1e-6);
    EXPECT_NEAR(MapManager::getForceFightPosY(3, 1, true), 0.175f, 1e-6);
    // The middle of the band that the random heights below must stay in: (-0.7 - 0.2) / 2 = -0.45.
    EXPECT_NEAR(map.getMiddlePosY(), -0.45f, 1e-6);
    for (int i = 0; i < 300; ++i) {
        const float y = map.getRandomY();
        ASSERT_GE(y, -0.7f);
        ASSERT_LE(y, -0.2f);
    }
}

TEST_F(BattleCameraTest, BlackoutTintsTheBackgroundAndKeepsItsAlpha) {
    FrameLoop::setFixedStep(1.0 / 32);  // 0.125 of brightness a frame
    FrameLoop::runFrames(1);
    auto& color = gm().mapManager->mapSprite->color;
    // An alpha other than 1 shows whether the tint overwrites the whole colour or just its red,
    // green and blue.
    color.a = 0.6f;

    gm().playMapBlackout();
    // The first step of 0.125 is taken within the call itself, before any frame runs.
    EXPECT_FLOAT_EQ(color.r, 0.875f);
    EXPECT_FLOAT_EQ(color.g, 0.875f);
    EXPECT_FLOAT_EQ(color.b, 0.875f);
    // Three more steps reach 0.5 and the fourth frame stays there, so 0.5 is the floor of the
    // darkening.
    FrameLoop::runFrames(4);
    EXPECT_FLOAT_EQ(color.r, 0.5f);
    FrameLoop::runFrames(16);
    // One step above the floor: 20 frames after the call the background is brightening again.
    // Three further steps reach 1, and the last of the four frames below checks that it goes no
    // higher.
    EXPECT_FLOAT_EQ(color.b, 0.625f);
    FrameLoop::runFrames(4);
    EXPECT_FLOAT_EQ(color.r, 1);
    EXPECT_FLOAT_EQ(color.g, 1);
    EXPECT_FLOAT_EQ(color.b, 1);
    EXPECT_FLOAT_EQ(color.a, 0.6f);
}

// ---- following

TEST_F(BattleCameraTest, CameraEasesToThePartyHeadInsideTheLimits) {
    EXPECT_NEAR(camX(), -0.9, 1e-4);  // the start position -2.5, clamped
    head->pos_x = 0.5f;
    FrameLoop::runFrames(1);
    EXPECT_NEAR(camX(), 0.15, 1e-4);  // -0.9 + 1.4 × 0.75
    EXPECT_NEAR(CameraManager::game_cam->position.x, camX(), 1e-9);
    // Each frame leaves a quarter of the remaining distance, so after 12 frames the 0.35 still to
    // go has shrunk to about 0.00000002.
    FrameLoop::runFrames(12);
    EXPECT_NEAR(camX(), 0.5, 1e-4);
    EXPECT_EQ(camY(), 0);

    // Outside the camera's range: the view must settle on the limit and not chase the head past
    // it.
    head->pos_x = 3;
    FrameLoop::runFrames(20);
    EXPECT_NEAR(camX(), 0.9, 1e-4);

    head->pos_x = std::nanf("");  // not placed yet: the camera stays
    // A NaN mixed into the easing would turn the position itself into NaN, and the comparison
    // below would fail.
    FrameLoop::runFrames(3);
    EXPECT_NEAR(camX(), 0.9, 1e-4);
}

TEST_F(BattleCameraTest, ReplaysAndAMissingUnitManagerStopTheFollowing) {
    head->pos_x = 0.5f;
    gm().game_mode = Mode::CREED;
    FrameLoop::runFrames(3);
    EXPECT_NEAR(camX(), -0.9, 1e-4);

    gm().game_mode = Mode::STAGE;
    // The unit manager is taken out while the scene keeps running, so the camera's update must
    // cope with a null one.
    auto units = std::move(gm().unitManager);
    FrameLoop::runFrames(3);
    EXPECT_NEAR(camX(), -0.9, 1e-4);
    gm().unitManager = std::move(units);
    FrameLoop::runFrames(1);
    // The same 0.15 as an ordinary first frame from -0.9: the time spent standing still is not
    // made up for.
    EXPECT_NEAR(camX(), 0.15, 1e-4);
}

// ---- drag

TEST_F(BattleCameraTest, DragPastTheThresholdMovesTheViewAgainstTheFingerAndPausesFollowing) {
    head->pos_x = 0;
    cam().setCamPos(0);

    press(380, 900);  // world x 0
    moveTo(370, 900);  // 0.0605 world units: below the threshold
    EXPECT_EQ(camX(), 0);
    EXPECT_FALSE(cam().check_move_flag);
    moveTo(360, 900);  // 0.121: the drag starts here, the view not yet moving
    EXPECT_TRUE(cam().check_move_flag);
    EXPECT_FALSE(cam().isCamDrag());
    EXPECT_EQ(camX(), 0);

    // The shift is measured from 360, where the drag was recognised, and not from the press at
    // 380: 76 × 4.6 / 760 = 0.46. The finger goes left and the camera right.
    moveTo(284, 900);  // 76 pixels further left: 0.46 world units
    EXPECT_TRUE(cam().isCamDrag());
    EXPECT_NEAR(camX(), 0.46, 1e-4);
    EXPECT_EQ(camY(), 0);
    moveTo(0, 900);  // far left: held at the right limit
    EXPECT_NEAR(camX(), 0.9, 1e-4);

    Input::pointerRelease();
    // Releasing runs no frame of its own, so these are counted from the last drag frame.
    FrameLoop::runFrames(11);  // 2.75 s of game time: still paused
    EXPECT_NEAR(camX(), 0.9, 1e-4);
    FrameLoop::runFrames(1);  // 3 s: eases back towards the head at 0
    // Three quarters of the way from 0.9 to the head: 0.9 × 0.25 = 0.225.
    EXPECT_NEAR(camX(), 0.225, 1e-4);
}

TEST_F(BattleCameraTest, SetCamPosEndsTheDragPause) {
    head->pos_x = 0;
    cam().setCamPos(0);
    press(380, 900);
    // 30 pixels are about 0.18 units, enough to start the drag; the next move shifts the view.
    moveTo(350, 900);
    moveTo(300, 900);
    Input::pointerRelease();
    FrameLoop::runFrames(1);
    ASSERT_TRUE(cam().isCamDrag());

    cam().setCamPos(-0.4f);
    EXPECT_FALSE(cam().isCamDrag());
    EXPECT_NEAR(camX(), -0.4, 1e-6);
    FrameLoop::runFrames(1);
    // Following resumes on the very next frame, without the 3 s wait: -0.4 + 0.4 × 0.75 = -0.1.
    EXPECT_NEAR(camX(), -0.1, 1e-4);
}

TEST_F(BattleCameraTest, TouchesBelowTheBattleViewNeverMoveTheCamera) {
    // With head and camera both at 0, following has nothing to correct, so a shift could come only
    // from the touch.
    head->pos_x = 0;
    cam().setCamPos(0);
    // Pointer heights count from the bottom, so the view covers 1000 - 380 = 620 upwards, and 620
    // itself already counts as outside.
    const double ys[] = {620, 300, 0};  // the view's lower edge is not inside it
    for (double y : ys) {
        press(380, y);
        moveTo(0, y);
        moveTo(760, y);
        Input::pointerRelease();
        FrameLoop::runFrames(1);
        EXPECT_EQ(camX(), 0) << y;
        EXPECT_FALSE(cam().isCamDrag()) << y;
        EXPECT_FALSE(cam().valid_cam_touch) << y;
    }
    // A drag begun in the view stops when the finger leaves it downwards.
    press(380, 900);
    moveTo(340, 900);
    // The 40 pixels before this were enough to start a drag. Were the lower position still
    // accepted, this long move would push the camera towards the right limit.
    moveTo(0, 500);
    EXPECT_EQ(camX(), 0);
    EXPECT_FALSE(cam().isCamDrag());
}

// ---- shakes

TEST_F(BattleCameraTest, FollowShakeRunsItsEngineTimeAndIgnoresASecondOne) {
    CameraManager::playShakeCamera(2, 0.5f);
    EXPECT_TRUE(CameraManager::is_shake);
    // An argument of 2 becomes a power of 0.1 world units, which bounds the height offset checked
    // below. The stronger second call must change nothing while the first shake runs.
    EXPECT_FLOAT_EQ(CameraManager::shake_power, 0.1f);
    CameraManager::playShakeCamera(10, 5);
    EXPECT_FLOAT_EQ(CameraManager::shake_power, 0.1f);

    FrameLoop::runFrames(1);
    EXPECT_NE(camY(), 0);
    EXPECT_LE(std::abs(camY()), 0.1 + 1e-6);
    EXPECT_TRUE(FrameLoop::runUntil([] { return !CameraManager::is_shake; }, 2));
    EXPECT_EQ(CameraManager::shake_power, 0);
    // The height is read one frame after the flag drops, and must then be exactly 0 with no
    // leftover offset.
    FrameLoop::runFrames(1);
    EXPECT_EQ(camY(), 0);
}

TEST_F(BattleCameraTest, ACameraDestroyedMidShakeLeavesTheNextOneFreeToShake) {
    // Both kinds of shake last 5 s here, so they are still running when the camera goes. Their
    // state is static and outlives the object: an is_shake left true would make the next camera
    // ignore playShakeCamera, just as a second call is ignored during a shake.
    CameraManager::playShakeCamera(2, 5);
    CameraManager::playShakeAbsTime(0.2f, 5);
    // Holds the object so that it stays valid throughout destroy().
    auto old = cam().gameObject()->shared_from_this();
    old->destroy();
    EXPECT_FALSE(CameraManager::instance);
    EXPECT_FALSE(CameraManager::is_shake);
    EXPECT_FALSE(CameraManager::shakeIenumerator);

    auto* fresh = gm().gameObject()->addChild("BattleCamera")->addComponent<CameraManager>();
    ASSERT_EQ(CameraManager::instance, fresh);
    CameraManager::playShakeCamera(2, 0.5f);
    EXPECT_TRUE(CameraManager::is_shake);
}

TEST_F(BattleCameraTest, NoFollowShakeWithEffectsOff) {
    gm().is_effect_on = false;
    CameraManager::playShakeCamera(2, 0.5f);
    EXPECT_FALSE(CameraManager::is_shake);
    // Four frames are 1 s, twice the length of the shake asked for, so a late start would show as
    // well.
    for (int i = 0; i < 4; ++i) {
        FrameLoop::runFrames(1);
        EXPECT_EQ(camY(), 0);
    }
}

TEST_F(BattleCameraTest, ShakesLeaveTheBattleGeneratorsSequenceAlone) {
    // Seeds the battle generator, runs six frames with or without shakes, and only then draws
    // eight numbers. A shake that took its offsets from StageUtil would advance the sequence and
    // change those draws.
    auto battleDraws = [this](bool shake) {
        StageUtil::setSeed(9);
        if (shake) {
            CameraManager::playShakeCamera(2, 1);
            CameraManager::playShakeAbsTime(0.2f, 1);
        }
        std::vector<double> ys;
        for (int i = 0; i < 6; ++i) {
            FrameLoop::runFrames(1);
            ys.push_back(camY());
        }
        std::vector<int> draws;
        for (int i = 0; i < 8; ++i) draws.push_back(StageUtil::range(0, 1000000));
        // Leaves spare frames after the 1 s shakes, so that nothing from this run reaches into the
        // next.
        FrameLoop::runFrames(6);
        return std::make_pair(ys, draws);
    };
    const auto [shakenYs, shaken] = battleDraws(true);
    const auto [stillYs, still] = battleDraws(false);
    // Proves that the shakes really moved the camera; without that, equal draws would say nothing.
    EXPECT_NE(shakenYs, stillYs);
    EXPECT_EQ(shaken, still);
}

TEST_F(BattleCameraTest, AbsoluteShakeRestartsWithTheNewValuesAndReturnsToItsRest) {
    gm().game_mode = Mode::CREED;  // the replay: no following
    // A rest height other than 0 tells a return to the starting height from a plain reset to 0.
    cam().gameObject()->position.y = 0.5;
    CameraManager::playShakeAbsTime(0.3f, 1);
    ASSERT_TRUE(CameraManager::shakeIenumerator);
    FrameLoop::runFrames(1);
    EXPECT_NEAR(camY(), 0.5, 0.3 + 1e-6);

    // Replaces the running shake, at a moment when the camera may be off its rest height. The new
    // one must still swing around 0.5 and not around the height it was started at.
    CameraManager::playShakeAbsTime(0.05f, 0.5f);
    FrameLoop::setTimeScale(0.5);  // counted in unscaled time all the same
    // At half speed a frame adds 0.125 s of game time but 0.25 s unscaled, so 0.5 s must be over
    // within two frames; counted in game time it would take four. The first pass checks the height
    // before a frame has run, so an offset from the stronger shake must already be gone.
    for (int i = 0; i < 2 && CameraManager::shakeIenumerator; ++i) {
        EXPECT_NEAR(camY(), 0.5, 0.05 + 1e-6);
        FrameLoop::runFrames(1);
    }
    EXPECT_FALSE(CameraManager::shakeIenumerator);
    // Compared exactly: the rest height is put back as it was, not merely approached.
    EXPECT_EQ(camY(), 0.5);
}

}  // namespace
}  // namespace game

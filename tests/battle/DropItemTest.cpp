// Drop icons in the booted game scene: the three phases with effects on and off, the end callback,
// the reset at a battle start, game speed, requests that launch nothing, and the story's flask payout.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleUnitsFixture.h"
#include "battle/DropItemManager.h"
#include "battle/MapManager.h"
#include "battle/stage/DropItemObject.h"
#include "battle/stage/PortalObject.h"
#include "platform/AssetCatalog.h"
#include "platform/Audio.h"
#include "platform/LogSink.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "player/MonsterPoolModel.h"
#include "player/StoryDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "GamePaths.h"

using namespace game;
using namespace game::testing_units;

namespace {

using Icon = std::shared_ptr<DropItemObject>;

// Boots the battle fixture, supplies the layout, sprites and clips that drop icons need, then
// drives DropItemManager through real frames. A test sends a request with setDropItem, takes the
// icons from the pool's using list and follows play_phase: 1 scatters, 2 waits, 3 flies, 4 has
// arrived and ends on the next frame. The tests rely on a frame of 0.0625 s, from which their
// frame counts follow.
class DropItemTest : public BattleUnitsTest {
  protected:
    void SetUp() override {
        BattleUnitsTest::SetUp();
        platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
        auto layout = platform::ui::Layout::load("stage/DropItemObject");
        ASSERT_TRUE(layout);
        ResourceManager::loadedStagePrefab.put("DropItemObject", layout);
        PrefabManager::initAtlas();
        for (const char* name :
             {"ui_icon_flask_piece", "ui_icon_gold", "ui_icon_diamond", "ui_icon_dragon_stone"}) {
            // Only the name is set on a sprite, which is enough for a test to tell which icon was
            // chosen.
            auto s = std::make_shared<platform::Sprite>();
            s->name = name;
            (*PrefabManager::spriteDict)[name] = s;
        }
        // The clips the tests expect by reward: consume_gem for gold, get_gem_diamond for cash and
        // get_gem_2 for flask.
        for (const char* clip : {"consume_gem", "get_gem_diamond", "get_gem_2"}) {
            auto c = std::make_shared<platform::AudioClip>();
            c->name = clip;
            ResourceManager::loadedSound.put(clip, c);
        }
        soundHost = platform::GameObject::create("sound");
        SoundControl::init(soundHost->addComponent<platform::Component>());
        // Cleared last, after the booting above, so stageSounds() reports only what the test
        // itself causes.
        platform::AudioRecorder::clear();
        DropItemManager::init();  // again, with the layout in place
    }

    // Returns a copy of the list. Icons leave usingList as they end, so a test that wants to look
    // at them afterwards has to hold its own shared pointers.
    static std::vector<Icon> inUse() { return DropItemManager::dropObjPool.usingList; }
    static std::vector<std::string> stageSounds() {
        std::vector<std::string> out;
        for (const auto& e : platform::AudioRecorder::plays("StageEffectSound")) out.push_back(e.clip);
        return out;
    }
    // Frames until the icon's phase differs from phase; the number of frames run.
    static int runWhilePhase(const DropItemObject& icon, int phase, int maxFrames = 400) {
        int n = 0;
        // An icon that ends also stops the loop, since its phase may no longer change. The cap of
        // 400 frames, 25 s at 0.0625, turns a stuck icon into a failed phase check in the caller
        // instead of a hang.
        while (icon.is_active && icon.play_phase == phase && n < maxFrames) {
            platform::FrameLoop::runFrames(1);
            ++n;
        }
        return n;
    }

    // Keeps the object whose component was given to SoundControl alive for the whole test.
    std::shared_ptr<platform::GameObject> soundHost;
};

}  // namespace

TEST_F(DropItemTest, AnIconScattersOnAnArcWaitsThenFliesToTheOriginAndSoundsOnce) {
    DropItemManager::setDropItem(Reward::Type::flask, {1.0, 0.5, 9.0}, 1, nullptr, false, 1);
    ASSERT_EQ(inUse().size(), 1u);
    Icon icon = inUse()[0];
    ASSERT_TRUE(icon->spr);
    ASSERT_TRUE(icon->spr->sprite);
    EXPECT_EQ(icon->spr->sprite->name, "ui_icon_flask_piece");
    EXPECT_TRUE(icon->go->activeSelf());
    EXPECT_EQ(icon->play_phase, 1);
    EXPECT_EQ(icon->go->parent(), main().instant_transform);
    const platform::Vec3 dest = icon->dest_pos;
    // The landing x lies within half of the last argument on either side of the start: 1.0 plus or
    // minus 0.5 here, and -1.0 plus or minus 1.0 in the next test, which passes 2.
    EXPECT_GE(dest.x, 0.5);
    EXPECT_LE(dest.x, 1.5);
    EXPECT_GE(dest.y, -0.675);
    EXPECT_LE(dest.y, -0.475);
    EXPECT_DOUBLE_EQ(dest.z, dest.y) << "the landing height is also the depth";
    // The z of 9.0 in the request is not kept: the icon takes the landing height as its depth from
    // the first moment.
    EXPECT_EQ(icon->position(), (platform::Vec3{1.0, 0.5, dest.y})) << "starts on the start point";
    EXPECT_GE(icon->curve_value, 1.0f);
    EXPECT_LE(icon->curve_value, 1.5f);

    // The drawn point rises above the straight line from start to landing during the scatter flight.
    bool above = false;
    while (icon->play_phase == 1) {
        platform::FrameLoop::runFrames(1);
        const platform::Vec3 p = icon->position();
        // t is the share of the horizontal way already covered, so 0.5 + t * (dest.y - 0.5) is the
        // height of the straight line at the same x. The landing frame is left out because the
        // phase is then 2 and the point is back on the line; 1e-6 keeps rounding from passing as
        // an arc.
        const double t = (p.x - 1.0) / (dest.x - 1.0);
        if (icon->play_phase == 1 && p.y > 0.5 + t * (dest.y - 0.5) + 1e-6) above = true;
    }
    EXPECT_TRUE(above);
    ASSERT_EQ(icon->play_phase, 2);
    EXPECT_EQ(icon->position(), dest);
    const double waitEnd = icon->next_time;
    // next_time was set while the landing frame ran, and game time has moved on by one frame
    // since: 0.75 - 0.0625 = 0.6875.
    EXPECT_NEAR(waitEnd - GameMain::game_time, 0.6875, 1e-9) << "0.75 from the landing frame's game time";

    const int waited = runWhilePhase(*icon, 2);
    EXPECT_EQ(waited, 12) << "0.75 s at 0.0625 a frame";
    EXPECT_EQ(icon->play_phase, 3);
    EXPECT_EQ(icon->default_spd, 5);
    // With the curve at 0 the last flight is a straight line, unlike the scatter, whose curve lies
    // between 1 and 1.5.
    EXPECT_EQ(icon->curve_value, 0);

    runWhilePhase(*icon, 3);
    EXPECT_EQ(icon->play_phase, 4);
    EXPECT_EQ(icon->position(), (platform::Vec3{0, 0, 0})) << "no resource bar icon: the world origin";
    // Arriving and ending are separate frames. The sound belongs to the ending, so none has been
    // played yet.
    EXPECT_TRUE(stageSounds().empty());
    platform::FrameLoop::runFrames(1);
    EXPECT_FALSE(icon->is_active);
    EXPECT_FALSE(icon->go->activeSelf());
    EXPECT_EQ(stageSounds(), (std::vector<std::string>{"get_gem_2"}));
    EXPECT_TRUE(inUse().empty()) << "returned at the end of the pass it ended in";
}

TEST_F(DropItemTest, WithEffectsOffIconsLieOnTheirLandingPointWaitAndEndWithoutFlying) {
    main().is_effect_on = false;
    DropItemManager::setDropItem(Reward::Type::gold, {-1.0, 0.2, 0}, 1, nullptr, true, 2);
    ASSERT_EQ(inUse().size(), 1u);
    Icon icon = inUse()[0];
    // No frame has run: without effects the request itself puts the icon on its landing point,
    // already waiting.
    EXPECT_EQ(icon->play_phase, 2);
    const platform::Vec3 landing = icon->position();
    EXPECT_EQ(landing, icon->dest_pos);
    EXPECT_FLOAT_EQ(static_cast<float>(landing.y), MapManager::DEFAULT_MIN_Y)
        << "bottom: the map's lowest line";
    EXPECT_GE(landing.x, -2.0);
    EXPECT_LE(landing.x, 0.0);

    int frames = 0;
    while (icon->is_active && frames < 100) {
        platform::FrameLoop::runFrames(1);
        ++frames;
        if (icon->is_active) {
            EXPECT_EQ(icon->position(), landing);
        }
    }
    // The wait is 13 frames here but 12 after a scatter. A request made between frames is first
    // looked at with game time unchanged, so 0.75 has passed only on the 13th look; after a
    // landing the first look is already 0.0625 later.
    EXPECT_EQ(frames, 15) << "13 frames of wait, one to arrive where it lies, one to end";
    EXPECT_EQ(stageSounds(), (std::vector<std::string>{"consume_gem"}));
}

TEST_F(DropItemTest, EachIconRunsTheRequestsCallbackOnceAndAResetEndsAllAtOnce) {
    int ended = 0;
    DropItemManager::setDropItem(
        Reward::Type::cash, {0, 0, 0}, 4, [&] { ++ended; }, false, 1);
    platform::FrameLoop::runFrames(3);
    ASSERT_EQ(inUse().size(), 4u);
    EXPECT_EQ(ended, 0);
    // Copied before the battle start, because the reset empties the using list and the icons are
    // checked afterwards.
    const auto icons = inUse();

    main().startStage(6);  // a battle start resets the drops
    GameMain::isRun = false;
    // Checked before another frame runs: the reset calls the callback itself, once for each of the
    // four icons, rather than leaving it to their next update.
    EXPECT_EQ(ended, 4);
    EXPECT_TRUE(inUse().empty());
    for (const Icon& icon : icons) {
        EXPECT_FALSE(icon->is_active);
        EXPECT_FALSE(icon->go->activeSelf());
    }
    // 100 frames are 6.25 s, far beyond the 0.75 s wait, so an icon still being updated would have
    // shown up as a fifth call.
    platform::FrameLoop::runFrames(100);
    EXPECT_EQ(ended, 4) << "never again";

    DropItemManager::setDropItem(
        Reward::Type::cash, {0, 0, 0}, 3, [&] { ++ended; }, false, 1);
    ASSERT_TRUE(platform::FrameLoop::runUntil([] { return inUse().empty(); }, 400));
    // 4 from the reset plus 3 that ran their full course, which also shows that the pool works
    // after a reset.
    EXPECT_EQ(ended, 7);
    const auto sounds = stageSounds();
    ASSERT_FALSE(sounds.empty());
    // The recorder is not cleared between the two requests, so a limit of 3 leaves no room for one
    // sound from each of the seven icons. Fewer than 3 is accepted too.
    EXPECT_LE(sounds.size(), 3u);
    for (const auto& s : sounds) EXPECT_EQ(s, "get_gem_diamond");
}

TEST_F(DropItemTest, FlightsAndTheWaitFollowTheGameSpeed) {
    GameMain::game_spd_ratio = 2;
    main().is_effect_on = false;
    DropItemManager::setDropItem(Reward::Type::flask, {0, 0, 0}, 1, nullptr, false, 1);
    Icon icon = inUse()[0];
    EXPECT_EQ(runWhilePhase(*icon, 2), 7)
        << "0.75 s of game time is 0.375 s at speed 2: 6 frames, seen on the 7th";

    main().is_effect_on = true;
    DropItemManager::setDropItem(Reward::Type::flask, {2.0, 0.3, 0}, 1, nullptr, false, 1);
    // The first icon has only just left its wait and is still in use, so the new one is taken from
    // the back of the list.
    Icon flying = inUse().back();
    runWhilePhase(*flying, 1);
    runWhilePhase(*flying, 2);
    ASSERT_EQ(flying->play_phase, 3);
    const platform::Vec3 before = flying->position();
    platform::FrameLoop::runFrames(1);
    const platform::Vec3 after = flying->position();
    // One step is measured, so the icon must not arrive during it. From a start x of 2.0 it lands
    // between 1.5 and 2.5, well over 0.625 from the origin.
    EXPECT_NEAR(std::hypot(after.x - before.x, after.y - before.y), 0.625, 1e-6) << "5 x 0.0625 x 2";
}

TEST_F(DropItemTest, RequestsOfNothingOrOfATypeWithoutAnIconLaunchNothing) {
    struct Case {
        const char* name;
        Reward::Type type;
        int count;
        bool logged;
    };
    const Case cases[] = {
        {"count 0", Reward::Type::flask, 0, false},
        {"negative count", Reward::Type::gold, -3, false},
        {"no icon", Reward::Type::soul_stone, 5, true},
        {"none", Reward::Type::none, 1, true},
    };
    // A count of zero or less is dropped silently, while a type without an icon is logged. The log
    // capture is made anew for each case so that an earlier message cannot count for a later one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int ended = 0;
        platform::LogCapture log;
        DropItemManager::setDropItem(
            c.type, {0, 0, 0}, c.count, [&] { ++ended; }, false, 1);
        EXPECT_TRUE(inUse().empty());
        EXPECT_EQ(log.contains("no drop icon for the reward type"), c.logged);
        platform::FrameLoop::runFrames(2);
        // A request that launches nothing never runs its callback, so a caller must not wait for
        // it.
        EXPECT_EQ(ended, 0);
    }
    EXPECT_TRUE(DropItemManager::dropObjPool.entryList.empty()) << "no icon was even made";
}

TEST_F(DropItemTest, AStoryPortalPaysTwentyFlaskIconsFromOneRefill) {
    // A stage with a monster has a portal.
    StoryDataSet::story_enemy_stat_data_model_dict["m"] = enemyRow("m", 100);
    auto pool = std::make_shared<MonsterPoolModel>();
    pool->id = "pool";
    pool->is_boss_pool = true;
    pool->pool_monster_info_list.push_back(std::make_shared<PoolMonsterInfo>("m", false, 0));
    StoryDataSet::monster_pool_model_dict["pool"] = pool;
    ASSERT_TRUE(main().startStage(7));
    PortalObject* portal = units().portalObj;
    ASSERT_TRUE(portal);
    units().enemyParty.spreadStageCoin(portal);
    const auto icons = inUse();
    ASSERT_EQ(icons.size(), 20u);
    for (const Icon& icon : icons) EXPECT_EQ(icon->type, Reward::Type::flask);
    // The 5 entries are what remains after 20 of the 25 new icons went into use.
    EXPECT_EQ(DropItemManager::dropObjPool.entryList.size(), 5u) << "one refill of 25";
    const platform::Vec3 ground = portal->getGroundPos();
    // No frame has run since the payout, so the icon is still on its start point. Only x and y are
    // compared, because z is the landing height.
    EXPECT_DOUBLE_EQ(icons[0]->position().x, ground.x);
    EXPECT_DOUBLE_EQ(icons[0]->position().y, ground.y);
}

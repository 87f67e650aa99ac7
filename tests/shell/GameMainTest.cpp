// The game scene root on the fixed-step frame loop: its clocks and play time, the battle time limit,
// the running flag and content switches, the story stage saved around side battles, the story
// progression, the speed-up, the stage skill, the layers and the refusal without battle managers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "player/GameSpeed.h"
#include "battle/MapManager.h"
#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "platform/Ads.h"
#include "platform/Clock.h"
#include "platform/DataDir.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "shell/data/DataManager.h"
#include "shell/game/GameMain.h"
#include "hub/MainUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "stats/StatManager.h"
#include "raid/GuildbossDataSet.h"
#include "shell/locale/Locale.h"
#include "core/time/TimeControl.h"
#include "player/StageAbsentManager.h"
#include "support/GameSceneDriver.h"
#include "support/Settle.h"

namespace game {
namespace {

// Puts the given end stats into the story result, as a story computation would leave them.
void storyEndStats(std::initializer_list<std::pair<Stat, double>> values) {
    // Replaces all four shared result sets, so nothing from an earlier call adds up. The values go
    // into end_sd alone; the guard, invention and dmon sets are left empty, which keeps the
    // outcome down to the stats passed in.
    auto sd = std::make_shared<StatData>();
    for (const auto& [stat, v] : values) sd->none_stat_enum_dict.set(stat, BigDouble(v));
    StatManager::end_sd = sd;
    StatManager::end_guar_sd = std::make_shared<StatData>();
    StatManager::end_invention_sd = std::make_shared<StatData>();
    StatManager::end_dmon_sd = std::make_shared<StatData>();
}


using testing_support::GameSceneDriver;
using testing_support::RecordingUnits;
using Mode = GameMain::GAME_MODE;
using Calls = std::vector<std::string>;

constexpr double kGameMainStep = 0.25;  // exact in binary, so the clocks add up without drift

// The state under test is mostly static (GameMain, PlayerDataSet, StatManager), so one boot()
// serves one case. A table of cases calls freshStart() before each boot(), and listeners and
// grants go in after boot().
class GameMainTest : public testing::Test {
  protected:
    void SetUp() override { platform::FrameLoop::setFixedStep(kGameMainStep); }

    // Loads the scene with the story at the given stage and returns its root. It returns a value,
    // so it can't use an ASSERT macro, which needs a void function: a failed boot is recorded and
    // the test runs on.
    GameMain& boot(int stage = 5) {
        scene = std::make_unique<GameSceneDriver>(stage);
        EXPECT_TRUE(scene->boot());
        return scene->main();
    }
    // Valid only once a scene driver exists, and the reference ends with it: freshStart() destroys
    // the driver, so fetch the units again afterwards.
    RecordingUnits& units() { return scene->units(); }
    // Seconds are real time, not game time, and are cut down to whole frames: 10 s is 40 frames,
    // 78.5 s is 314, and 0.3 s would be a single frame.
    static void runSeconds(double seconds) {
        platform::FrameLoop::runFrames(static_cast<int>(seconds / kGameMainStep));
    }

    // A server grant of this scale for an hour, selected and switched on.
    static void grantSpeed(float scale) {
        // An hour outlasts the runs made under such a grant, so the speed doesn't drop in the
        // middle of a case. Grants are appended, not replaced.
        auto grant = std::make_shared<GameSpeed>();
        grant->time_scale = scale;
        grant->setEndTime(3600);
        PlayerDataSet::game_speed_list.push_back(grant);
        PlayerDataSet::updateMaxSpdTimeScale(true);
    }

    // Records the keys into raised, in the order they are raised.
    void listen(std::initializer_list<Updater::CallbackKey> keys) {
        // The key's number makes the name of each registration distinct within this fixture. The
        // lambda copies the key, because the loop variable is gone by the time the event is
        // raised.
        for (auto key : keys)
            Updater::addCallbackNoParam(key, this, "key" + std::to_string(static_cast<int>(key)),
                                        [this, key] { raised.push_back(static_cast<int>(key)); });
    }

    // A new process for the next case of a table, on the same data folder.
    void freshStart() {
        // The scene goes first, while the process state it was built on still exists. The step is
        // set again after the restart so the next case is sure to run on quarter-second frames,
        // and raised is cleared because it belongs to the fixture, which the restart doesn't
        // touch.
        scene.reset();
        testing_support::restartProcess();
        platform::FrameLoop::setFixedStep(kGameMainStep);
        raised.clear();
    }

    // Null until boot() or the test itself creates it.
    std::unique_ptr<GameSceneDriver> scene;
    // Integer values of the callback keys, so that a whole sequence can be compared as a plain
    // vector.
    std::vector<int> raised;
};

// ---- clocks and play time

TEST_F(GameMainTest, GameAndStageTimeRunAtTheSpeedRatioAbsoluteTimeDoesNot) {
    boot();
    grantSpeed(2);
    ASSERT_FLOAT_EQ(GameMain::gameSpd(), 2);
    // Booting already runs frames, so the clocks are compared by their difference from here rather
    // than from zero.
    const double abs0 = GameMain::abs_time, game0 = GameMain::game_time, stage0 = GameMain::stage_time;

    runSeconds(10);

    EXPECT_DOUBLE_EQ(GameMain::abs_time - abs0, 10);
    EXPECT_DOUBLE_EQ(GameMain::game_time - game0, 20);
    EXPECT_DOUBLE_EQ(GameMain::stage_time - stage0, 20);
    // One frame of 0.25 s at speed 2 gives a tick of 0.5: the tick is scaled like game time.
    platform::FrameLoop::runFrames(1);
    EXPECT_DOUBLE_EQ(GameMain::tick(), kGameMainStep * 2);
}

TEST_F(GameMainTest, ClocksStandStillWhilePaused) {
    boot();
    const double abs0 = GameMain::abs_time, game0 = GameMain::game_time;
    GameMain::is_pause = true;
    runSeconds(5);
    EXPECT_EQ(GameMain::abs_time, abs0);
    EXPECT_EQ(GameMain::game_time, game0);
    EXPECT_EQ(GameMain::play_time_param, 0);
}

TEST_F(GameMainTest, PlayTimeIsStoredEveryTenSecondsDroppingTheFraction) {
    boot();
    const std::string key = scene->player().key("_play_time");
    // Booting may already have gathered some play time. Taking it off leaves the counter at 9.75
    // s, one frame short of a store: with 0.5 gathered, 9.25 s or 37 frames remain.
    const double gathered = GameMain::play_time_param;
    platform::FrameLoop::runFrames(static_cast<int>((9.75 - gathered) / kGameMainStep));
    EXPECT_EQ(GameMain::pt_10, 0);
    EXPECT_EQ(DataManager::GetInt(key, -1), 0);

    // A single long frame overshoots the ten: of 10.3 s, 10 are stored and the counter returns to
    // 0, so the 0.3 is not carried into the next ten.
    platform::FrameLoop::step(0.55);  // 10.3 s gathered
    EXPECT_EQ(GameMain::pt_10, 10);
    EXPECT_EQ(DataManager::GetInt(key, -1), 10);
    EXPECT_EQ(GameMain::play_time_param, 0);
    // The wall clock stays at noon while frames run, so the stamp is exactly noon and not ten
    // seconds later.
    EXPECT_EQ(DataManager::GetString(scene->player().key("_play_time_update_at"), ""),
              std::to_string(static_cast<int64_t>(GameSceneDriver::kNoonUnix)));

    runSeconds(10);
    EXPECT_EQ(GameMain::pt_10, 20);
    // Too little for another store. The absolute play time still includes it in whole seconds: 20
    // stored plus 2 of the 2.5 gathered makes 22.
    runSeconds(2.5);
    EXPECT_EQ(GameMain::play_time_abs(), 22);
}

TEST_F(GameMainTest, PlayTimeGoesUnderTheKeysOfThePlayerOfTheMoment) {
    boot();
    platform::FrameLoop::step(10.5 - GameMain::play_time_param);
    ASSERT_EQ(DataManager::GetInt("42_play_time", -1), 10);

    // Another account signs in: its own keys from the next store on, the first player's stay as they were.
    auto other = std::make_shared<Player>();
    other->id = 7;
    PlayerDataSet::player = other;
    // The running total carries on across the change of player: the 10 counted so far plus 10 from
    // this frame are written as 20 under the keys of player 7.
    platform::FrameLoop::step(10.5);
    EXPECT_EQ(DataManager::GetInt("7_play_time", -1), 20);
    EXPECT_EQ(DataManager::GetString("7_play_time_update_at", ""), "1804993200");
    EXPECT_EQ(DataManager::GetInt("42_play_time", -1), 10);
}

TEST_F(GameMainTest, PlayTimeRestartsWithTheFirstStoreOnANewLocalDate) {
    boot();
    // 23:59:50 local is 14:59:50 UTC: the UTC date does not change at local midnight.
    platform::Clock::setFixed(GameSceneDriver::kNoonUnix + 12 * 3600 - 10);
    // Clears what booting gathered, so that the next ten seconds end in exactly one store, still
    // on the old date.
    GameMain::play_time_param = 0;
    runSeconds(10);
    ASSERT_EQ(GameMain::pt_10, 10);

    platform::Clock::advance(20);  // 00:00:10 the next day
    // The store that finds a new date writes 0 instead of adding its ten seconds. Counting resumes
    // with the ten seconds after it.
    runSeconds(10);
    EXPECT_EQ(GameMain::pt_10, 0);
    EXPECT_EQ(DataManager::GetInt(scene->player().key("_play_time"), -1), 0);

    runSeconds(10);
    EXPECT_EQ(GameMain::pt_10, 10);
}

TEST_F(GameMainTest, SceneStartReadsThePlayTimeAndResetsItWhenStoredOnAnEarlierDate) {
    struct Case {
        const char* updateAt;  // stored "_play_time_update_at"
        int expected;
    };
    const int64_t noon = static_cast<int64_t>(GameSceneDriver::kNoonUnix);
    const std::string sameDay = std::to_string(noon - 3600);
    const std::string dayBefore = std::to_string(noon - 13 * 3600);  // 23:00 the day before
    // A readable stamp from an earlier date resets the 500 stored seconds. An empty, unreadable or
    // "0" stamp counts as no date at all and keeps them, although 0 read as a Unix time would lie
    // far in the past.
    for (const Case& c : {Case{sameDay.c_str(), 500}, Case{dayBefore.c_str(), 0}, Case{"", 500},
                          Case{"not a number", 500}, Case{"0", 500}}) {
        // The stored values must be written after the restart and before boot(), because the scene
        // reads them as it starts.
        freshStart();
        DataManager::SetInt(std::to_string(GameSceneDriver::kPlayerId) + "_play_time", 500);
        DataManager::SetString(std::to_string(GameSceneDriver::kPlayerId) + "_play_time_update_at",
                               c.updateAt);
        boot();
        EXPECT_EQ(GameMain::pt_10, c.expected) << "stored at " << c.updateAt;
    }
}

// ---- time limit

struct LimitCase {
    const char* name;
    // Returns whether the battle was accepted; false means it was refused.
    std::function<bool(GameMain&)> start;
    double seconds;    // real seconds at speed 2 until the time-out
    // Either the last call recorded by the units or, for the raid, the name of the event that is
    // raised instead.
    const char* ends;  // what the time-out leads to
};

TEST_F(GameMainTest, TimeLimitEndsEachBattleOnItsModesClock) {
    // Speed 2 tells the clocks apart. The story stage's 90 s and the raid's 60 s pass in real
    // seconds, while the other modes have 90 s of game time and so end after 45 real seconds.
    // Running out of time counts as a win in the arena, a loss in the dungeons and the tower, and
    // a fall from stage 5 to 3 in the story.
    const std::vector<LimitCase> cases = {
        {"story stage", [](GameMain& gm) { return gm.startStage(5); }, 90, "stage 3"},
        {"raid", [](GameMain& gm) { return gm.startRaidFloor(2); }, 60, "raid_battle_end"},
        {"arena", [](GameMain& gm) { return gm.startPvp(); }, 45, "end 4 win"},
        {"dungeon", [](GameMain& gm) { return gm.startDungeon("DragonGuest", 3); }, 45, "end 2 lose"},
        {"tower", [](GameMain& gm) { return gm.startPyramid(7); }, 45, "end 3 lose"},
        {"dmon dungeon", [](GameMain& gm) { return gm.startDmonDungeon(1, 2); }, 45, "end 7 lose"},
        {"invention dungeon", [](GameMain& gm) { return gm.startInventionDungeon(4); }, 45, "end 9 lose"},
        {"limited dungeon", [](GameMain& gm) { return gm.startLimitedDungeon(nullptr); }, 45, "end 10 lose"},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshStart();
        GameMain& gm = boot();
        // The raid takes its length from this model and is refused without it. The other modes
        // ignore it, so it is set for all cases alike.
        auto constants = std::make_shared<GuildbossConstModel>();
        constants->battle_sec = 60;
        GuildbossDataSet::guildboss_const_model = constants;
        bool raidEnded = false;
        Updater::addCallbackNoParam(Updater::CallbackKey::raid_battle_end, this, "raid",
                                    [&] { raidEnded = true; });
        grantSpeed(2);
        ASSERT_TRUE(c.start(gm));
        // Drops the call made by the start itself, so that an empty list below means no end has
        // been reported yet.
        units().calls.clear();

        // Stops one frame before the limit. For the story stage that is 89.75 s, or 359 frames,
        // with 0.25 s still left.
        runSeconds(c.seconds - kGameMainStep);
        EXPECT_TRUE(GameMain::isRun);
        EXPECT_TRUE(units().calls.empty());
        EXPECT_GT(gm.getRemainStageTime(), 0);

        platform::FrameLoop::runFrames(1);
        // A raid reports its end on the event bus and not through the units, so its running flag
        // is checked as well.
        if (std::string(c.ends) == "raid_battle_end") {
            EXPECT_TRUE(raidEnded);
            EXPECT_FALSE(GameMain::isRun);
        } else {
            EXPECT_EQ(units().last(), c.ends);
        }
    }
}

// At the loop's own steps the clocks keep to the frame time, so a time limit ends on the frame its seconds
// are worth: 90 s of absolute time for a story stage, 90 s of game time at double speed for a dungeon.
TEST_F(GameMainTest, TimeLimitEndsOnItsFrameAtSixtyAndThirty) {
    struct Case {
        const char* name;
        double step;
        bool dungeon;
        // Real seconds times frame rate: 90 s at 60 frames is 5400, and a dungeon at double speed
        // needs 45 s, which is 2700.
        int frames;
        const char* ends;
    };
    const Case cases[] = {
        {"story stage at 1/60", 1.0 / 60, false, 5400, "stage 3"},
        {"story stage at 1/30", 1.0 / 30, false, 2700, "stage 3"},
        {"dungeon at 1/60", 1.0 / 60, true, 2700, "end 2 lose"},
        {"dungeon at 1/30", 1.0 / 30, true, 1350, "end 2 lose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshStart();
        GameMain& gm = boot();
        platform::FrameLoop::setFixedStep(c.step);
        // Seven frames of the new step move the clocks off the quarter-second grid, so the battle
        // starts at an uneven time. A limit that depended on a round starting value would miss its
        // frame.
        platform::FrameLoop::runFrames(7);
        grantSpeed(2);
        ASSERT_TRUE(c.dungeon ? gm.startDungeon("DragonGuest", 3) : gm.startStage(5));
        units().calls.clear();
        platform::FrameLoop::runFrames(c.frames - 1);
        EXPECT_TRUE(units().calls.empty());
        platform::FrameLoop::runFrames(1);
        EXPECT_EQ(units().last(), c.ends);
    }
}

TEST_F(GameMainTest, TimeOutFiresOnceBecauseTheEndSequenceClearsTheRunningFlag) {
    GameMain& gm = boot();
    gm.startDungeon("DragonGuest", 1);
    units().calls.clear();
    runSeconds(90);
    // The remaining time is still used up here, so a check that ignored the running flag would
    // report the loss again on each frame.
    runSeconds(30);
    EXPECT_EQ(units().calls, (Calls{"end 2 lose"}));
    EXPECT_TRUE(units().is_end_sequence);
}

// The main screen's stage skill button follows the scene root's cool-down every frame.
TEST_F(GameMainTest, TheStageSkillButtonShowsItsCoolDown) {
    boot();
    MainUI* ui = scene->mainScreen();
    ASSERT_TRUE(ui);
    platform::GameObject* root = ui->gameObject();
    auto* button = platform::ui::getElement<platform::ui::Button>(root, "PlayWorldmap/ActiveSkill/icon_activeskill");
    auto* image = platform::ui::getElement<platform::ui::Image>(root, "PlayWorldmap/ActiveSkill/icon_activeskill_disable");
    auto* text = platform::ui::getElement<platform::ui::Text>(root, "PlayWorldmap/ActiveSkill/txt_cooltime");
    ASSERT_TRUE(button && image && text);
    // The frame moves the clock first and the screen is refreshed after it, so what is read below
    // belongs to the current cool-down.
    auto frame = [&] {
        platform::FrameLoop::runFrames(1);
        ui->updateStageSkill();
    };
    frame();
    EXPECT_TRUE(button->interactable);
    EXPECT_FALSE(image->gameObject()->activeSelf());

    ASSERT_TRUE(button->click());
    frame();
    EXPECT_FALSE(button->interactable);
    EXPECT_TRUE(image->gameObject()->activeSelf());
    // The press sets 30 s and one frame takes off 0.25. The 29.75 s left are shown cut down to
    // whole seconds, not rounded.
    EXPECT_EQ(text->text, "29s");
    // Under a second left: "0s" and a nearly empty fill of the remaining share.
    while (scene->main().getRemainStageSkillCooltime() > 0.4 + 1e-9) frame();
    // The cool-down falls in quarter seconds: 0.5 is still above the loop's bound and 0.25 is not,
    // so 0.25 s are left here. The fill is then 0.25 / 30, about 0.0083.
    const double left = scene->main().getRemainStageSkillCooltime();
    ASSERT_GT(left, 0);
    EXPECT_EQ(text->text, "0s");
    EXPECT_NEAR(image->fillAmount(), left / 30, 1e-4);
    EXPECT_LT(image->fillAmount(), 0.014f);
    // Pressed while cooling down: refused.
    ASSERT_FALSE(button->click());
    while (scene->main().getRemainStageSkillCooltime() > 0) frame();
    frame();
    EXPECT_TRUE(button->interactable);
    EXPECT_FALSE(image->gameObject()->activeSelf());
    EXPECT_FALSE(text->gameObject()->activeSelf());
}

TEST_F(GameMainTest, TimerIsShownFromTenWholeSecondsLeftAndCountsDown) {
    boot();
    // The 11.5 s left count as 11 whole seconds, which is above ten, so the timer stays hidden.
    runSeconds(78.5);  // 11.5 s left
    EXPECT_EQ(scene->timerShown(), "");
    runSeconds(1);  // 10.5 s left
    platform::FrameLoop::runFrames(1);  // 10.25 left
    EXPECT_EQ(scene->timerShown(), "00:10");
    // The timer stays visible through the last second and reads "00:00" although the battle is
    // still running.
    runSeconds(10);  // 0.25 left
    EXPECT_EQ(scene->timerShown(), "00:00");

    platform::FrameLoop::runFrames(1);  // time-out: the stage falls back and restarts with 90 s
    platform::FrameLoop::runFrames(1);
    EXPECT_EQ(scene->timerShown(), "");
}

// ---- pause and quit

TEST_F(GameMainTest, PauseAndQuitStoreTheAwayStampAndTheStandbyNetworkFollowsThePause) {
    boot();
    const int64_t now = TimeControl::getServerConvertedTime2();
    EXPECT_EQ(StageAbsentManager::absent_timer(), -1);
    platform::FrameLoop::setFocus(false);
    EXPECT_EQ(StageAbsentManager::absent_timer(), now);
    // Wipes the stamp written by the loss of focus, so that the one found after quitting can only
    // come from the quit or the resume.
    StageAbsentManager::set_absent_timer(-1);
    platform::FrameLoop::setFocus(true);
    EXPECT_TRUE(StageAbsentManager::awaitServerTime);  // the resume asks the server time first
    platform::FrameLoop::quit();
    EXPECT_EQ(StageAbsentManager::absent_timer(), now);
    // The standby network records other calls too, so only the pause calls are kept. Two entries
    // show that quitting adds no pause of its own.
    Calls network;
    for (const auto& name : platform::Ads::standby().callNames())
        if (name.starts_with("setPaused")) network.push_back(name);
    EXPECT_EQ(network, (Calls{"setPaused true", "setPaused false"}));
}

TEST_F(GameMainTest, RaidStartIsRefusedWithoutTheRaidBattleLength) {
    GameMain& gm = boot();
    // No raid model has been set since boot. The refusal has to come before anything changes: no
    // call reaches the units and the mode remains STAGE.
    units().calls.clear();
    EXPECT_FALSE(gm.startRaidFloor(1));
    EXPECT_TRUE(units().calls.empty());
    EXPECT_EQ(gm.game_mode, Mode::STAGE);
}

// ---- battle starts

TEST_F(GameMainTest, StartSetsModeBackgroundMusicPartiesCameraTimerAndUncovers) {
    GameMain& gm = boot();
    scene->covers.clear();
    // A used-up stage time and a cleared flag are planted so that the start has something to
    // reset. Otherwise the checks below could pass without it doing anything.
    GameMain::stage_time = 12;
    GameMain::isRun = false;

    ASSERT_TRUE(gm.startDungeon("LastFantasy", 4));

    EXPECT_EQ(gm.game_mode, Mode::DUNGEON);
    EXPECT_EQ(units().last(), "dungeon LastFantasy 4");
    ASSERT_TRUE(gm.mapManager->bgModel);
    // The background key is "dungeon_" followed by the dungeon's name.
    EXPECT_EQ(gm.mapManager->bgModel->bg_key, "dungeon_LastFantasy");
    EXPECT_TRUE(GameMain::isRun);
    EXPECT_EQ(GameMain::stage_time, 0);
    EXPECT_DOUBLE_EQ(gm.getRemainStageTime(), 90);
    EXPECT_EQ(scene->covers, (Calls{"out STAGE 0.25"}));
    EXPECT_FALSE(units().is_end_sequence);
}

TEST_F(GameMainTest, StoryStageStartOpensTheDueReviewOnceAndReportsMilestones) {
    GameMain& gm = boot();
    GameMain::is_review = true;
    platform::LogCapture log;
    // Stage 10 does two things here: it uses up the due review, clearing the flag, and it records
    // a milestone. Stage 11 is no milestone and leaves no key.
    gm.startStage(10);
    EXPECT_FALSE(GameMain::is_review);
    EXPECT_TRUE(log.contains("[UI load begin] review"));
    EXPECT_TRUE(platform::Prefs::HasKey("tracking_stage_10"));
    gm.startStage(11);
    EXPECT_FALSE(platform::Prefs::HasKey("tracking_stage_11"));
}

TEST_F(GameMainTest, WithoutABattleEngineUnitManagerEveryStartIsRefusedAndLogged) {
    scene = std::make_unique<GameSceneDriver>(5);
    // The scene is loaded by hand instead of through boot(). The factory has to be cleared after
    // the driver is made and before the scene loads, and the log capture must be running by then
    // because the first refusal is logged during the scene's own start.
    UnitManager::factory = nullptr;
    platform::LogCapture log;
    GameMain::registerScene();
    platform::Scenes::loadAdditive("Game");
    ASSERT_TRUE(
        platform::FrameLoop::runUntil([] { return GameMain::instance && GameMain::instance->is_init; }, 20));
    platform::FrameLoop::runFrames(2);
    GameMain& gm = scene->main();

    EXPECT_EQ(gm.unitManager, nullptr);
    EXPECT_TRUE(log.contains("startStage\trefused"));
    EXPECT_FALSE(GameMain::isRun);
    EXPECT_FALSE(gm.startPvp());
    EXPECT_FALSE(gm.startDungeon("DragonGuest", 1));
    // The refused starts leave the mode where it was, at INIT, since no battle has ever begun.
    EXPECT_EQ(gm.game_mode, Mode::INIT);
    // Longer than the 90 s limit of a story stage, so a time-out that ignored the running flag
    // would have shown itself.
    runSeconds(100);
    EXPECT_FALSE(GameMain::isRun);
}

// ---- running flag and content switches

struct SwitchCase {
    const char* name;
    Mode mode;     // game_mode when the content asks
    bool running;  // isRun when it asks
    // The mode of the content that asks, or nullopt when it doesn't name one.
    std::optional<Mode> own;
    bool allowed;
};

TEST_F(GameMainTest, ContentSwitchIsRefusedWhileTheBattlefieldChanges) {
    GameMain& gm = boot(7);
    std::vector<std::string> toasts;
    CommUi::toast = [&](const std::string& text) { toasts.push_back(text); };
    // A running battle may be left. With the flag down, a switch is allowed only from a result to
    // the same mode, as from one dungeon floor to the next. The arena is the exception and is
    // refused even from its own result.
    const SwitchCase cases[] = {
        {"stage running", Mode::STAGE, true, std::nullopt, true},
        {"next stage loading", Mode::STAGE, false, std::nullopt, false},
        {"dungeon start while stage loads", Mode::STAGE, false, Mode::DUNGEON, false},
        {"dungeon next floor from its result", Mode::DUNGEON, false, Mode::DUNGEON, true},
        {"tower next floor from its result", Mode::PYRAMID, false, Mode::PYRAMID, true},
        {"tower start from a dungeon result", Mode::DUNGEON, false, Mode::PYRAMID, false},
        {"arena again from its result", Mode::PVP, false, Mode::PVP, false},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        gm.game_mode = c.mode;
        GameMain::isRun = c.running;
        // Zero means no stage is saved, so the value 7 below must come from the call.
        GameMain::backupStage = 0;

        EXPECT_EQ(gm.beginContentSwitch(c.own), c.allowed);
        if (c.allowed) {
            EXPECT_TRUE(toasts.empty());
            EXPECT_EQ(GameMain::backupStage, 7);
            EXPECT_FALSE(GameMain::isRun);
        } else {
            // No translation is loaded, so the toast carries the key itself. A refusal leaves the
            // saved stage and the running flag as they were.
            EXPECT_EQ(toasts, (Calls{"STAGE_CHANGING_TRY_LATER"}));
            EXPECT_EQ(GameMain::backupStage, 0);
            EXPECT_EQ(GameMain::isRun, c.running);
        }
    }
}

TEST_F(GameMainTest, RefusalToastShowsTheLocalisedText) {
    GameMain& gm = boot();
    Locale::codeDict["STAGE_CHANGING_TRY_LATER"] = "The stage is changing.";
    std::string shown;
    CommUi::toast = [&](const std::string& text) { shown = text; };
    GameMain::isRun = false;
    EXPECT_FALSE(gm.beginContentSwitch());
    EXPECT_EQ(shown, "The stage is changing.");
}

TEST_F(GameMainTest, StoryStageSavedBeforeASideBattleIsRestoredAfterIt) {
    GameMain& gm = boot(7);
    ASSERT_TRUE(gm.beginContentSwitch(Mode::DUNGEON));
    ASSERT_TRUE(gm.startDungeon("DragonGuest", 3));
    runSeconds(90);  // the dungeon battle times out and is reported lost
    ASSERT_EQ(units().last(), "end 2 lose");
    EXPECT_FALSE(GameMain::isRun);
    // The story position is untouched by the side battle: losing the dungeon does not make the
    // story fall back two stages.
    EXPECT_EQ(GameMain::cur_stage_idx(), 7);

    units().calls.clear();
    gm.restoreCurStage();  // the player leaves the result
    EXPECT_EQ(units().calls, (Calls{"stage 7"}));
    EXPECT_EQ(gm.game_mode, Mode::STAGE);
    EXPECT_TRUE(GameMain::isRun);
    EXPECT_EQ(GameMain::backupStage, 0);

    // The first restore set the saved stage back to 0, so a second one finds nothing to restore
    // and starts no battle.
    gm.restoreCurStage();
    EXPECT_EQ(units().calls, (Calls{"stage 7"}));
}

// ---- story progression

struct NextCase {
    const char* name;
    int from;
    // The first chance adds one stage to the normal step, the second adds two, and both together
    // add three.
    int skip1, skip2;  // chances in percent
    int to;
    const char* alarm;      // the alarm banner's text, "" when none shows
    std::vector<int> keys;  // event-bus keys raised, in order
};

TEST_F(GameMainTest, WonStageMovesOnAfterOneSecondOfGameSpeedWithSkipsAndTensEvent) {
    constexpr int kTen = static_cast<int>(Updater::CallbackKey::stage_change_10);
    constexpr int kChange = static_cast<int>(Updater::CallbackKey::stage_change);
    // Chances of 0 and 100 take the luck out of the roll. From stage 8 the second skip leads to 8
    // + 1 + 2 = 11: the tens event is raised because a new ten was entered, although stage 10
    // itself was never played. It comes before the plain change event.
    const std::vector<NextCase> cases = {
        {"plain", 11, 0, 0, 12, "", {kChange}},
        {"into a new ten", 9, 0, 0, 10, "", {kTen, kChange}},
        {"first skip", 3, 100, 0, 5, "skip 1", {kChange}},
        {"second skip", 3, 0, 100, 6, "skip 2", {kChange}},
        {"both skips", 3, 100, 100, 7, "skip 3", {kChange}},
        {"a skip into a new ten", 8, 0, 100, 11, "skip 2", {kTen, kChange}},
    };
    for (const NextCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshStart();
        boot(c.from);
        Locale::codeDict["CASTED_STAGE_SKIP"] = "skip {0}";
        storyEndStats({{Stat::stage_skip_chance, c.skip1}, {Stat::stage_skip_chance_2, c.skip2}});
        raised.clear();
        // Listening starts after boot, so events raised while the scene loads its first stage are
        // not recorded.
        listen({Updater::CallbackKey::stage_change_10, Updater::CallbackKey::stage_change});
        scene->covers.clear();
        units().calls.clear();

        units().startClearSequence();
        EXPECT_FALSE(GameMain::isRun);
        EXPECT_EQ(scene->covers, (Calls{"in STAGE 0.5"}));
        // Three of the four frames in the one-second wait. The cover is already closing, but the
        // next stage must not have started.
        runSeconds(1 - kGameMainStep);
        EXPECT_TRUE(units().calls.empty());

        platform::FrameLoop::runFrames(1);
        EXPECT_EQ(GameMain::cur_stage_idx(), c.to);
        EXPECT_EQ(units().calls, (Calls{"stage " + std::to_string(c.to)}));
        EXPECT_EQ(scene->alarmShown(), c.alarm);
        EXPECT_EQ(raised, c.keys);
        EXPECT_TRUE(GameMain::isRun);
    }
}

TEST_F(GameMainTest, WonStageWaitsHalfASecondAtDoubleSpeed) {
    boot(4);
    grantSpeed(2);
    units().calls.clear();
    units().startClearSequence();
    // The wait is one second of game time, so at double speed this first quarter second covers
    // only half of it.
    runSeconds(0.25);
    EXPECT_TRUE(units().calls.empty());
    runSeconds(0.25);
    EXPECT_EQ(units().calls, (Calls{"stage 5"}));
}

TEST_F(GameMainTest, LostStageFallsBackTwoButNeverBelowOne) {
    // From 5 the fall is to 3. From 2 it would be to 0, so it stops at 1, and stage 1 repeats
    // itself.
    for (auto [from, to] : {std::pair{5, 3}, {2, 1}, {1, 1}}) {
        SCOPED_TRACE(from);
        freshStart();
        boot(from);
        listen({Updater::CallbackKey::stage_change_10, Updater::CallbackKey::stage_change});
        units().calls.clear();

        // No frame runs before the checks: a lost stage restarts at once, without the wait of a
        // won one. The change event is raised even when stage 1 follows stage 1.
        units().startDefeatSequence();

        EXPECT_EQ(GameMain::cur_stage_idx(), to);
        EXPECT_EQ(units().calls, (Calls{"stage " + std::to_string(to)}));
        EXPECT_EQ(raised, (std::vector<int>{static_cast<int>(Updater::CallbackKey::stage_change)}));
        EXPECT_TRUE(GameMain::isRun);
    }
}

TEST_F(GameMainTest, SpeedUpRolledAtAStageChangeGrantsThirtySecondsAtTheStatsScale) {
    boot(5);
    Locale::codeDict["CASTED_TIME_SCALE"] = "x{0}";
    storyEndStats({{Stat::game_speed_up_chance, 100}, {Stat::game_speed_up, 2.5}});
    // A defeat is the shortest way to a stage change, since it needs no wait before the speed-up
    // is rolled.
    units().startDefeatSequence();

    ASSERT_EQ(PlayerDataSet::local_game_speed_list.size(), 1u);
    EXPECT_FLOAT_EQ(PlayerDataSet::local_game_speed_list[0]->time_scale, 2.5f);
    EXPECT_EQ(PlayerDataSet::max_game_spd_data, PlayerDataSet::local_game_speed_list[0]);
    EXPECT_FLOAT_EQ(GameMain::gameSpd(), 2.5f);
    // The banner drops the fraction of the scale: 2.5 is shown as 2, while the speed itself stays
    // 2.5.
    EXPECT_EQ(scene->alarmShown(), "x2");

    runSeconds(30);  // the grant ends on the engine clock
    EXPECT_FLOAT_EQ(GameMain::gameSpd(), 1);
    EXPECT_EQ(PlayerDataSet::max_game_spd_data, nullptr);
    EXPECT_EQ(platform::Prefs::GetInt(GameMain::STAGE_SPD_STATE_PREF_KEY, -1), 0);
}

TEST_F(GameMainTest, FlaskIsAddedToThePlayerAndAnnounced) {
    GameMain& gm = boot();
    listen({Updater::CallbackKey::resource_change_flask});
    scene->player().set_flask(BigDouble(40));
    gm.addPlayerFlask(BigDouble(2.5));
    EXPECT_EQ(static_cast<double>(scene->player().flask()), 42.5);
    // Setting the amount and adding to it both happen while listening, and together they raise the
    // event just once.
    EXPECT_EQ(raised.size(), 1u);
}

// ---- speed-up

TEST_F(GameMainTest, LocalSpeedUpExtendsOrAddsAGrant) {
    boot();
    auto existing = std::make_shared<GameSpeed>();
    existing->time_scale = 2;
    const int64_t now = static_cast<int64_t>(GameSceneDriver::kNoonUnix);

    struct Case {
        const char* name;
        float scale;
        int64_t existingEnd;  // end_time_tick of a held 2x grant
        int64_t expectedEnd;  // of that grant afterwards
        size_t localGrants;
    };
    // The call offers 30 s, ending at now + 30. With the same scale the later end wins: now + 10
    // moves to now + 30, while now + 100 stays. A scale of 1 changes nothing, and a different
    // scale becomes a second grant.
    const Case cases[] = {
        {"scale of one", 1, now + 10, now + 10, 1},
        {"same scale lasting longer", 2, now + 100, now + 100, 1},
        {"same scale ending sooner", 2, now + 10, now + 30, 1},
        {"a new scale", 3, now + 10, now + 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        existing->end_time_tick = c.existingEnd;
        // The grant holds a wall-clock end and a running time, so both are set to the same
        // remaining seconds: 100 or 10.
        existing->setEndTime(static_cast<float>(c.existingEnd - now));
        PlayerDataSet::local_game_speed_list = {existing};
        PlayerDataSet::max_game_spd_data = existing;
        // Switched off first, so that the flag shows whether the call turned the speed-up on. A
        // new faster grant does so; extending the held one does not.
        GameMain::setGameSpeedUp(false, false);

        GameMain::addLocalGameSpeedUp(c.scale, 30);

        EXPECT_EQ(existing->end_time_tick, c.expectedEnd);
        EXPECT_EQ(PlayerDataSet::local_game_speed_list.size(), c.localGrants);
        if (c.localGrants == 2) {
            EXPECT_FLOAT_EQ(PlayerDataSet::max_game_spd_data->time_scale, 3);
            EXPECT_TRUE(GameMain::is_stage_speed_up);
            EXPECT_FLOAT_EQ(GameMain::gameSpd(), 3);
        } else {
            EXPECT_EQ(PlayerDataSet::max_game_spd_data, existing);
            EXPECT_FALSE(GameMain::is_stage_speed_up);
        }
    }
}

TEST_F(GameMainTest, SpeedSwitchNeedsAGrantAndIsRemembered) {
    boot();
    GameMain::toggleGameSpeed();  // no grant: stays off
    EXPECT_FALSE(GameMain::is_stage_speed_up);
    EXPECT_EQ(platform::Prefs::GetInt(GameMain::STAGE_SPD_STATE_PREF_KEY, -1), 0);

    grantSpeed(2);
    EXPECT_TRUE(GameMain::is_stage_speed_up);
    GameMain::toggleGameSpeed();
    EXPECT_FALSE(GameMain::is_stage_speed_up);
    EXPECT_FLOAT_EQ(GameMain::gameSpd(), 1);
    EXPECT_EQ(platform::Prefs::GetInt(GameMain::STAGE_SPD_STATE_PREF_KEY, -1), 0);
    GameMain::toggleGameSpeed();
    EXPECT_FLOAT_EQ(GameMain::gameSpd(), 2);
    EXPECT_EQ(platform::Prefs::GetInt(GameMain::STAGE_SPD_STATE_PREF_KEY, -1), 1);
}

// ---- stage skill, layers, spawning

TEST_F(GameMainTest, StageSkillHasAThirtySecondCooldownOnAbsoluteTimeAndNeedsABattle) {
    GameMain& gm = boot();
    grantSpeed(2);  // the cooldown does not follow game speed
    gm.useStageActiveSkill();
    EXPECT_DOUBLE_EQ(gm.getRemainStageSkillCooltime(), 30);
    EXPECT_DOUBLE_EQ(gm.getRemainStageSkillCooltimeRatio(), 1);

    runSeconds(10);
    // A press during the cool-down does not restart it: 20 s remain instead of 30. Had the time
    // followed the game speed, 10 s would remain.
    gm.useStageActiveSkill();
    EXPECT_DOUBLE_EQ(gm.getRemainStageSkillCooltime(), 20);
    EXPECT_NEAR(gm.getRemainStageSkillCooltimeRatio(), 2.0 / 3, 1e-9);

    runSeconds(20);
    // The cool-down is over by now, so the missing battle is the only thing that refuses this
    // press. It leaves the remaining time at 0.
    GameMain::isRun = false;
    gm.useStageActiveSkill();
    EXPECT_DOUBLE_EQ(gm.getRemainStageSkillCooltime(), 0);
    GameMain::isRun = true;
    gm.useStageActiveSkill();
    EXPECT_DOUBLE_EQ(gm.getRemainStageSkillCooltime(), 30);
}

TEST_F(GameMainTest, MapBlackoutDimsToHalfHoldsHalfASecondAndLightsAgain) {
    GameMain& gm = boot();
    platform::FrameLoop::setFixedStep(1.0 / 32);  // 0.125 of brightness per frame
    platform::FrameLoop::runFrames(1);
    MapManager& map = *gm.mapManager;

    gm.playMapBlackout();
    // The first step of the dimming happens inside the call itself, before another frame runs.
    EXPECT_FLOAT_EQ(map.brightness, 0.875f);
    platform::FrameLoop::runFrames(4);
    EXPECT_FLOAT_EQ(map.brightness, 0.5f);
    // The hold of 0.5 s is 16 frames of 1/32 s: after fifteen the map is still at half, and the
    // sixteenth brings the first lighter step.
    platform::FrameLoop::runFrames(15);  // held for 0.5 s
    EXPECT_FLOAT_EQ(map.brightness, 0.5f);
    platform::FrameLoop::runFrames(1);
    EXPECT_FLOAT_EQ(map.brightness, 0.625f);
    platform::FrameLoop::runFrames(4);
    EXPECT_FLOAT_EQ(map.brightness, 1);

    gm.playMapBlackout();
    platform::FrameLoop::runFrames(2);
    gm.playMapBlackout();  // the running one stops; the new one starts from full brightness
    EXPECT_FLOAT_EQ(map.brightness, 0.875f);
    // Enough frames for a whole blackout: a few to dim, 16 to hold and a few to light up again. If
    // the stopped one were still running, it could disturb the final brightness.
    platform::FrameLoop::runFrames(40);
    EXPECT_FLOAT_EQ(map.brightness, 1);
}

TEST_F(GameMainTest, LayersAreBuiltAndSetLayerAlwaysHidesPendingInstantEffects) {
    GameMain& gm = boot();
    for (const char* name : {"bg_layer", "unit_layer", "instant_layer", "ui_layer"})
        EXPECT_TRUE(gm.gameObject()->find(name)) << name;
    EXPECT_EQ(gm.bg_transform->name(), "bg_layer");
    EXPECT_TRUE(gm.bg_transform->find("bg"));

    auto* effect = gm.spawnInstantObject("fx");
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->layer, GameMain::stageLayer);
    gm.setLayer(false);
    EXPECT_FALSE(gm.unit_transform->activeSelf());
    // Switched on by hand so that hiding it again can be put down to the next call, which shows
    // the layers but still hides the effect.
    effect->setActive(true);
    gm.setLayer(true);
    EXPECT_TRUE(gm.unit_transform->activeSelf());
    EXPECT_TRUE(gm.ui_transform->activeSelf());
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(GameMainTest, SpawnedCopiesAreInactiveOnTheStageLayerUnderTheirLayer) {
    GameMain& gm = boot();
    auto templ = platform::GameObject::create("portal");
    // Two levels of children show how deep the layer change reaches: the copy and its direct child
    // move to the stage layer, the grandchild keeps layer 0.
    templ->addChild("sprite")->addChild("deep");
    auto* unit = gm.spawnUnitObject(*templ);
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->parent(), gm.unit_transform);
    EXPECT_FALSE(unit->activeSelf());
    EXPECT_EQ(unit->layer, GameMain::stageLayer);
    EXPECT_EQ(unit->find("sprite")->layer, GameMain::stageLayer);
    EXPECT_EQ(unit->find("sprite/deep")->layer, 0);

    // Copies made for the interface go under the UI transform and keep the template's layer
    // instead of taking the stage layer.
    auto* widget = gm.spawnStageUIObject(*templ);
    EXPECT_EQ(widget->parent(), gm.ui_transform);
    EXPECT_EQ(widget->layer, 0);

    gm.attachToInstantTransform(unit);
    EXPECT_EQ(unit->parent(), gm.instant_transform);
}

}  // namespace
}  // namespace game

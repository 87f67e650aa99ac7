// The game-mode state machine of the game scene: creation in INIT, the preload into STAGE, the stage
// loop's entry checks (intro, tutorials, attendance), the treasure-island and guild-war states and
// back, and the attendance popup of a new day found at local midnight (over real HTTP).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "battle/replay/ContentBattleMain.h"
#include "battle/MapManager.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "core/platform/AdsPlugIn.h"
#include "hub/EtcDataSet.h"
#include "hub/direction/DirectionDataSet.h"
#include "platform/AssetCatalog.h"
#include "platform/Clock.h"
#include "platform/DataDir.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"
#include "platform/ui/Layout.h"
#include "shell/game/GameMainLinks.h"
#include "shell/game/GameModeStates.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "support/GameSceneDriver.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "player/StageAbsentManager.h"
#include "player/PlayerDataSet.h"
#include "core/time/TimeControl.h"
#include "GamePaths.h"

namespace game {
namespace {

using testing_support::GameSceneDriver;
using Mode = GameMain::GAME_MODE;
using Calls = std::vector<std::string>;

// Registered screens are created without arguments, so they reach the running test's journal
// through this shared pointer. It is returned by reference so that a test can point it at its own
// journal; while it is null the screens record nothing.
Calls*& recordingJournal() {
    static Calls* journal = nullptr;
    return journal;
}

// Stand-ins of the tutorial and cut-scene screens: each notes what it was opened with.
struct RecordingTutorial : UI {
    void build(const UIParam& param) override {
        // The type is noted as its enum number, so a case expects text such as "tutorial 13". A
        // missing parameter falls back to NONE.
        auto type = paramOr<TutorialType>(param, "tutorial_type", TutorialType::NONE);
        if (recordingJournal()) recordingJournal()->push_back("tutorial " + std::to_string(static_cast<int>(type)));
    }
};
struct RecordingCutscene : UI {
    void build(const UIParam& param) override {
        auto type = paramOr<CutsceneType>(param, "cutscene_type", CutsceneType::None);
        // The default for is_replay is true, so an opening that leaves the parameter out is not
        // taken for the intro; it must pass false explicitly.
        if (recordingJournal() && type == CutsceneType::Intro && !paramOr<bool>(param, "is_replay", true))
            recordingJournal()->push_back("intro");
    }
};
// Seconds of game time per frame, so four frames make one second. The frame counts in the midnight
// tests rest on this.
constexpr double kGameModeStep = 0.25;
constexpr double kMidnightUnix = GameSceneDriver::kNoonUnix + 12 * 3600;  // 2027-03-15 00:00 local

// Records what the state machine asks of the content battles.
struct RecordingContentBattle : ContentBattleMain {
    // Must be set before the first mode change, since load() and unload() use it without a null
    // check.
    Calls* journal = nullptr;
    void load(ContentBattleType type) override { journal->push_back("load " + name(type)); }
    void unload(ContentBattleType type) override { journal->push_back("unload " + name(type)); }
    static std::string name(ContentBattleType type) {
        // Any type other than CREED is written as FORCE_FIGHT, the one other type these tests
        // enter.
        return type == ContentBattleType::CREED ? "CREED" : "FORCE_FIGHT";
    }
};

// A screen that does nothing, for the hub screens and popups the attendance waits on.
struct BlankScreen : UI {};

// Stands for the attendance popup: notes each opening, "daily new" for a new one.
struct DailyRecorder : UI {
    // Static because the registry builds the screen and the test never holds the object; a null
    // pointer turns recording off.
    static inline Calls* journal = nullptr;
    void build(const UIParam& param) override {
        if (journal) journal->push_back(paramOr<bool>(param, "new_open", false) ? "daily new" : "daily");
    }
};

// Base fixture. A test either calls boot() directly, or calls prepare(), sets hooks and data, and
// then boots, because the stage's entry checks already run during boot. Tests that loop over
// several cases call freshStart() before each one.
class GameModeTest : public testing::Test {
  protected:
    void SetUp() override { platform::FrameLoop::setFixedStep(kGameModeStep); }

    // The driver is made first, so that a test can set hooks before the scene boots.
    GameSceneDriver& prepare(int stage = 5) {
        // The new driver is constructed before the assignment destroys an old one, so freshStart()
        // empties scene first to keep two from existing at once.
        scene = std::make_unique<GameSceneDriver>(stage);
        return *scene;
    }
    GameMain& boot(int stage = 5) {
        // The stage argument counts only when no driver exists yet: after prepare(8), a plain
        // boot() still starts at stage 8.
        if (!scene) prepare(stage);
        EXPECT_TRUE(scene->boot());
        return scene->main();
    }
    GameMainStageState& stageState() {
        // Index 1 is the STAGE state, in the order that the creation test checks. The reference
        // stays valid as long as the state list owns the object.
        return *std::dynamic_pointer_cast<GameMainStageState>(scene->main().fsmSystem.stateList.at(1));
    }
    Calls stageStarts() const {
        Calls out;
        // rfind with position 0 matches only at the start of the text, so this keeps the calls
        // beginning with "stage " in their order and drops the other unit calls.
        for (auto& c : scene->units().calls)
            if (c.rfind("stage ", 0) == 0) out.push_back(c);
        return out;
    }
    // Entry checks that write into journal: the tutorial and cut-scene screens are stand-ins that note
    // what they were opened with; tutorials in `seen` count as seen.
    void recordEntryChecks(int cutscene, std::vector<TutorialType> seen, bool dailyReward) {
        DirectionDataSet::playerCutscene = std::make_shared<PlayerCutScene>();
        // Progress 0 makes the stage entry play the intro; the cases past the intro use 1.
        DirectionDataSet::playerCutscene->cut_scene_progress = cutscene;
        for (TutorialType t : seen) DirectionDataSet::addPlayerTutorial(t, true);
        recordingJournal() = &journal;
        platform::AssetCatalog::setRoot(std::string(GAME_TEST_DATA_DIR) + "/fixtures");
        entryCanvas = platform::ui::Layout::instantiate("ui/test/ui_canvas");
        UIManager::init(&entryUiHost, entryCanvas.get());
        // The substitutes and their empty layouts must be in place before boot(), which is when
        // the entry checks open these screens.
        UIRegistry::substitute<RecordingTutorial>("TutorialUI");
        UIRegistry::substitute<RecordingCutscene>("CutsceneUI");
        for (UI::Type t : {UI::Type::tutorial, UI::Type::cutscene})
            UIManager::addPrefab(t, platform::ui::Layout::fromJson(R"({"children": []})",
                                                                   "ui/blank/" + std::string(uiTypeName(t))));
        EtcDataSet::isDailyRewardAvailable = dailyReward;
        linkAttendServer();
        // The hook is global and captures this fixture, so TearDown() has to put the former one
        // back.
        AdsPlugIn::reqBannerListPage = [this] { journal.push_back("banner"); };
    }
    // The attendance request on the local server, held unanswered: the base fixture shows no screens.
    void linkAttendServer() {
        // Needs the driver's routine host, so prepare() or boot() must have run before.
        Comm::init(&scene->host);
        Comm::setSite(Comm::Type::main, attendServer.baseUrl());
        attendServer.setSilent("etc/AttendPage");
    }
    // "attendPage" once the attendance request has arrived.
    void noteAttendRequest() {
        // A request that never arrives is no failure here: the journal just stays as it is. That
        // lets the cases that expect "banner" or nothing also prove that no attendance request
        // went out.
        if (testing_support::runUntil([this] { return !attendServer.receivedFor("etc/AttendPage").empty(); },
                                      1.0, 2.0))
            journal.push_back("attendPage");
    }
    void TearDown() override { AdsPlugIn::reqBannerListPage = bannerLink; }
    void freshStart() {
        // The scene goes before the process state it runs on is reset. The frame step is then set
        // again, so that each case runs with the same timing as the first.
        scene.reset();
        testing_support::restartProcess();
        platform::FrameLoop::setFixedStep(kGameModeStep);
        journal.clear();
    }

    std::unique_ptr<GameSceneDriver> scene;
    Calls journal;
    testing_support::TestServer attendServer;
    // Copied while the fixture is constructed, before a test body can replace the hook, so it
    // holds the link to restore.
    std::function<void()> bannerLink = AdsPlugIn::reqBannerListPage;
    platform::RoutineHost entryUiHost;
    std::shared_ptr<platform::GameObject> entryCanvas;
};

// ---- creation and preload

TEST_F(GameModeTest, CreationRegistersFourStatesEntersInitDirectlyAndPreloadSwitchesToStage) {
    prepare();
    GameMain::currentState = Mode::PVP;  // creation must not write it
    // Registers and loads the scene by hand instead of calling boot(), so that the test can stop
    // after one frame, between creation and preload.
    GameMain::registerScene();
    platform::Scenes::loadAdditive("Game");
    platform::FrameLoop::runFrames(1);

    GameMain& gm = scene->main();
    std::vector<Mode> keys;
    for (auto& s : gm.fsmSystem.stateList) keys.push_back(s->state);
    EXPECT_EQ(keys, (std::vector<Mode>{Mode::INIT, Mode::STAGE, Mode::CREED, Mode::FORCE_FIGHT}));
    EXPECT_EQ(gm.fsmSystem.getCurrentStateEnum(), Mode::INIT);
    EXPECT_EQ(GameMain::currentState, Mode::PVP);
    EXPECT_FALSE(gm.is_init);
    EXPECT_EQ(gm.game_mode, Mode::INIT);
    EXPECT_EQ(scene->covers, (Calls{"add STAGE", "out COMMON 0.5", "in STAGE 0"}));

    // The second frame runs the preload, and within that same frame the machine moves on to STAGE
    // and starts the stage.
    platform::FrameLoop::runFrames(1);
    EXPECT_TRUE(gm.is_init);
    EXPECT_EQ(gm.fsmSystem.getCurrentStateEnum(), Mode::STAGE);
    EXPECT_EQ(GameMain::currentState, Mode::STAGE);
    EXPECT_EQ(gm.game_mode, Mode::STAGE);
    EXPECT_EQ(stageStarts(), (Calls{"stage 5"}));
    EXPECT_EQ(scene->covers.back(), "out STAGE 0.25");
}

TEST_F(GameModeTest, PreloadReadsTheEffectsAndLowPowerSettings) {
    struct Case {
        const char* effect;
        const char* mode;
        bool effectOn;
        int frameRate;
    };
    // A null entry leaves the setting unset, which must give effects on and 60 frames a second.
    // "False" with "True" turns effects off and halves the rate to 30; the last case spells the
    // values in lower case.
    for (const Case& c : {Case{nullptr, nullptr, true, 60}, Case{"False", "True", false, 30},
                          Case{"true", "false", true, 60}}) {
        freshStart();
        // Written after the restart and before boot(), because the preload reads the settings once
        // the scene comes up.
        if (c.effect) platform::Prefs::SetString("EFFECT", c.effect);
        if (c.mode) platform::Prefs::SetString("MODE", c.mode);
        GameMain& gm = boot();
        EXPECT_EQ(gm.is_effect_on, c.effectOn) << (c.effect ? c.effect : "none");
        EXPECT_EQ(GameMain::targetFrameRate, c.frameRate);
    }
}

// ---- the stage loop's entry checks

TEST_F(GameModeTest, StageEntryRunsTheIntroOrTheFirstUnseenTutorialOrTheAttendanceCheck) {
    using T = TutorialType;
    const std::vector<T> allSeen = {T::WORLD_MAP, T::MINE,          T::LAB,
                                    T::GUARDIAN,  T::GUARDIAN_INFO, T::RECRUITMENT};
    struct Case {
        const char* name;
        int cutscene;
        std::vector<T> seen;
        bool dailyReward;
        Calls expected;
    };
    // Each case yields at most one entry, which fixes the order of the checks. A new player has
    // unseen tutorials and a waiting reward too, yet only "intro" appears. In the lab case the
    // waiting tutorial also holds back the attendance check, so the journal stays empty.
    const std::vector<Case> cases = {
        {"new player", 0, {}, true, {"intro"}},
        {"first tutorial", 1, {}, true, {"tutorial 1"}},
        // The lab tutorial waits for the headquarters screen, which does not show here.
        {"lab after map and mine", 1, {T::WORLD_MAP, T::MINE}, true, {}},
        {"guardian info before recruitment",
         1,
         {T::WORLD_MAP, T::MINE, T::LAB, T::GUARDIAN},
         true,
         {"tutorial 13"}},
        {"all seen, reward waiting", 1, allSeen, true, {"attendPage"}},
        {"all seen, reward taken", 1, allSeen, false, {"banner"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshStart();
        prepare();
        // Has to come after prepare(), whose host it uses, and before boot(), which runs the
        // checks. Requests received so far are then cleared, so one from an earlier case cannot
        // count for this one.
        recordEntryChecks(c.cutscene, c.seen, c.dailyReward);
        attendServer.clearReceived();
        boot();
        noteAttendRequest();
        EXPECT_EQ(journal, c.expected);
        // The stage starts exactly once whatever the entry check opened.
        EXPECT_EQ(stageStarts(), (Calls{"stage 5"}));
    }
}

TEST_F(GameModeTest, OfflineProgressThatStartedTheStageIsNotStartedAgain) {
    for (bool away : {true, false}) {
        SCOPED_TRACE(away);
        freshStart();
        prepare(8);
        // Level 10: speed 1.18 stages a minute; an hour away earns 70 stages.
        PlayerDataSet::player->level = 10;
        // An hour is 3600 seconds: 60 minutes at 1.18 stages make 70.8, of which 70 whole stages
        // count, so stage 8 becomes 78. The value -1 means that no absence is recorded.
        StageAbsentManager::set_absent_timer(away ? TimeControl::getServerConvertedTime2() - 3600 : -1);
        boot();
        // The list must hold a single entry: a second start at stage 8 or 78 would make it longer
        // and fail the comparison.
        EXPECT_EQ(stageStarts(), (Calls{away ? "stage 78" : "stage 8"}));
        EXPECT_EQ(StageAbsentManager::absent_timer(), -1);
    }
}

// ---- treasure island and guild war

TEST_F(GameModeTest, TreasureIslandTakesTheBattlefieldAndGivesItBack) {
    GameMain& gm = boot();
    RecordingContentBattle content;
    // Set before the content battle is installed, as the first mode change already writes to it.
    content.journal = &journal;
    ContentBattleMain::instance = &content;
    // A live effect in the scene, switched on so that its hiding by the mode change can be seen.
    auto* fx = gm.spawnInstantObject("fx");
    fx->setActive(true);
    // Drops what boot recorded, so the covers and the "stage 5" start checked below can come only
    // from the mode changes.
    scene->covers.clear();
    scene->units().calls.clear();
    platform::LogCapture log;

    gm.changeState(Mode::CREED);

    EXPECT_EQ(GameMain::currentState, Mode::CREED);
    EXPECT_EQ(journal, (Calls{"load CREED"}));
    EXPECT_TRUE(gm.isContentBattleMode());
    EXPECT_FALSE(gm.bg_transform->activeSelf());
    EXPECT_FALSE(gm.unit_transform->activeSelf());
    EXPECT_FALSE(gm.ui_transform->activeSelf());
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(scene->covers, (Calls{"in STAGE 0", "out STAGE 0.25"}));  // STAGE's end, then CREED's begin
    EXPECT_TRUE(log.contains("LogEvent\tpirate_enter"));
    EXPECT_EQ(gm.game_mode, Mode::STAGE);  // the mode machine does not touch the battlefield mode

    scene->covers.clear();
    gm.changeState(Mode::STAGE);

    EXPECT_EQ(journal, (Calls{"load CREED", "unload CREED"}));
    EXPECT_TRUE(gm.bg_transform->activeSelf());
    EXPECT_TRUE(gm.unit_transform->activeSelf());
    EXPECT_EQ(scene->covers, (Calls{"in STAGE 0", "out STAGE 0.25"}));  // CREED's end, the stage's start
    EXPECT_EQ(stageStarts(), (Calls{"stage 5"}));
    EXPECT_FALSE(gm.isContentBattleMode());
}

TEST_F(GameModeTest, GuildWarShowsItsBackgroundAndRestoresTheStories) {
    // Starting at stage 6 gives the background a key of its own, "stage_6", to be recognised after
    // the return.
    GameMain& gm = boot(6);
    RecordingContentBattle content;
    content.journal = &journal;
    ContentBattleMain::instance = &content;
    platform::LogCapture log;

    gm.changeState(Mode::FORCE_FIGHT);
    EXPECT_EQ(journal, (Calls{"load FORCE_FIGHT"}));
    // Unlike the treasure island, the guild war keeps the background object active and swaps its
    // model; the units are hidden in both.
    EXPECT_TRUE(gm.bg_transform->activeSelf());
    EXPECT_FALSE(gm.unit_transform->activeSelf());
    EXPECT_EQ(gm.mapManager->bgModel->bg_key, "forcefight");
    EXPECT_FALSE(log.contains("LogEvent\tpirate_enter"));

    gm.changeState(Mode::STAGE);
    // Stops the test here if the unload is missing, since reading journal[1] would then run past
    // the end.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[1], "unload FORCE_FIGHT");
    EXPECT_TRUE(gm.unit_transform->activeSelf());
    EXPECT_EQ(gm.mapManager->bgModel->bg_key, "stage_6");
}

TEST_F(GameModeTest, ChangeToTheCurrentStateAndSideBattlesLeaveTheStateAlone) {
    GameMain& gm = boot();
    scene->units().calls.clear();
    // Asking for the state already entered must not end and begin it again; a restart would show
    // up as new unit calls.
    gm.changeState(Mode::STAGE);
    EXPECT_TRUE(scene->units().calls.empty());

    // Dungeon and PvP battles run inside the stage loop, so neither the machine's state nor the
    // static currentState may move.
    gm.startDungeon("DragonGuest", 1);
    gm.startPvp();
    EXPECT_EQ(gm.fsmSystem.getCurrentStateEnum(), Mode::STAGE);
    EXPECT_EQ(GameMain::currentState, Mode::STAGE);
}

// ---- midnight attendance

TEST_F(GameModeTest, NextDayTimerIsArmedForLocalMidnightAndStopsOutsideTheStageLoop) {
    boot();
    GameMainStageState& stage = stageState();
    EXPECT_TRUE(stage.nextDayTimer.is_tick);
    EXPECT_EQ(stage.nextDayTimer.end_time, static_cast<int64_t>(kMidnightUnix));

    // Linked before leaving the stage, so that an attendance request sent by mistake would reach
    // the server and be seen.
    linkAttendServer();
    scene->main().changeState(Mode::CREED);
    EXPECT_FALSE(stage.nextDayTimer.is_tick);
    platform::Clock::setFixed(kMidnightUnix + 5);
    // Twelve frames are three seconds, enough for several one-second ticks if the timer were still
    // running past its end.
    platform::FrameLoop::runFrames(12);
    EXPECT_TRUE(attendServer.receivedFor("etc/AttendPage").empty());

    scene->main().changeState(Mode::STAGE);
    EXPECT_TRUE(stage.nextDayTimer.is_tick);
    // Coming back arms the timer anew from the current time. The clock stands five seconds past
    // midnight, so the next end is a full day, 86400 seconds, after the first.
    EXPECT_EQ(stage.nextDayTimer.end_time, static_cast<int64_t>(kMidnightUnix + 86400));
}

// The attendance page over the local game server, with the screen manager on a test canvas.
class MidnightAttendTest : public GameModeTest {
  protected:
    void SetUp() override {
        GameModeTest::SetUp();
        platform::AssetCatalog::setRoot(std::string(GAME_TEST_DATA_DIR) + "/fixtures");
        canvas = platform::ui::Layout::instantiate("ui/test/ui_canvas");
        // A fatal failure here ends SetUp(), and gtest then skips the test body, so no test runs
        // without a canvas.
        ASSERT_TRUE(canvas);
        UIManager::init(&uiHost, canvas.get());
        for (UI::Type t : {UI::Type::worldmap, UI::Type::setting}) {
            UIRegistry::substitute<BlankScreen>(UIManager::data(t)->script);
            UIManager::addPrefab(t, platform::ui::Layout::fromJson(R"({"children": []})",
                                                                   "ui/blank/" + std::string(uiTypeName(t))));
        }
        // The driver must exist before Comm is given its host, but the scene is not booted yet;
        // each test does that itself.
        prepare();
        Comm::init(&scene->host);
        Comm::setSite(Comm::Type::main, server.baseUrl());
        CommUi::alert = [this](const std::string& text, bool) { alerts.push_back(text); };

        DailyRecorder::journal = &journal;
        UIRegistry::substitute<DailyRecorder>(UIManager::data(UI::Type::daily_bonus)->script);
        UIManager::addPrefab(UI::Type::daily_bonus,
                             platform::ui::Layout::fromJson(R"({"children": []})", "ui/blank/daily_bonus"));
    }

    // Day 1 is never marked to be shown, so todayShown alone decides whether the reply holds a day
    // to open the popup for.
    void replyDays(bool todayShown) {
        server.setReply(
            "etc/AttendPage",
            {{"attend_page_response",
              {{"attend_target_time", 0},
               {"attend_list", {{{"day", 1}, {"show", false}}, {{"day", 2}, {"show", todayShown}}}},
               {"extra_attend_page_list", nlohmann::json::array()},
               {"is_first_time", true}}}});
    }

    // Passes local midnight and steps frames until the attendance request has been answered.
    bool passMidnight() {
        platform::Clock::setFixed(kMidnightUnix + 0.5);
        // The limit is in real time because the HTTP answer arrives in real time, while the game
        // clock is fixed and frames are stepped by hand.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Eight frames are two seconds of game time, so at least one tick falls after the end.
        platform::FrameLoop::runFrames(8);           // the one-second tick notices the end
        while (scene->host.runningRoutines() > 1) {  // the tick routine stays
            if (std::chrono::steady_clock::now() > end) return false;
            platform::FrameLoop::step(kGameModeStep);
            // Gives the server thread time to answer between frames.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Tells that the request arrived, not that it succeeded, so the test with the failing
        // server expects true as well.
        return !server.receivedFor("etc/AttendPage").empty();
    }

    testing_support::TestServer server;
    platform::RoutineHost uiHost;
    std::shared_ptr<platform::GameObject> canvas;
    Calls alerts;
};

TEST_F(MidnightAttendTest, NewDayFoundAtMidnightOpensThePopupOnceAHubScreenShowsWithoutPopups) {
    GameMain& gm = boot();
    GameMainStageState& stage = stageState();
    // The reply must be set before midnight is passed, as the request goes out on the tick that
    // notices the new day.
    replyDays(true);
    UIManager::load(UI::Type::setting);  // a popup is open; the below screen is still the main screen

    ASSERT_TRUE(passMidnight());
    EXPECT_TRUE(stage.isNextDay);
    EXPECT_TRUE(stage.nextDayTimer.is_tick);
    EXPECT_EQ(stage.nextDayTimer.end_time, static_cast<int64_t>(kMidnightUnix + 86400));
    // One second of frames in which the pending day could open the popup, but no hub screen shows
    // yet.
    platform::FrameLoop::runFrames(4);
    EXPECT_TRUE(journal.empty());

    UIManager::load(UI::Type::worldmap);
    platform::FrameLoop::runFrames(4);
    EXPECT_TRUE(journal.empty());  // the popup is still open

    UIManager::unload(UI::Type::setting);
    platform::FrameLoop::runFrames(4);
    // With the hub screen showing and the popup closed, both conditions hold. A single entry over
    // four frames shows that the pending flag is cleared on opening and the popup does not open
    // again.
    EXPECT_EQ(journal, (Calls{"daily new"}));
    EXPECT_FALSE(stage.isNextDay);
    EXPECT_EQ(gm.fsmSystem.getCurrentStateEnum(), Mode::STAGE);
}

TEST_F(MidnightAttendTest, NoDayToShowAtMidnightOpensNothing) {
    boot();
    replyDays(false);
    // The hub screen is open and no popup covers it, so the reply without a day to show is what
    // keeps the popup from opening.
    UIManager::load(UI::Type::worldmap);
    ASSERT_TRUE(passMidnight());
    platform::FrameLoop::runFrames(4);
    EXPECT_FALSE(stageState().isNextDay);
    EXPECT_TRUE(journal.empty());
}

TEST_F(MidnightAttendTest, FailedRequestAtMidnightLeavesTheTimerUnarmed) {
    boot();
    server.setStatus("etc/AttendPage", 500, R"({"message": "down"})");
    UIManager::load(UI::Type::worldmap);
    // Still true, since a request answered with status 500 was received all the same.
    ASSERT_TRUE(passMidnight());
    platform::FrameLoop::runFrames(4);
    EXPECT_FALSE(stageState().isNextDay);
    // A good answer arms the timer for the following midnight; after a failed one it stays stopped
    // and no new day is pending.
    EXPECT_FALSE(stageState().nextDayTimer.is_tick);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace game

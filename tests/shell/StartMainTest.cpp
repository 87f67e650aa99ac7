// The start-up sequence and the first scene's per-frame and focus handling.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <variant>

#include "core/config/Setting.h"
#include "core/config/SettingInfo.h"
#include "core/foundation/Log.h"
#include "core/foundation/Lock.h"
#include "core/foundation/Scene.h"
#include "core/foundation/SimpleRoutine.h"
#include "core/net/Comm.h"
#include "platform/AssetCatalog.h"
#include "platform/Device.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "platform/SaveFile.h"
#include "platform/ui/Layout.h"
#include "shell/data/DataManager.h"
#include "shell/locale/Locale.h"
#include "shell/start/StartMain.h"
#include "shell/ui/UIManager.h"
#include "GamePaths.h"

using namespace game;

namespace {

// Steps the "Start" scene frame by frame and checks what it leaves in the captured log, the
// preferences, the locks and the save file. The fixture writes a temporary asset folder with one
// text file, then loads the scene; the tests run the frames, the first of which starts the
// services while the second loads the base texts and requests the title. A derived fixture adds a
// canvas for the screen manager and switches to one-second frames, so frame counts can be read as
// idle seconds. Much of the checked state is static, so tests set the preferences and scene
// entries they depend on.
struct StartFixture : testing::Test {
    // The process id keeps test processes that run at the same time out of each other's folder.
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("start-test-" + std::to_string(::getpid()));
    void SetUp() override {
        std::filesystem::create_directories(root / "locale");
        std::ofstream(root / "locale" / "English.txt") << "HELLO||Hello\n";
        platform::AssetCatalog::setRoot(root.string());
        StartMain::registerScene();
        platform::Scenes::loadSingle("Start");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Returns the start-up steps in log order with their prefix removed: "[Start]" and the tab are
    // eight characters, so "[Start]\tSetting.init" becomes "Setting.init".
    std::vector<std::string> startSteps(const platform::LogCapture& log) {
        std::vector<std::string> out;
        // rfind with start position 0 can match only at the beginning, so a line with the prefix
        // further in is left out.
        for (auto& l : log.lines())
            if (l.rfind("[Start]\t", 0) == 0) out.push_back(l.substr(8));
        return out;
    }
};

}  // namespace

TEST_F(StartFixture, ServicesStartInOrderThenTheTitleOpens) {
    platform::LogCapture log;
    platform::FrameLoop::runFrames(1);  // start() runs on the first frame
    EXPECT_TRUE(platform::Device::neverSleep());
    EXPECT_EQ(Setting::version, "3.1.30");
    // The whole list is compared, so a service that is added, dropped or moved fails here.
    EXPECT_EQ(startSteps(log),
              (std::vector<std::string>{"screen never sleeps", "Setting.init", "PluginControl.init",
                                        "GameView.initViewZorv", "AdsPlugIn.init", "AssetControl.init", "Scene.init", "Comm.init",
                                        "TickGenerator.init", "SimpleRoutine.init", "Locale.initFont",
                                        "SoundControl.init", "Reward.initType", "ExternalLogin.init", "DataManager log hook"}));
    // Absent after frame one and present after frame two: together the two checks pin the text
    // loading to the second frame.
    EXPECT_FALSE(log.contains("base_locale_"));
    EXPECT_EQ(Locale::avilableFontDict.size(), 6u);

    platform::FrameLoop::runFrames(1);  // step 2: base texts, in the next frame
    EXPECT_TRUE(log.contains("title\tbase_locale_\tstart"));
    EXPECT_EQ(Locale::get("HELLO"), "Hello");
    EXPECT_FALSE(Lock::onLock("title"));
    EXPECT_EQ(startSteps(log).back(), "Scene.load title");
    EXPECT_EQ(Scene::levelDict.at(1).filename, "Title");
    EXPECT_FALSE(Scene::isExistGameScene());
}

TEST_F(StartFixture, MissingBaseTextsStillOpenTheTitle) {
    // SetUp has loaded the scene but no frame has run yet, so the file is gone before the second
    // frame looks for it.
    std::filesystem::remove(root / "locale" / "English.txt");
    platform::FrameLoop::runFrames(2);
    EXPECT_FALSE(Lock::onLock("title"));
    EXPECT_EQ(Scene::levelDict.at(1).filename, "Title");
}

TEST_F(StartFixture, FocusGainWithoutPlayerChangesNothing) {
    platform::FrameLoop::runFrames(2);
    platform::LogCapture log;
    platform::FrameLoop::setFocus(false);
    EXPECT_TRUE(StartMain::isSuspend);
    EXPECT_TRUE(log.contains("focus\tFalse"));
    // Drops the line written by the focus loss; otherwise the last check would find that one.
    log.clear();
    platform::FrameLoop::setFocus(true);
    EXPECT_TRUE(StartMain::isSuspend);
    EXPECT_FALSE(log.contains("focus"));
}

namespace {

// The first scene with the screen manager on a canvas, start-up done and the title requested.
struct StartUiFixture : StartFixture {
    // UIManager::init receives raw pointers to the host and the canvas, so the fixture owns both
    // for the length of the test.
    platform::RoutineHost uiHost;
    std::shared_ptr<platform::GameObject> canvas;

    void SetUp() override {
        StartFixture::SetUp();
        std::ifstream in(std::string(GAME_TEST_DATA_DIR) + "/fixtures/ui/test/ui_canvas.json");
        std::stringstream text;
        text << in.rdbuf();
        auto layout = platform::ui::Layout::fromJson(text.str(), "ui/test/ui_canvas");
        ASSERT_TRUE(layout);
        canvas = layout->instantiate();
        UIManager::init(&uiHost, canvas.get());
        // These two frames finish start-up at the normal step. The one-second step is set after
        // them, so that runFrames(89) then means 89 seconds.
        platform::FrameLoop::runFrames(2);
        platform::FrameLoop::setFixedStep(1.0);
    }
    // Overwrites entry 1, where start-up put the title, without loading a scene. That is enough
    // for the idle count to lead to the screen saver.
    static void enterGame() { Scene::levelDict[1] = Scene::SceneInfo{"Game", 1}; }
};

}  // namespace

TEST_F(StartUiFixture, BackKeyReachesTheScreensOnTheTitleAndTheSaverStaysOff) {
    ASSERT_FALSE(Scene::isExistGameScene());
    // The settings popup on its real layout: this fixture's asset folder holds only texts.
    std::ifstream in(std::string(GAME_ASSETS_DIR) + "/ui/Setting/SettingPopup.json");
    std::stringstream text;
    text << in.rdbuf();
    UIManager::addPrefab(UI::Type::setting, platform::ui::Layout::fromJson(text.str(), "ui/Setting/SettingPopup"));
    UIManager::load(UI::Type::setting);
    ASSERT_NE(UIManager::openedOn(UIManager::UILayer::popup), nullptr);
    platform::Input::pressBackKey();
    platform::FrameLoop::runFrames(1);
    EXPECT_EQ(UIManager::openedOn(UIManager::UILayer::popup), nullptr);
    // Closing a popup keeps its object and makes it inactive.
    EXPECT_FALSE(UIManager::data(UI::Type::setting)->obj->activeSelf());

    platform::Prefs::SetString("SCREEN_SAVER", "True");
    // 200 seconds is well past the limit of ninety with the setting on, so it is the title that
    // keeps the saver off.
    platform::FrameLoop::runFrames(200);
    EXPECT_FALSE(UIManager::isViewScreenSaver());
}

TEST_F(StartUiFixture, SaverStartsAfterNinetyIdleSecondsOnlyWhenTheSettingIsOn) {
    enterGame();
    struct Case {
        std::optional<std::string> stored;
        bool starts;
    };
    // The cases share one fixture and run one after another. Of these values "True" and "true"
    // turn the saver on; an absent key, an empty text and "yes" count as off.
    for (const Case& c : {Case{std::nullopt, false}, Case{"False", false}, Case{"", false}, Case{"yes", false},
                          Case{"True", true}, Case{"true", true}}) {
        if (c.stored)
            platform::Prefs::SetString("SCREEN_SAVER", *c.stored);
        else
            platform::Prefs::DeleteKey("SCREEN_SAVER");
        // The touch clears the idle time that the previous case built up, so each case waits its
        // own 300 seconds.
        platform::Input::touch();
        platform::FrameLoop::runFrames(1);  // the count starts again
        platform::FrameLoop::runFrames(300);
        EXPECT_EQ(UIManager::isViewScreenSaver(), c.starts) << c.stored.value_or("(absent)");
    }
}

TEST_F(StartUiFixture, ExactlyNinetyIdleSecondsStartTheSaverAndATouchEndsItAndRestartsTheCount) {
    platform::Prefs::SetString("SCREEN_SAVER", "True");
    enterGame();
    // Tests the limit from both sides: nothing after 89 seconds, the saver on the 90th.
    platform::FrameLoop::runFrames(89);
    EXPECT_FALSE(UIManager::isViewScreenSaver());
    platform::FrameLoop::runFrames(1);
    EXPECT_TRUE(UIManager::isViewScreenSaver());
    platform::FrameLoop::runFrames(30);
    EXPECT_TRUE(UIManager::isViewScreenSaver());  // stays until a touch

    platform::Input::touch();
    platform::FrameLoop::runFrames(1);
    EXPECT_FALSE(UIManager::isViewScreenSaver());
    // The frame that handled the touch does not count: 89 more are too few and the 90th starts the
    // saver again.
    platform::FrameLoop::runFrames(89);
    EXPECT_FALSE(UIManager::isViewScreenSaver());
    platform::FrameLoop::runFrames(1);
    EXPECT_TRUE(UIManager::isViewScreenSaver());
}

TEST_F(StartFixture, AppOpenIsReportedOnTheFirstStartOnly) {
    platform::FrameLoop::runFrames(2);
    EXPECT_TRUE(platform::Prefs::HasKey("tracking_app_open"));
    // A second start of the process on the same installation reports nothing more.
    platform::LogCapture log;
    platform::Scenes::loadSingle("Start");
    platform::FrameLoop::runFrames(2);
    // Proves that the second start really ran, which gives the missing "app_open" line below its
    // meaning.
    EXPECT_TRUE(log.contains("[Start]\tPluginControl.init"));
    EXPECT_FALSE(log.contains("app_open"));
}

TEST_F(StartFixture, AnErrorOfTheGameLogWritesTheSaveFile) {
    platform::FrameLoop::runFrames(1);  // the log hook is on from the first frame
    const std::string key = "start_test_error_save";
    DataManager::SetInt(key, 31);
    // Lets any save already under way finish, so that the file read below reflects the warning and
    // not earlier work.
    DataManager::waitForSave();
    Log::w("a warning does not save");
    DataManager::waitForSave();
    // Reads the file itself, since a value held in memory would prove nothing about saving. A
    // missing file, a failed open, an absent key and a value of another type all give nullopt.
    const auto onDisk = [&]() -> std::optional<int32_t> {
        platform::SaveFile file;
        const auto path = DataManager::file_setting().path();
        if (!std::filesystem::exists(path) || !file.open(path, SettingInfo::savePassword)) return std::nullopt;
        const platform::SaveValue* v = file.find(key);
        if (!v || !std::holds_alternative<int32_t>(*v)) return std::nullopt;
        return std::get<int32_t>(*v);
    };
    // SetInt and the warning have left the value 31 out of the file; the error below is what
    // brings it there.
    EXPECT_EQ(onDisk(), std::nullopt);
    Log::e("an error saves");
    DataManager::waitForSave();
    EXPECT_EQ(onDisk(), 31);
    DataManager::Delete(key);
}

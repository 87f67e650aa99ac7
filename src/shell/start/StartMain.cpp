// Start-up sequence, back key, screen saver and focus handling.
#include "shell/start/StartMain.h"

#include <cctype>

#include "core/config/Setting.h"
#include "core/foundation/Lock.h"
#include "core/foundation/Log.h"
#include "core/foundation/Scene.h"
#include "core/foundation/SimpleRoutine.h"
#include "core/login/ExternalLogin.h"
#include "core/login/GameLogin.h"
#include "core/net/Comm.h"
#include "core/platform/AdsPlugIn.h"
#include "core/platform/FallbackAdNetwork.h"
#include "core/platform/PluginControl.h"
#include "core/platform/StandbyAdNetwork.h"
#include "core/time/TickGenerator.h"
#include "core/time/TickTimeControl.h"
#include "platform/Device.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"
#include "shell/assets/AssetControl.h"
#include "shell/assets/SoundControl.h"
#include "shell/data/DataManager.h"
#include "shell/data/ModelControl.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/start/GameView.h"
#include "shell/start/SceneSteps.h"
#include "shell/title/TitleMain.h"
#include "shell/ui/UIMain.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

// Drives the client from its first frame to the title scene, then stays on as the per-frame and
// focus handler. start publishes this object as the host and launches run, a coroutine that
// initialises the services, waits a frame, loads the base texts under the "title" lock and opens
// the title. update handles the back key and the idle timer, while onApplicationFocus maintains
// the shared isSuspend flag. onDestroy withdraws the host pointer and the log listener.
StartMain* gHost = nullptr;
const bool kStartMainReset = platform::onReset([] {
    gHost = nullptr;
    StartMain::isSuspend = false;
});

const char* kFonts[] = {"KoreanRounded_ttf", "NotoSansJP-Bold", "NotoSansSC-Bold",
                        "NotoSansTC-Bold",   "NotoSans-Bold",   "NotoSansThai-Black"};

void step(const char* name) { Log::i("[Start]", name); }

// A stored boolean: "True" in any letter case, blanks around it ignored.
bool parsesTrue(std::string text) {
    // For " TRUE\n" the blanks are trimmed and the rest lowered to "true". Text that is empty or
    // all blanks is false, and that early return also guarantees that the search for the last
    // character succeeds.
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return false;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    // The cast to unsigned char matters: std::tower functions such as std::tolower are undefined
    // for negative values, which a plain char can hold for non-ASCII bytes.
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text == "true";
}

// The current player exists once the login reply has filled the player data.
bool currentPlayerExists() { return !Setting::player_dic.empty() && Setting::player_id != 0; }

}  // namespace

StartMain* StartMain::host() { return gHost; }

void StartMain::registerScene() {
    platform::Scenes::registerScene("Start", [](platform::GameObject& root) {
        auto obj = root.addChild("StartMain");
        auto* sm = obj->addComponent<StartMain>();
        obj->addComponent<TickTimeControl>();
        // The fonts must be in the list before run reaches Locale::initFont, which is handed
        // fontList in the first frame of the start-up.
        for (auto* f : kFonts) sm->fontList.push_back(std::make_shared<platform::Font>(platform::Font{f}));
    });
}

void StartMain::registerScenes() {
    registerScene();
    TitleMain::registerScene();
    UIMain::registerScene();
    GameMain::registerScene();
}

void StartMain::start() {
    // Set before the routine is launched, so that code reached from run already finds a host.
    gHost = this;
    platform::RoutineHost::startRoutine(run());
}

void StartMain::onDestroy() {
    // The pointer is cleared only if it still refers to this object; a newer StartMain that has
    // taken over stays the host.
    if (gHost == this) gHost = nullptr;
    // Zero means that no listener was added. The id is cleared after removal so that a second call
    // removes nothing.
    if (logHook_ != 0) platform::removeLogListener(logHook_);
    logHook_ = 0;
}

platform::Routine StartMain::run() {
    // Step 1, all in the first frame.
    step("screen never sleeps");
    // From here to the first co_await there is no suspension point, so these calls run in sequence
    // without a frame in between. Each one is preceded by a log line, so the last line shows how
    // far a failed start got.
    platform::Device::setNeverSleep(true);
    step("Setting.init");
    Setting::init();
    // The save key takes tens of milliseconds to derive: it is done beside the start-up.
    DataManager::openInBackground();
    step("PluginControl.init");
    PluginControl::init(this);
    PluginControl::trackingOnce("app_open");
    step("GameView.initViewZorv");
    GameView::initViewZorv(true);
    step("AdsPlugIn.init");
    AdsPlugIn::init(this);
    StandbyAdNetwork::InitNetwork();
    FallbackAdNetwork::InitNetwork();
    step("AssetControl.init");
    AssetControl::init(this);
    step("Scene.init");
    Scene::init(this);
    step("Comm.init");
    Comm::init(this);
    step("TickGenerator.init");
    TickGenerator::init(*this);
    step("SimpleRoutine.init");
    SimpleRoutine::init(this);
    step("Locale.initFont");
    Locale::initFont(fontList);
    step("SoundControl.init");
    SoundControl::init(this);
    step("Reward.initType");
    SceneSteps::run("Reward.initType");
    step("ExternalLogin.init");
    ExternalLogin::init(this);
    ExternalLogin::RequestAdvertisingId();
    step("DataManager log hook");
    // The id guards against adding a second listener, which would report each log line twice.
    if (logHook_ == 0)
        logHook_ = platform::addLogListener([](platform::LogKind kind, const std::string& line) {
            DataManager::HandleUncaughtException(line, "", kind);
        });
    // Contents register their login steps and table loaders, their scene steps, what the player's rules
    // take of them and their stat sources and monster tables
    // and what the battle engine takes of them, from their own folders.
    GameLogin::checkSteps();
    // The registrations are checked before the steps below run, so a duplicate or unlisted step
    // name is in the log ahead of anything it may affect.
    ModelControl::checkLoaders();
    SceneSteps::check();
    SceneSteps::run("Player.checkRegistrations");
    SceneSteps::run("StatManager.checkSources");
    SceneSteps::run("GuardianPartyLists.check");
    SceneSteps::run("BattleRegistrations.check");
    co_await platform::nextFrame();

    // Step 2: the base texts of the current language.
    Log::i("title", "base_locale_", "start");
    // The lock has to be raised before the loading starts. Raised afterwards, it could miss a
    // release made during the call, and the wait below would never end.
    Lock::start("title");
    Locale::initBaseLocale(languageName(Locale::getCurLocaleLang()));
    // Polls the lock until it is lowered. run does not lower it itself, so the title scene opens
    // only once the text loading has let go of it.
    co_await platform::waitWhile([] { return Lock::onLock("title"); });

    // Step 3: the title scene.
    step("Scene.load title");
    Scene::load(Scene::Type::title);
}

void StartMain::update(double dt) {
    // Handled before the scene test, so the back key also works outside the game scene, while the
    // idle timer does not advance there.
    if (platform::Input::backKeyReleased()) UIManager::onPressBackButon();
    if (!Scene::isExistGameScene()) return;
    if (platform::Input::pointerDown()) {
        // Zeroing the counter before ending the saver keeps the test below from starting it again
        // in the same frame.
        touchValue = 0;
        if (UIManager::isViewScreenSaver()) UIManager::endSaver();
    } else {
        touchValue += dt;
    }
    // The preference is read on each pass, so a changed setting takes effect without a restart; a
    // missing one counts as off. With it on, the saver starts once the idle time adds up to 90
    // seconds, and the last test prevents a second start while it is showing.
    if (parsesTrue(platform::Prefs::GetString("SCREEN_SAVER", "False")) &&
        touchValue >= SCREEN_SAVER_SECONDS && !UIManager::isViewScreenSaver())
        UIManager::startSaver();
}

void StartMain::onApplicationFocus(bool focusStatus) {
    if (focusStatus) {
        // Before login there is no player whose state could be refreshed, so gaining focus ends
        // here.
        if (!currentPlayerExists()) return;
        // Cleared before the step runs, so the step already sees the game as active.
        isSuspend = false;
        SceneSteps::run("MainUI.buildGoldBox");
    } else {
        isSuspend = true;
    }
    Log::i("[Start]", "focus", focusStatus);
}

}  // namespace game

// The title sequence: scene registration, widget binding, the sixteen-step routine, the server check,
// the title's popups and toasts, and the retry of a step whose request failed.
#include "shell/title/TitleMain.h"

#include <cmath>
#include <string_view>

#include "core/config/Setting.h"
#include "core/foundation/Lock.h"
#include "core/foundation/Log.h"
#include "core/foundation/Scene.h"
#include "core/foundation/SimpleRoutine.h"
#include "core/foundation/Updater.h"
#include "core/login/AccountControl.h"
#include "core/login/ExternalLogin.h"
#include "core/login/GameLogin.h"
#include "core/net/Comm.h"
#include "core/net/VexaManager.h"
#include "core/platform/OpenUrlManager.h"
#include "core/platform/PluginControl.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "platform/AssetCatalog.h"
#include "platform/Device.h"
#include "platform/JsonScratch.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"
#include "platform/Skeleton.h"
#include "platform/ui/Find.h"
#include "platform/ui/Layout.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/data/ModelControl.h"
#include "shell/locale/Locale.h"
#include "shell/start/GameView.h"
#include "shell/start/SceneSteps.h"
#include "shell/title/PersonalDataPopupUI.h"
#include "shell/title/TitleAction.h"
#include "shell/title/TitleEditionMain.h"
#include "shell/title/TitleIosAttPopup.h"
#include "shell/title/TitleLoadingInfo.h"
#include "shell/title/TitleOKPopupUI.h"
#include "shell/title/TitleParams.h"
#include "shell/title/TitleSettingPopupUI.h"
#include "shell/title/TitleYesNoPopupUI.h"
#include "shell/ui/LoadingManager.h"
#include "shell/ui/ToastManager.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using platform::GameObject;
using Key = Updater::CallbackKey;

// Set in start() and cleared in onDestroy(). Callbacks that may run after the title has gone look
// it up through instance() and test for null instead of capturing this.
TitleMain* gInstance = nullptr;
// The constant is there for its initializer, which registers the reset hook while statics are set
// up; after a reset no pointer to the earlier title remains.
const bool kTitleMainReset = platform::onReset([] { gInstance = nullptr; });

// The three loading characters of the first loading panel.
constexpr const char* kLoadingCharacters[] = {
    "sd/sasquatch_SkeletonData.json", "sd/gogondo_SkeletonData.json", "sd/bartender_SkeletonData.json"};

// Null is accepted because node() merely logs a missing element and hands back null, so a layout
// with gaps still runs through the sequence.
void setShown(GameObject* obj, bool on) {
    if (obj) obj->setActive(on);
}

// Switches the node that holds the component, so a whole popup or panel appears or goes, not just
// the one component.
void setShown(platform::Component* c, bool on) {
    if (c && c->gameObject()) c->gameObject()->setActive(on);
}

void setText(platform::ui::Text* text, const std::string& value) {
    if (text) text->text = value;
}

// The predicate keeps the pointer, not a copy of the text, so the key must outlive the wait; the
// callers pass literals. A key that is not locked ends the wait at once, which is why the lock has
// to be raised before the work that lowers it is started.
platform::WaitUntil whileLocked(const char* key) {
    return platform::waitWhile([key] { return Lock::onLock(key); });
}

void report(const std::string& event) {
    PluginControl::trackingOnce(event);
}

// The node at a path below root; logged when the layout lacks it.
GameObject* node(GameObject& root, std::string_view path) {
    // The result is a plain pointer without ownership, valid as long as the layout keeps the node.
    auto go = platform::ui::findElement(root, path);
    if (!go) Log::w("[TitleMain] no element", std::string(path));
    return go.get();
}

// Blocks until the asset has loaded. A missing clip is logged and gives null, so the caller must
// be able to live without the sound.
platform::AudioClipPtr loadClip(const std::string& key) {
    auto handle = platform::AssetCatalog::loadAsset(platform::AssetKind::AudioClip, key);
    const platform::AssetPtr& asset = handle->waitForCompletion();
    if (!asset) {
        Log::w("[TitleMain] no sound", key);
        return nullptr;
    }
    return platform::AudioClip::fromAsset(*asset);
}

platform::SkeletonDataPtr loadSkeleton(const std::string& key) {
    auto handle = platform::AssetCatalog::loadAsset(platform::AssetKind::SkeletonData, key);
    const platform::AssetPtr& asset = handle->waitForCompletion();
    if (!asset) {
        Log::w("[TitleMain] no loading character", key);
        return nullptr;
    }
    return platform::SkeletonData::fromAsset(*asset);
}

// The title's yes/no popup through its event-bus key.
void fireYesNo(int type, const std::string& msg, TitleAction confirm, TitleAction other) {
    // The element order is the one openYesNo() reads: type, message, then the actions. Its casts
    // need exact types, hence a std::string and TitleAction objects rather than bare lambdas. Two
    // actions are sent, so the popup's third stays empty.
    ObjectArray array{type, msg, std::move(confirm), std::move(other)};
    Updater::runParamCallback(Key::title_yesno_popup, array);
}

// Whether a request's URL ends with one of the step's actions.
bool sendsAction(const std::string& uri, std::string_view action) {
    // The character before the action must be a slash, so that a longer name with the same ending
    // does not match: for "auth/Login", "x/auth/Login" passes (index 12 - 10 - 1 = 1 is the slash)
    // while "x/reauth/Login" fails (index 3 is an e). The size test comes first and keeps that
    // index from going below zero. A URL with anything after the action does not match.
    return uri.size() > action.size() && uri.ends_with(action) && uri[uri.size() - action.size() - 1] == '/';
}

// Indexed by the RetryStep value cast to int, so the names must stay in the order of that enum,
// and a new step needs both a name here and a higher bound.
const char* stepName(int step) {
    static const char* names[] = {"none", "server time", "account list", "static tables", "game login"};
    return step >= 0 && step < 5 ? names[step] : "unknown";
}

}  // namespace

// ---- scene

void TitleMain::registerScene() {
    platform::Scenes::registerScene("Title", [](GameObject& root) {
        auto* title = root.addComponent<TitleMain>();
        root.addComponent<TitleGlobalMain>();
        root.addComponent<TitleChinaMain>();
        // The clips are held by the component until run() passes them to ResourceManager under the
        // names that playBgm uses.
        title->mainBgm = loadClip("sound/bgm/Main.json");
        title->clickSound = loadClip("sound/se/btn_normal.json");
        auto layout = platform::ui::Layout::instantiate(kLayoutKey, &root);
        if (!layout) {
            Log::e("[TitleMain] title layout not loaded", kLayoutKey);
            return;
        }
        title->bind(*layout);
        // Has to follow bind(), which creates loadInfo if the layout has the panel. A skeleton
        // that fails to load is left out, so dataSets can hold fewer than three entries.
        if (title->loadInfo)
            for (const char* key : kLoadingCharacters)
                if (auto data = loadSkeleton(key)) title->loadInfo->dataSets.push_back(std::move(data));
    });
}

TitleMain* TitleMain::instance() {
    return gInstance;
}

void TitleMain::bind(GameObject& layout) {
    using platform::ui::getElement;
    canvasScaler = layout.getComponent<platform::ui::CanvasScaler>();
    if (!canvasScaler) Log::w("[TitleMain] the title layout has no canvas scaler");
    GameObject* panel = node(layout, "Panel");
    recttrPanel = platform::ui::rectOf(panel);
    // Leaving here also skips the popups at the end, although those are looked up on the layout
    // itself and not below the panel.
    if (!panel) return;

    // Index 0 is the global region and 1 is China, the same numbering as regionIdx_. Both are
    // bound although one is used per run, because clearScreen() has to hide the elements of the
    // other one too.
    for (int i = 0; i < 2; ++i) {
        const std::string r = std::to_string(i);
        objTitleBG[i] = node(*panel, "BG_" + r);
        GameObject* region = node(*panel, "Region_" + r);
        if (!region) continue;
        objTabToStart[i] = node(*region, "TabToStart");
        objGauge[i] = node(*region, "Gauge");
        objGaugeBar[i] = node(*region, "Gauge/GaugeBar");
        textGauge[i] = platform::ui::requireElement<platform::ui::Text>(*region, "Gauge/Text");
        sliderMainGauge[i] = platform::ui::requireElement<platform::ui::Slider>(*region, "Gauge/Slider");
        objOption[i] = node(*region, "Option");
        textVersion[i] = platform::ui::requireElement<platform::ui::Text>(*region, "Version");
        if (auto* btn = platform::ui::requireElement<platform::ui::Button>(*region, "Option/btn_setting"))
            btn->onClick.addListener([this] { onClickSetting(); });
    }
    textCaution = platform::ui::requireElement<platform::ui::Text>(*panel, "Caution");
    textNotice = platform::ui::requireElement<platform::ui::Text>(*panel, "Notice");
    textMainDevData = platform::ui::requireElement<platform::ui::Text>(*panel, "DevData");
    // These are borrowed pointers to the children; step 4 shows them together once the first
    // loading panel has gone.
    if (GameObject* global = node(*panel, "GlobalObjs"))
        for (auto& child : global->children()) objGlobalObjs.push_back(child.get());
    objStartAnimation = node(*panel, "StartAnimation");
    titleEffect = node(*panel, "TitleEffect");
    objResourceLoad = node(*panel, "ResourceLoad");
    imgLogoBasic = platform::ui::requireElement<platform::ui::Image>(*panel, "Logo");
    // The candidates for setLogo(), which searches them by sprite name; children without an image
    // are passed over.
    if (GameObject* logos = node(*panel, "Logos"))
        for (auto& child : logos->children())
            if (auto* img = child->getComponent<platform::ui::Image>()) imgLogos.push_back(img);
    // The listener is active from here on; onClickTouch() ignores touches until step 9 raises
    // onCheckClick.
    if (auto* touch = platform::ui::requireElement<platform::ui::Button>(*panel, "TouchArea"))
        touch->onClick.addListener([this] { onClickTouch(); });

    if (GameObject* info = node(*panel, "LoadingInfo")) loadInfo = TitleLoadingInfo::attach(*info);
    // The slots must be filled before subscribe() calls initTitle() on the manager. A slot missing
    // from the layout is stored as null.
    if (GameObject* toast = node(*panel, "Toast")) {
        toastManager = toast->addComponent<ToastManager>();
        for (int i = 0; i < ToastManager::SLOT_COUNT; ++i)
            toastManager->toastSlotTitle[i] = node(*toast, "Slot_" + std::to_string(i));
    }

    if (GameObject* p = node(layout, "PersonalDataPopup")) agreementUI = PersonalDataPopupUI::attach(*p);
    if (GameObject* p = node(layout, "TitleSettingPopup")) settingUI = TitleSettingPopupUI::attach(*p);
    if (GameObject* p = node(layout, "TitleYesNoPopup")) yesnoPopup = TitleYesNoPopupUI::attach(*p);
    if (GameObject* p = node(layout, "TitleOKPopup")) okPopup = TitleOKPopupUI::attach(*p);
    if (GameObject* p = node(layout, "TitleIosAttPopup")) iosAttPopup = TitleIosAttPopup::attach(*p);
}

void TitleMain::start() {
    // Opened without the start-up sequence: start over from the first scene.
    if (!Scene::isInit) {
        Scene::checkInit();
        return;
    }
    // Set before the routine starts because the callbacks it hands out find the title through
    // instance(). On the early return above it stays unset, so the title being abandoned is not
    // reachable.
    gInstance = this;
    startRoutine(run());
}

// Repeats the clean-up at the end of run(), since the node can be destroyed while the sequence is
// still waiting in one of its steps.
void TitleMain::onDestroy() {
    unsubscribe();
    unlinkRetry();
    // The comparison keeps the pointer of another title that may have started before this one was
    // destroyed.
    if (gInstance == this) gInstance = nullptr;
}

// ---- the sequence

platform::Routine TitleMain::run() {
    // Read once and kept: the static flag is lowered at the end of the run, and the branches
    // spread over the waits below must agree on one answer. The steps work by named locks: raise
    // the lock, start the work, wait until whoever finishes the work lowers it. Raising it after
    // the start could miss work that ends at once and leave the wait hanging.
    const bool firstRun = UIManager::isFirstLogin;
    linkRetry();

    // Step 1: set-up.
    setMainBaseUrl();
    if (!Setting::isChina) setLogo();
    if (recttrPanel) recttrPanel->setSize({GameView::fixedCanvasWidth, GameView::curMaxHeight});
    if (canvasScaler) canvasScaler->matchWidthOrHeight = static_cast<float>(GameView::casvasScalerValue);
    // Must be set before the first widget is picked by region; loadLayouts(), loadTables() and
    // showGaugeProgress() read the member again.
    regionIdx_ = Setting::isChina ? 1 : 0;
    const int r = regionIdx_;
    subscribe();
    // Has to come before initLocale(): it blanks the notice text, which initLocale() then fills
    // for the global region.
    clearScreen();
    if (firstRun) {
        ResourceManager::addTitleSound("Main", mainBgm);
        ResourceManager::addTitleSound("btn_normal", clickSound);
    }
    initLocale();
    // The value 1 lets a later run pass without reading the preference. On a first run a missing
    // "view_agree" key reads as 0, which brings up the agreement popup.
    int agreed = 1;
    if (firstRun) {
        report("view_agree");
        agreed = platform::Prefs::GetInt("view_agree", 0);
    }
    if (firstRun && agreed <= 0) {
        Lock::start("title");
        if (agreementUI) {
            setShown(agreementUI, true);
            agreementUI->Build();
        } else {
            Log::e("[TitleMain] no agreement popup: the title waits for \"title\"");
        }
        co_await whileLocked("title");
        co_await platform::waitSeconds(1);
    }

    // Step 2: background and first panel.
    if (!firstRun) {
        setShown(objTitleBG[r], true);
    } else if (Setting::isChina) {
        setShown(objTitleBG[1], true);
        Lock::start("title");
        setShown(objStartAnimation, true);
        // The animation is not asked whether it has ended; the delayed call lowers the lock after
        // 2 seconds, and that alone sets how long it is shown.
        SimpleRoutine::runDelayCall(2, [] { Lock::end("title"); });
        co_await whileLocked("title");
        setShown(objStartAnimation, false);
    } else {
        setShown(objTitleBG[0], true);
    }
    Lock::start("title");
    if (loadInfo) {
        setShown(loadInfo, true);
        loadInfo->Build();
    }
    report("loading_init_start");
    if (firstRun) {
        Log::i("title", "title_prefab_load", "start");
        // One key serves two waits in turn: the title prefabs, awaited right here, and then the
        // first screens of the UI scene, for which the gauge of step 4 waits.
        Lock::start("title_prefab");
        startRoutine(PrefabManager::loadTitleUI(this));
        co_await whileLocked("title_prefab");
        // Lowered again by the UI scene's screen manager once its first screens are made.
        Lock::start("title_prefab");
        Scene::load(Scene::Type::ui);
    }

    // Step 3: platform sign-in, at most SIGN_IN_WAIT seconds.
    Log::i("login");
    report("auth_start");
    Lock::start("plugin_login");
    ExternalLogin::tryLogin();
    signInWait_ = 0;
    // Ends as soon as the lock is lowered or the limit is reached. A slow sign-in therefore does
    // not hold up the title: the sequence goes on with the lock still raised.
    while (Lock::onLock("plugin_login") && signInWait_ < SIGN_IN_WAIT) {
        co_await platform::nextFrame();
        signInWait_ += platform::FrameLoop::deltaTime();
    }
    report("auth_end");

    // Step 4: first gauge, then the gateway data.
    Lock::start("title");
    gaugeTime_ = 0;
    while (Lock::onLock("title")) {
        co_await platform::nextFrame();
        gaugeTime_ += platform::FrameLoop::deltaTime();
        // Three quarters of FIRST_GAUGE_TIME gives 75. The fraction is cut off, so the value stays
        // below 100 until the time is up, and from then on the branches below set it.
        int value = static_cast<int>(gaugeTime_ / FIRST_GAUGE_TIME * 100);
        if (gaugeTime_ >= FIRST_GAUGE_TIME) {
            // On a first run the gauge rests at 99 until the UI scene has its first screens,
            // however long that takes; later runs do not load that scene here and finish on time
            // alone.
            if (firstRun && Lock::onLock("title_prefab")) {
                value = 99;
            } else {
                value = 100;
                // The loop tests the lock after this pass is over, so the panel still gets its 100
                // before it is hidden.
                Lock::end("title");
            }
        }
        if (loadInfo) loadInfo->BuildGauge(value);
    }
    setShown(titleEffect, true);
    setShown(loadInfo, false);
    report("loading_init_done");
    for (GameObject* obj : objGlobalObjs) setShown(obj, true);
    report("app_title");
    SoundControl::playBgm("Main");
    Comm::setSite(Comm::Type::service, VexaManager::getvexaServiceUrl());
    Lock::start("start_flow");
    VexaManager::getAllServiceData();
    co_await whileLocked("start_flow");

    // Step 5: texts.
    report("locale_download_start");
    Lock::start("locale_flow");
    VexaManager::checkLocaleServer();
    co_await whileLocked("locale_flow");
    report("locale_download_end");

    // Step 6: server and version check; the maintenance and version-limit stops stay here.
    setMainBaseUrl();
    Lock::start("server_check");
    // check() may lower the lock before it returns, in which case the wait below passes straight
    // through.
    check();
    co_await whileLocked("server_check");

    // Step 7: user check and server time.
    VexaManager::userCheck();
    // The step is set before the request goes out, so that a failure reported at once is already
    // matched to it. A failure leaves the lock raised: the wait below simply continues while the
    // player decides and retry() sends the request again. Setting the step back to none afterwards
    // makes later failures of the same request no concern of the title.
    setRetryStep(RetryStep::serverTime);
    Lock::start("start_flow");
    TimeControl::checkServerTime();
    co_await whileLocked("start_flow");
    setRetryStep(RetryStep::none);

    // Step 8: assets.
    Lock::start("title");
    setShown(objGaugeBar[r], true);
    {
        // The braces end the life of the routine object with the step; without them it would stay
        // in this coroutine's frame until the whole sequence is over.
        auto preload = ResourceManager::preload(sliderMainGauge[r], textGauge[r]);
        co_await preload;
    }
    Lock::end("title");

    // Step 9: touch to start.
    setShown(objOption[r], true);
    // The touch itself does not lower this lock. It requests the account list, and
    // afterSettingAccount() lowers the lock once the account screen is done, so the retry step set
    // below covers a list request that fails in between.
    Lock::start("title_touch");
    setShown(objTabToStart[r], true);
    onCheckClick = true;
    setRetryStep(RetryStep::accountList);
    co_await whileLocked("title_touch");
    setRetryStep(RetryStep::none);
    onCheckClick = false;
    report("touch_to_start");
    co_await platform::waitSeconds(0.5);

    // Step 10: screen layouts.
    {
        auto layouts = loadLayouts(firstRun);
        co_await layouts;
    }

    {
        // The login reply is read into the pages the largest table set's read left, rather than fresh ones.
        const platform::json::LargeTextScratch scratch(platform::json::LargeTextScratch::Spare::any);

        // Step 11: static tables.
        {
            auto tables = loadTables();
            co_await tables;
        }

        // Step 12: game-server login.
        Log::i("title", "game_login", "start");
        Lock::start("title");
        report("gameserver_login_start");
        // Set before the login is sent, as both a failed request and a reply without login data
        // are ignored unless the current step is gameLogin.
        setRetryStep(RetryStep::gameLogin);
        GameLogin::gameServerLogin();
        co_await whileLocked("title");
    }
    setRetryStep(RetryStep::none);
    Log::i("title", "game_login", "end");
    report("gameserver_login_end");
    setText(textGauge[r], Locale::get("TITLE_PREFAB_LOADING_5"));
    co_await platform::waitSeconds(0.5);

    // Step 13: cover.
    report("title_loadingmanager_fadein");
    LoadingManager::loadingFadeIn(LoadingManager::LOADING_TYPE::COMMON, 0.5f);
    // As long as the fade-in started above, so the cover is complete before the next step changes
    // the screen.
    co_await platform::waitSeconds(0.5);

    // Step 14: nickname of a new player.
    if (firstRun && playerUnnamed()) {
        Lock::start("title");
        UIManager::load(UI::Type::account_make);
        SceneSteps::run("CommandCenterDataSet.unlockFirstMiner");
        co_await whileLocked("title");
    }

    // Step 15: content preparation.
    report("goldbox_init");
    SceneSteps::run("GoldboxManager.init");
    report("dmon_dungeon_init");
    SceneSteps::run("DmonDungeonUI.init");
    SceneSteps::run("HueAgencyPopup.init");
    co_await platform::endOfFrame();

    // Step 16: hand-over.
    if (GameLogin::deactivatedPlayer) {
        report("withdraw_restore_popup");
        // The popup can outlast this routine, so its action finds the title through instance() and
        // does nothing if it has gone. The routine does not wait for the answer: afterActivate()
        // logs in again and loads the game scene on its own.
        UIManager::load(UI::Type::withdraw_restore, title::withdrawRestoreParam([] {
                            if (TitleMain* title = instance()) title->afterActivate();
                        }));
    } else {
        report("load_game_scene");
        finishLoading();
    }
    if (!firstRun) {
        Updater::runCallback(Key::main_ui_raid_frame_on);
        UIManager::load(UI::Type::guardian);
        UIManager::load(UI::Type::hue_agency);
    }
    unsubscribe();
    unlinkRetry();
    // Lowered at the very end, so a sequence that was broken off earlier counts as a first run
    // again the next time.
    UIManager::isFirstLogin = false;
    report("test_start");
    SceneSteps::run("Player.trackRetention");
}

platform::Routine TitleMain::loadLayouts(bool firstRun) {
    const int r = regionIdx_;
    setShown(objOption[r], false);
    setShown(objTabToStart[r], false);
    setShown(objGauge[r], true);
    loadingMsg_ = Locale::get("TITLE_PREFAB_LOADING_1");
    setText(textGauge[r], loadingMsg_);
    // On a later run the layouts are not loaded again: the text stays for a second and the routine
    // ends here.
    if (!firstRun) {
        SoundControl::playBgm("Main");
        co_await platform::waitSeconds(1);
        co_return;
    }

    // What counts here is that the key exists, not its value. It is written before the load
    // begins, so the loading events are reported for one load per device, even if that load is cut
    // short.
    isLoadingTracking_ = !platform::Prefs::HasKey("is_loading_tracking");
    if (isLoadingTracking_) {
        platform::Prefs::SetInt("is_loading_tracking", 10);
        report("loading_start");
    }
    Log::i("title", "prefab_load", "start");
    Lock::start("title");
    PrefabManager::load(this);
    setShown(objGaugeBar[r], true);
    setText(textGauge[r], "0%");
    while (Lock::onLock("title")) {
        // A total of 0 counts as no progress, which avoids a division by zero and does not show a
        // finished gauge before the count is known. loadTables() treats its zero total the other
        // way round.
        const float progress = PrefabManager::totalCount > 0
                                   ? static_cast<float>(PrefabManager::curCount) / PrefabManager::totalCount
                                   : 0.0f;
        // Once the progress reaches 1 this call also replaces loadingMsg_, and the wait for the UI
        // scene further down then animates the new message.
        showGaugeProgress(progress, "TITLE_PREFAB_LOADING_2");
        co_await platform::nextFrame();
    }
    Log::i("title", "prefab_load", "end");

    Lock::start("title");
    co_await platform::nextFrame();
    Log::i("title", "ui_scene_load", "start");
    UIManager::initAllUI(this);
    dotTime_ = 0;
    while (Lock::onLock("title")) {
        dotTime_ += platform::FrameLoop::deltaTime();
        // The remainder by 3 runs through 0, 1 and 2, changing once a second: at 7.4 seconds it is
        // 1.4, cut to 1.
        setText(textGauge[r], loadingMsg_ + ZUtil::getDot(static_cast<int>(std::fmod(dotTime_, 3.0))));
        co_await platform::nextFrame();
    }
    Log::i("title", "ui_scene_load", "end");
    if (isLoadingTracking_) report("loading_done");
    co_await platform::waitSeconds(1);
}

platform::Routine TitleMain::loadTables() {
    const int r = regionIdx_;
    Log::i("TitleMain", "game_model");
    Lock::start("title");
    report("model_data_load_start");
    // Before startModelLoad(), so that a list request failing right away is recognised as part of
    // this step. The "title" lock raised above stays up through all retries, as startModelLoad()
    // does not raise it again.
    setRetryStep(RetryStep::staticTables);
    startModelLoad();
    loadingMsg_ = Locale::get("TITLE_PREFAB_LOADING_3");
    setShown(objGaugeBar[r], true);
    setText(textGauge[r], loadingMsg_);
    if (sliderMainGauge[r]) sliderMainGauge[r]->setValue(0);
    while (Lock::onLock("title")) {
        // Neither this case nor the next has to come with a failed request, so onCommFail() may
        // not see them and they are polled each frame. retryOffered_ keeps the popup from being
        // rebuilt on every pass, and also skips the second test when the first has just made an
        // offer.
        if (ModelControl::listFailed && !retryOffered_) {
            Log::w("[TitleMain] the table list was empty or unusable");
            offerRetry("1");
        }
        if (ModelControl::failedSet && !retryOffered_) {
            Log::w("[TitleMain] a table set could not be applied", *ModelControl::failedSet);
            offerRetry("1");
        }
        // Until the load says it is processing, the total says nothing: a 0 would be taken as
        // complete by the rule below and the gauge would jump to full.
        if (ModelControl::isStartModelProcess) {
            // Every table taken from the device's copies: nothing left to download.
            const float progress =
                ModelControl::totalGetModel > 0
                    ? static_cast<float>(ModelControl::getCurModelCount()) / ModelControl::totalGetModel
                    : 1.0f;
            showGaugeProgress(progress, "TITLE_PREFAB_LOADING_4");
        }
        co_await platform::nextFrame();
    }
    setRetryStep(RetryStep::none);
    report("model_data_load_end");
    setShown(objGaugeBar[r], false);
    setText(textGauge[r], Locale::get("TITLE_PREFAB_LOADING_4"));
}

void TitleMain::startModelLoad() {
    // The earlier load is stopped first, so that after a retry two routines do not work on the
    // tables at the same time.
    if (modelLoad_) modelLoad_->stop();
    // The flags of the last attempt are cleared before the new routine starts. Left standing, they
    // would make the loop in loadTables() offer another retry on its next pass; cleared later,
    // they could wipe a failure the new routine reports at once.
    ModelControl::isStartModelProcess = false;
    ModelControl::listFailed = false;
    ModelControl::failedSet.reset();
    modelLoad_ = startRoutine(ModelControl::load());
}

// Sets slider and text from a fraction. With 3 of 8 done, progress is 0.375, d is 37 and 37 % 3 is
// 1, so the text is the message, getDot(1) and " (37%)". The dots thus move with the percentage,
// not with time. From 1 upwards the bar is hidden and the done text becomes loadingMsg_, which the
// calling routine goes on using.
void TitleMain::showGaugeProgress(float progress, const std::string& doneKey) {
    const int r = regionIdx_;
    if (sliderMainGauge[r]) sliderMainGauge[r]->setValue(progress);
    if (progress >= 1.0f) {
        loadingMsg_ = Locale::get(doneKey);
        setText(textGauge[r], loadingMsg_);
        setShown(objGaugeBar[r], false);
        return;
    }
    const int d = static_cast<int>(progress * 100);
    setText(textGauge[r], loadingMsg_ + ZUtil::getDot(d % 3) + " (" + std::to_string(d) + "%)");
}

// Called from the withdraw popup's action, outside run(), so it starts a routine of its own and
// returns at once.
void TitleMain::afterActivate() {
    startRoutine(loginAgain());
}

platform::Routine TitleMain::loginAgain() {
    // run() unlinks the retry at its end without waiting for the withdraw popup, so this second
    // login has to link it again and unlink it when done. The event-bus popups are not subscribed
    // again; a retry offer does not need them, as offerRetry() builds the popup directly.
    linkRetry();
    Log::i("title", "game_login", "start");
    Lock::start("title");
    setRetryStep(RetryStep::gameLogin);
    GameLogin::gameServerLogin();
    co_await whileLocked("title");
    setRetryStep(RetryStep::none);
    unlinkRetry();
    Log::i("title", "game_login", "end");
    finishLoading();
}

void TitleMain::finishLoading() {
    Log::i("title", "finish", "start");
    Scene::load(Scene::Type::game);
    Log::i("title", "finish", "end");
}

// ---- set-up

void TitleMain::setMainBaseUrl() {
    // Called in step 1 and again in step 6, after the gateway data has been fetched, because the
    // address given by VexaManager may have changed by then. Without a gateway the fixed address
    // from Setting is used both times.
    if (Setting::vexaType == SettingInfo::VexaType::none)
        Comm::setSite(Comm::Type::main, Setting::gameUrl);
    else
        Comm::setSite(Comm::Type::main, VexaManager::getGameServerUrl());
}

void TitleMain::setLogo() {
    std::string name;
    const Language lang = Locale::getCurLocaleLang();
    // Global builds leave the name to Locale. Other builds map three languages here, and the rest
    // fall back to the Korean logo.
    if (Setting::build_type == SettingInfo::BuildType::global) {
        name = Locale::getLogoSpriteName(lang);
    } else {
        switch (lang) {
            case Language::Japanese:
                name = "title_logo_jp";
                break;
            case Language::ChineseSimplified:
                name = "title_logo_cn_simplified";
                break;
            case Language::ChineseTraditional:
                name = "title_logo_cn_traditional";
                break;
            default:
                name = "title_logo_kor";
                break;
        }
    }
    if (!imgLogoBasic) return;
    for (platform::ui::Image* logo : imgLogos) {
        // The first sprite with this name wins. Without a match the loop runs out and the logo
        // keeps the sprite it has.
        if (logo->sprite && logo->sprite->name == name) {
            imgLogoBasic->sprite = logo->sprite;
            // The sprite is swapped without touching the image's size, so the size has to be taken
            // from the new sprite.
            imgLogoBasic->setNativeSize();
            return;
        }
    }
    Log::w("[TitleMain] no logo sprite", name);
}

// Hides both regions, not just the current one, and drops onCheckClick so that touches have no
// effect before step 9. The sequence shows what it needs step by step afterwards.
void TitleMain::clearScreen() {
    setShown(objResourceLoad, false);
    setShown(objStartAnimation, false);
    for (int i = 0; i < 2; ++i) {
        setShown(objGauge[i], false);
        setShown(objGaugeBar[i], false);
        setShown(objTabToStart[i], false);
        setShown(objTitleBG[i], false);
        setShown(objOption[i], false);
        setText(textGauge[i], "");
    }
    setText(textNotice, "");
    onCheckClick = false;
}

// Runs once during set-up and again whenever title_init_locale is fired, so it must stay
// repeatable: it sets fonts and texts and adds nothing.
void TitleMain::initLocale() {
    for (int i = 0; i < 2; ++i) {
        Locale::setFontByLocale(textGauge[i]);
        Locale::setFontByLocale(textVersion[i]);
    }
    for (platform::ui::Text* t : {textCaution, textNotice, textMainDevData})
        if (t) Locale::setFontByLocale(t);
    setText(textMainDevData, "");
    if (Setting::isChina) {
        setText(textVersion[1], Setting::version);
        setText(textCaution, Locale::get("TITLE_LOADING_INFO_DESC"));
    } else {
        setText(textVersion[0], Setting::version);
        setText(textNotice, kNoticeLine);
    }
}

void TitleMain::reloadLocale() {
    initLocale();
}

// The toast manager is prepared before the toast callback is registered, so a toast cannot reach
// it unprepared. The callbacks hold this, so each key added here needs its counterpart in
// unsubscribe().
void TitleMain::subscribe() {
    Updater::addCallbackNoParam(Key::title_init_locale, this, &TitleMain::reloadLocale);
    if (toastManager) {
        toastManager->initTitle();
        toastManager->initLocale();
    }
    Updater::addCallback(Key::title_yesno_popup, this, &TitleMain::openYesNo);
    Updater::addCallback(Key::title_toast_play, this, &TitleMain::openToast);
}

// Runs at the end of run() and once more in onDestroy(), so removing a callback that is no longer
// registered has to be harmless.
void TitleMain::unsubscribe() {
    Updater::removeCallback(Key::title_init_locale, this, &TitleMain::reloadLocale);
    Updater::removeCallback(Key::title_yesno_popup, this, &TitleMain::openYesNo);
    Updater::removeCallback(Key::title_toast_play, this, &TitleMain::openToast);
}

// ---- handlers and listeners

void TitleMain::onClickTouch() {
    if (!onCheckClick) return;
    Log::i("start select account");
    // Raised before the list is requested. If that request fails, retry() raises the key again
    // before it asks once more.
    Lock::start("select_account");
    AccountControl::getAccountList(
        [] {
            UIManager::load(UI::Type::setting_account,
                            title::accountParam([] { afterSettingAccount(); }));
        },
        true);
}

void TitleMain::onClickSetting() {
    SoundControl::playEffectBtn(1);
    if (!settingUI) return;
    setShown(settingUI, true);
    settingUI->Build();
}

// Expects an int, a text as std::string or const char*, and up to three actions. The pointer form
// of any_cast gives null on a wrong type instead of throwing, so a bad array is logged and
// dropped.
void TitleMain::openYesNo(const ObjectArray* param) {
    if (!param || param->size() < 2) {
        Log::w("[TitleMain] yes/no popup without type and message");
        return;
    }
    const auto& a = *param;
    const int* type = std::any_cast<int>(&a[0]);
    std::string msg;
    if (const auto* s = std::any_cast<std::string>(&a[1]))
        msg = *s;
    else if (const auto* c = std::any_cast<const char*>(&a[1]))
        msg = *c;
    else
        type = nullptr;
    // A message of the wrong type has set type to null above, so this one test covers both errors.
    if (!type) {
        Log::w("[TitleMain] yes/no popup: the type is not an int or the message not a text");
        return;
    }
    TitleAction actions[3];
    // Elements 2 to 4 go to actions 0 to 2, and further ones are ignored. The four elements from
    // fireYesNo() fill actions 0 and 1. An empty element is accepted as "no action"; one holding
    // something else is logged and its action stays empty.
    for (size_t i = 2; i < a.size() && i < 5; ++i) {
        if (const auto* fn = std::any_cast<TitleAction>(&a[i]))
            actions[i - 2] = *fn;
        else if (a[i].has_value())
            Log::w("[TitleMain] yes/no popup: element is not an action", i);
    }
    if (!yesnoPopup) {
        Log::e("[TitleMain] no yes/no popup", msg);
        return;
    }
    setShown(yesnoPopup, true);
    yesnoPopup->Build(*type, msg, actions[0], actions[1], actions[2]);
}

void TitleMain::openToast(const ObjectArray* param) {
    const std::string* text = nullptr;
    // Takes a std::string and nothing else: unlike openYesNo(), a string literal in the array is
    // refused, so callers must wrap it.
    if (param && !param->empty()) text = std::any_cast<std::string>(&param->front());
    if (!text) {
        Log::w("[TitleMain] title toast without a text");
        return;
    }
    if (toastManager) toastManager->playToast(*text);
}

void TitleMain::buildIOSAgreementUI() {
    if (!iosAttPopup) return;
    // One second try after an exception. If that fails too, the error is logged and the method
    // returns normally, so the caller is not told.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            iosAttPopup->build();
            return;
        } catch (const std::exception& e) {
            Log::e(std::string("Build IOS ATT Error!! ") + e.what());
        }
    }
}

// ---- the server check

void TitleMain::check() {
    auto server = VexaManager::getGameServer();
    // A missing server entry passes this test, and so does a master user. Otherwise a state below
    // 1 shows the alert and returns with "server_check" still raised, which holds run() in step 6.
    if (server && server->state < 1 && !VexaManager::isMaster) {
        Log::i("점검 중");
        UIManager::openAlertPopup(Locale::get("SERVER_server_in_maintenance"));
        return;
    }
    if (!VexaManager::isCheckLimitVersion()) {
        Log::i("버전 제한");
        // Neither action lowers the lock: one opens the store page, the other quits. The title
        // cannot get past this popup.
        fireYesNo(3, Locale::get("DIALOGUE_MESSAGE_NEW_VERSION"), linkDownload, TitleMain::exit);
        return;
    }
    if (!VexaManager::isCheckRecommendVersion()) {
        Log::i("버전 권장");
        // The second action is releaseLock() here, so declining the update lets the sequence go
        // on, while opening the store page leaves the popup's lock raised.
        fireYesNo(4, Locale::get("DIALOGUE_MESSAGE_NEW_VERSION"), linkDownload, releaseLock);
        return;
    }
    Lock::end("server_check");
}

void TitleMain::linkDownload() {
    if (auto url = VexaManager::getUpdateUrl())
        OpenUrlManager::OpenURLInBrowser(*url);
    else
        Log::w("[TitleMain] no store page to open");
}

void TitleMain::releaseLock() {
    Lock::end("server_check");
}

void TitleMain::exit() {
    Log::i("exit");
    platform::Device::quit();
}

// Handed to the account screen as its closing action. Lowering the lock here is what ends step 9.
void TitleMain::afterSettingAccount() {
    Lock::end("title_touch");
    platform::Prefs::SetInt("last_player_id", Setting::player_id);
}

// ---- retry of a failed step

void TitleMain::linkRetry() {
    // Removed before it is added, so linking twice without an unlink in between still leaves one
    // registration and one offer per failure.
    Updater::removeCallback(Key::comm_fail, this, &TitleMain::onCommFail);
    Updater::addCallbackNoParam(Key::comm_fail, this, &TitleMain::onCommFail);
    // A single static slot, so the handler looks the title up when it runs and does not hold a
    // pointer that could go stale.
    GameLogin::unusableReply = [] {
        if (TitleMain* title = instance()) title->onUnusableLoginReply();
    };
}

void TitleMain::unlinkRetry() {
    Updater::removeCallback(Key::comm_fail, this, &TitleMain::onCommFail);
    GameLogin::unusableReply = nullptr;
}

// Changing the step also withdraws an open offer: retry() then finds retryOffered_ lowered, and a
// late press on the popup's button does nothing.
void TitleMain::setRetryStep(RetryStep step) {
    retryStep_ = step;
    retryOffered_ = false;
}

void TitleMain::onCommFail() {
    // Fired for failed requests in general, so the method filters: no step in progress, an offer
    // already open, or a request that is not the step's own all end it without a popup.
    if (retryStep_ == RetryStep::none || retryOffered_) return;
    const Request* req = Comm::failedRequest();
    const Response* res = Comm::failedResponse();
    if (!req || !res) return;
    // A request with a failure action of its own does not reach the central handling.
    if (req->failCallback && req->onlyCallbackOnFail) return;
    bool ofStep = false;
    switch (retryStep_) {
        case RetryStep::serverTime:
            ofStep = sendsAction(req->uri, "etc/CheckServerTime");
            break;
        case RetryStep::accountList:
            ofStep = sendsAction(req->uri, "auth/SelectAccount");
            break;
        case RetryStep::staticTables:
            // This step sends two kinds of request, and a failure of either restarts the whole
            // table load.
            ofStep = sendsAction(req->uri, "model/List") || sendsAction(req->uri, "model/Detail");
            break;
        case RetryStep::gameLogin:
            ofStep = sendsAction(req->uri, "auth/Login");
            break;
        case RetryStep::none:
            break;
    }
    if (!ofStep) return;
    // The duplicate-user and maintenance answers close the game through their alert.
    if (res->statusCode == 409 || res->statusCode == 503) return;
    Log::w("[TitleMain] step request failed", stepName(static_cast<int>(retryStep_)), res->statusCode);
    // The code ends up in the popup's message. Status 0 is passed as "5"; other values go through
    // as they are, so 500 gives "500".
    offerRetry(res->statusCode == 0 ? std::string("5") : std::to_string(res->statusCode));
}

// Covers a login that was answered but carried no usable data: no request has failed, so the way
// through onCommFail() would not be taken and the title would go on waiting.
void TitleMain::onUnusableLoginReply() {
    if (retryStep_ != RetryStep::gameLogin || retryOffered_) return;
    Log::w("[TitleMain] login reply without login data");
    offerRetry("1");
}

void TitleMain::offerRetry(const std::string& code) {
    // Raised before the popup is looked for. Without a popup the loop in loadTables() would
    // otherwise come back here and log the error every frame.
    retryOffered_ = true;
    if (!yesnoPopup) {
        Log::e("[TitleMain] no yes/no popup: the retry cannot be offered");
        return;
    }
    const std::string msg = Locale::getValueDataDefault("CLIENT_INVALID_URL_OR_PARAMETER", "", {code});
    setShown(yesnoPopup, true);
    yesnoPopup->Build(2, msg, nullptr, nullptr, nullptr);
    // This second call must stay last: it carries the retry and exit actions, while the one before
    // it passes none.
    yesnoPopup->Build(
        RETRY_POPUP_TYPE, msg,
        [] {
            if (TitleMain* title = instance()) title->retry();
        },
        [] { TitleMain::exit(); }, nullptr);
}

void TitleMain::retry() {
    // The step has moved on since the offer.
    if (!retryOffered_) return;
    // Lowered before the request is repeated, so that a new failure can make a new offer, even one
    // reported during the call below.
    retryOffered_ = false;
    Log::i("[TitleMain] retry", stepName(static_cast<int>(retryStep_)));
    switch (retryStep_) {
        case RetryStep::serverTime:
            // The lock of the step is not raised again here: it is still up from run(), which has
            // been waiting on it since the first attempt. The table load and the login below rely
            // on the same.
            TimeControl::checkServerTime();
            break;
        case RetryStep::accountList:
            Lock::start("select_account");
            // Repeats the request with the callback and title flag that AccountControl holds, so
            // the account screen opens as it would have after the touch.
            AccountControl::getAccountList(AccountControl::ac, AccountControl::isTitle);
            break;
        case RetryStep::staticTables:
            startModelLoad();
            break;
        case RetryStep::gameLogin:
            GameLogin::gameServerLogin();
            break;
        case RetryStep::none:
            break;
    }
}

}  // namespace game

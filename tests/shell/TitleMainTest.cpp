// The title sequence driven from the first scene on the fixed-step frame loop against the local game
// server: agreement, sign-in wait, first gauge, gateway checks, touch to start, nickname, withdrawn
// accounts, the retry of failed steps and the second run.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/config/Setting.h"
#include "core/config/SettingInfo.h"
#include "core/foundation/Lock.h"
#include "core/foundation/Scene.h"
#include "core/foundation/Updater.h"
#include "dmons/DmonDungeonSlot.h"
#include "dmons/DmonDungeonUI.h"
#include "headquarters/CommandCenterDataSet.h"
#include "platform/AssetCatalog.h"
#include "platform/Device.h"
#include "platform/GameServices.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "player/PlayerDataSet.h"
#include "shell/data/DataManager.h"
#include "shell/start/StartMain.h"
#include "shell/title/TitleMain.h"
#include "shell/title/TitleYesNoPopupUI.h"
#include "shell/ui/UIMain.h"
#include "shell/ui/UIManager.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using platform::FrameLoop;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;

// Plays the title sequence from the "Start" scene to the request for the game scene, with a local
// server answering the requests. A test changes preferences, server replies or the sign-in script
// first, then boots and steps the frame loop until a lock, a reported event, a received request or
// a visible object shows that the wanted point is reached. Most paths go through two stations: the
// title waiting for a touch, and the game scene requested after it. The parameterized suites run
// one such path over a table of cases. The frame length here serves as a time tolerance and as an
// expected duration.
constexpr double kFrame = 1.0 / 60.0;
// The buttons of the title's yes/no popup.
constexpr const char* kYesNoConfirm = "Popup/btn_yes";
constexpr const char* kYesNoConfirmText = "Popup/btn_yes/Text";
// The text on this button depends on the popup: "Quit" for a required update and for a retry,
// "Later" for a recommended update.
constexpr const char* kYesNoOther = "Popup/btn_no";
constexpr const char* kYesNoOtherText = "Popup/btn_no/Text";

// The defaults let a plain boot pass without questions: the agreement is accepted and the
// remembered player is in the sample account list. Tests override them between SetUp and boot().
class TitleMainTest : public testing::Test {
  protected:
    void SetUp() override {
        platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
        SettingInfo::setting["live"].gameUrl = server.baseUrl();
        SettingInfo::vexaServiceLiveUrl = server.serviceUrl();
        // 10 is the value that accepting the agreement stores; 0 or an absent key brings the
        // agreement popup up.
        platform::Prefs::SetInt("view_agree", 10);
        platform::Prefs::SetInt("last_player_id", 1001);
        StartMain::registerScene();
        TitleMain::registerScene();
        UIMain::registerScene();
        // The game scene itself is not under test here.
        platform::Scenes::registerScene("Game", [](platform::GameObject&) {});
    }

    // Loads the scene without running a frame, so whatever a test still sets before its first wait
    // is in place when start-up runs.
    void boot() { platform::Scenes::loadSingle("Start"); }

    // Steps the frame loop until pred holds; false after frameSeconds of frame time (or 20 s of wall time).
    static bool runUntil(const std::function<bool()>& pred, double frameSeconds = 600) {
        return testing_support::runUntil(pred, frameSeconds);
    }
    // The condition never holds, so the loop runs for the whole time. The wall time limit still
    // applies, and the result is dropped.
    void runFor(double frameSeconds) {
        runUntil([] { return false; }, frameSeconds);
    }

    // The title screen: the layout under the title scene's root.
    static platform::GameObject* title() {
        auto root = platform::Scenes::root("Title");
        return root ? root->find("TitleScene").get() : nullptr;
    }
    // The title accepts a touch when the lock is up and the click check is on. The instance is
    // tested first because there is none before the title scene exists.
    static bool atTouch() {
        return Lock::onLock("title_touch") && TitleMain::instance() && TitleMain::instance()->onCheckClick;
    }
    // True from the request on; the scene itself is loaded some frames later.
    static bool gameRequested() { return Scene::isExistGameScene(); }
    // Each reported event leaves a key, such as "tracking_auth_start". It tells that the event
    // happened, not how often or when.
    static bool reported(const std::string& event) { return platform::Prefs::HasKey("tracking_" + event); }
    // An empty layer, or a row without its screen, gives the default UIType{}.
    static UIType openedOn(UILayer layer) {
        auto* row = UIManager::openedOn(layer);
        return row && row->ui ? row->ui->type : UIType{};
    }
    bool sent(const std::string& action) const { return !server.receivedFor(action).empty(); }

    bool toTouch() {
        boot();
        return runUntil(atTouch);
    }
    // Fits the runs in which no popup comes between. Tests that expect one press the touch area
    // themselves and wait for the popup.
    bool touchToGame() {
        if (!press(title(), "Panel/TouchArea")) return false;
        return runUntil(gameRequested);
    }

    // The gateway information with one game server on this test server.
    json gateInfo(int state, bool master, const std::string& limit, const std::string& recom) const {
        return {
            {"response",
             {{"is_master", master},
              {"value", json::array()},
              {"server", {{{"idx", 1}, {"code", "local"}, {"state", state}, {"game_url", server.baseUrl()}}}},
              {"provider",
               {{"provider", "googleplay"},
                {"update_url", server.serviceUrl() + "store"},
                {"limit_version", limit},
                {"recom_version", recom}}}}}};
    }
    // The sample login reply with changes to its player and login data.
    static json loginReply(const json& player, const json& loginData) {
        std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/auth/Login.json");
        json reply = json::parse(in);
        reply["login_data"]["game_data"]["player"].update(player);
        reply["login_data"].update(loginData);
        return reply;
    }

    // Ticks the agreement box and confirms.
    static void accept() {
        ASSERT_TRUE(press(title(), "PersonalDataPopup/Popup/btn_agree"));
        ASSERT_TRUE(press(title(), "PersonalDataPopup/Popup/btn_ok"));
    }

    // Null until the title instance exists, so yesNoShown() can be polled from the first frame on.
    TitleYesNoPopupUI* yesNo() const {
        return TitleMain::instance() ? TitleMain::instance()->yesnoPopup : nullptr;
    }
    bool yesNoShown() const { return yesNo() && yesNo()->gameObject()->activeInHierarchy(); }

    // GoogleTest builds a new fixture for each test, so the received requests and the changed
    // replies start empty.
    testing_support::TestServer server;
};

TEST_F(TitleMainTest, FirstRunGoesFromTheStartSceneToTheGameScene) {
    ASSERT_TRUE(toTouch());
    EXPECT_FALSE(isShown(title(), "PersonalDataPopup"));
    EXPECT_TRUE(isShown(title(), "Panel/Region_0/TabToStart"));
    EXPECT_TRUE(isShown(title(), "Panel/Region_0/Option"));
    EXPECT_FALSE(isShown(title(), "Panel/Region_1/TabToStart"));
    EXPECT_EQ(textOf(title(), "Panel/Region_0/Version"), "3.1.30");
    EXPECT_EQ(textOf(title(), "Panel/Notice"), TitleMain::kNoticeLine);
    // The account list is not requested until the touch.
    EXPECT_FALSE(sent("auth/SelectAccount"));

    // The remembered player is one of the device's: no account popup.
    ASSERT_TRUE(touchToGame());
    EXPECT_EQ(UIManager::openedOn(UILayer::popup2), nullptr);
    EXPECT_EQ(Setting::player_id, 1001);
    ASSERT_EQ(server.receivedFor("auth/Login").size(), 1u);
    EXPECT_FALSE(UIManager::isFirstLogin);
    EXPECT_EQ(platform::Prefs::GetInt("is_loading_tracking", 0), 10);

    const std::set<std::string> road = {"vexa/gate/info",     "vexa/gate/locale/get", "etc/CheckServerTime",
                                        "auth/SelectAccount", "model/List",           "auth/Login"};
    // Keeps the requests named in road and folds direct repeats: A, A, B becomes A, B. A return to
    // an earlier step, as in A, B, A, stays visible and fails the comparison.
    std::vector<std::string> order;
    for (auto& r : server.received())
        if (road.count(r.action) && (order.empty() || order.back() != r.action)) order.push_back(r.action);
    EXPECT_EQ(order,
              (std::vector<std::string>{"vexa/gate/info", "vexa/gate/locale/get", "etc/CheckServerTime",
                                        "auth/SelectAccount", "model/List", "auth/Login"}));

    // Checks that each event was reported; their order is not tested here.
    for (const char* event : {"view_agree",
                              "loading_init_start",
                              "auth_start",
                              "auth_end",
                              "loading_init_done",
                              "app_title",
                              "locale_download_start",
                              "locale_download_end",
                              "touch_to_start",
                              "loading_start",
                              "loading_done",
                              "model_data_load_start",
                              "model_data_load_end",
                              "gameserver_login_start",
                              "gameserver_login_end",
                              "title_loadingmanager_fadein",
                              "goldbox_init",
                              "dmon_dungeon_init",
                              "load_game_scene",
                              "test_start"})
        EXPECT_TRUE(reported(event)) << event;
    EXPECT_FALSE(reported("withdraw_restore_popup"));

    // The dmon dungeon screen is set up with its tower, filled for difficulty 1 floor 1, before it is shown:
    // the sample's seven dmons give 3 rows, its twelve floors a difficulty 4.
    auto* dungeon = dynamic_cast<DmonDungeonUI*>(UIManager::getUI(UI::Type::dmon_dungeon));
    // The cast gives null both for a missing screen and for one of another type.
    ASSERT_TRUE(dungeon);
    EXPECT_TRUE(dungeon->onInit);
    EXPECT_FALSE(dungeon->isLoaded);
    // Four slots hold the twelve floors, from 1 at the left of the first slot to 12 at the right
    // of the last.
    ASSERT_EQ(dungeon->slotList.size(), 4u);
    EXPECT_EQ(textOf(dungeon->slotList[0]->gameObject(), "Left/Floor"), "1");
    EXPECT_EQ(textOf(dungeon->slotList[3]->gameObject(), "Right/Floor"), "12");

    // The game scene replaces the title; the UI scene stays.
    ASSERT_TRUE(runUntil([] { return platform::Scenes::isLoaded("Game"); }, 2));
    EXPECT_FALSE(platform::Scenes::isLoaded("Title"));
    EXPECT_TRUE(platform::Scenes::isLoaded("UI"));
}

struct AgreementCase {
    const char* name;
    std::optional<int> stored;  // "view_agree"
    bool shown;
};
// GoogleTest finds this overload through the namespace of the argument, so it has to stay in the
// same namespace as the struct. Failure messages then show the case name instead of raw bytes.
void PrintTo(const AgreementCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the title fixture with GetParam(). SetUp has already stored an accepted agreement, so the
// test must overwrite or delete that key.
class TitleAgreementTest : public TitleMainTest, public testing::WithParamInterface<AgreementCase> {};

TEST_P(TitleAgreementTest, TheAgreementIsShownUntilAcceptedAndNeverOnceAccepted) {
    const AgreementCase& c = GetParam();
    if (c.stored)
        platform::Prefs::SetInt("view_agree", *c.stored);
    else
        platform::Prefs::DeleteKey("view_agree");
    boot();
    // A popup that stays away cannot be waited for, so both kinds of case run the same fixed time
    // before the check.
    runFor(3);
    EXPECT_EQ(isShown(title(), "PersonalDataPopup"), c.shown);
    // Behind the agreement the title waits: no loading panel, no sign-in.
    EXPECT_EQ(isShown(title(), "Panel/LoadingInfo"), !c.shown);
    EXPECT_EQ(reported("auth_start"), !c.shown);
    if (!c.shown) return;

    // Without the box ticked the OK button only shows a toast.
    ASSERT_TRUE(press(title(), "PersonalDataPopup/Popup/btn_ok"));
    EXPECT_FALSE(textOf(title(), "Panel/Toast/Slot_0/background/Text1").empty());
    runFor(1);
    EXPECT_TRUE(isShown(title(), "PersonalDataPopup"));
    EXPECT_FALSE(reported("auth_start"));

    accept();
    EXPECT_EQ(platform::Prefs::GetInt("view_agree", 0), 10);
    EXPECT_FALSE(isShown(title(), "PersonalDataPopup"));
    // The title goes on one second later.
    runFor(0.9);
    EXPECT_FALSE(isShown(title(), "Panel/LoadingInfo"));
    // With the 0.9 seconds above this brackets the delay: still hidden at 0.9, shown by 1.1.
    EXPECT_TRUE(runUntil([] { return isShown(title(), "Panel/LoadingInfo"); }, 0.2));
}

INSTANTIATE_TEST_SUITE_P(Stored, TitleAgreementTest,
                         testing::Values(AgreementCase{"absent", std::nullopt, true},
                                         AgreementCase{"zero", 0, true},
                                         AgreementCase{"accepted", 10, false}),
                         [](const testing::TestParamInfo<AgreementCase>& info) {
                             // The name becomes part of the test's name, so it may hold only
                             // letters, digits and underscores and must be unique within the
                             // suite.
                             return std::string(info.param.name);
                         });

// The expected time is the delay of the answer, cut off at five seconds: 30 frames at 60 per
// second give 0.5, and an answer that never comes gives 5.0.
struct SignInCase {
    const char* name;
    int delayFrames;  // of the platform's answer; negative: never
    double seconds;   // from "auth_start" to "auth_end"
};
void PrintTo(const SignInCase& c, std::ostream* os) {
    *os << c.name;
}

class TitleSignInTest : public TitleMainTest, public testing::WithParamInterface<SignInCase> {};

TEST_P(TitleSignInTest, TheSignInStepTakesAtMostFiveSeconds) {
    platform::GameServices::script().delayFrames = GetParam().delayFrames;
    boot();
    ASSERT_TRUE(runUntil([] { return reported("auth_start"); }));
    const double started = FrameLoop::time();
    // The limit of ten seconds is twice the longest expected wait, so a step that overruns is
    // still measured and reported by the comparison below.
    ASSERT_TRUE(runUntil([] { return reported("auth_end"); }, 10));
    // The conditions are checked between frames, so either end can be seen slightly late; 2.5
    // frames, about 0.04 seconds, absorbs that.
    EXPECT_NEAR(FrameLoop::time() - started, GetParam().seconds, 2.5 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Answers, TitleSignInTest,
                         testing::Values(SignInCase{"never", -1, 5.0},
                                         SignInCase{"after_half_a_second", 30, 0.5},
                                         SignInCase{"at_once", 1, kFrame}),
                         [](const testing::TestParamInfo<SignInCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TitleMainTest, TheFirstGaugeTakesThreeSecondsAndHoldsAt99UntilTheScreensAreMade) {
    // A UI scene whose root starts only when the test lets it.
    std::shared_ptr<platform::GameObject> late;
    // Takes the place of the "UI" scene registered in SetUp. The child is made inactive before the
    // screens are built on it, which holds their start back until the test activates it.
    platform::Scenes::registerScene("UI", [&late](platform::GameObject& root) {
        late = root.addChild("late");
        late->setActive(false);
        UIMain::build(*late);
    });
    boot();
    ASSERT_TRUE(runUntil([] { return reported("auth_end"); }));
    const double gaugeStart = FrameLoop::time();
    const std::string gauge = "Panel/LoadingInfo/Text";
    // stoi stops at the percent sign, so "50%" gives 50. It throws if the text does not begin with
    // a number.
    auto percent = [&gauge] { return std::stoi(textOf(title(), gauge)); };

    // Half of the three seconds, so about 50 percent.
    runFor(1.5);
    EXPECT_NEAR(percent(), 50, 2);
    // 1.5 + 1.35 = 2.85 seconds, which is 95 percent; the bounds leave room for frame rounding.
    runFor(1.35);  // just short of three seconds
    EXPECT_GE(percent(), 94);
    EXPECT_LE(percent(), 98);
    // Now 4.85 seconds in, well past the three, and the gauge still waits at 99 for the screens.
    runFor(2.0);
    EXPECT_EQ(textOf(title(), gauge), "99%");
    EXPECT_TRUE(isShown(title(), "Panel/LoadingInfo"));
    // The gateway is not asked while the screens are missing, even though the gauge's own time is
    // over.
    EXPECT_FALSE(sent("vexa/gate/info"));

    ASSERT_TRUE(late);
    late->setActive(true);
    ASSERT_TRUE(runUntil([] { return !isShown(title(), "Panel/LoadingInfo"); }, 0.1));
    EXPECT_EQ(textOf(title(), gauge), "100%");
    EXPECT_GE(FrameLoop::time() - gaugeStart, 3.0);
    EXPECT_TRUE(isShown(title(), "Panel/TitleEffect"));
    EXPECT_TRUE(runUntil([this] { return sent("vexa/gate/info"); }));
}

TEST_F(TitleMainTest, WithoutPlayersTouchGoesOnAndANamelessPlayerIsAskedForANickname) {
    server.setReply("auth/SelectAccount",
                    {{"account_list_response", {{"player_ids", ""}, {"player_list", json::array()}}}});
    // A new account: no mine of the sample player's.
    json newAccount = loginReply({{"id", 2001}, {"name", ""}, {"level", 1}}, json::object());
    newAccount["login_data"]["game_data"].erase("mine_data");
    server.setReply("auth/Login", newAccount);
    // The worker is in place before login. The key checked below joins the player id and this
    // worker type, "2001_Pick_mlevel", and must hold level 1.
    auto first = std::make_shared<MineWorker>();
    first->worker_type = "Pick";
    first->index = 0;
    CommandCenterDataSet::setMineWorker(first);

    ASSERT_TRUE(toTouch());
    ASSERT_TRUE(press(title(), "Panel/TouchArea"));
    ASSERT_TRUE(runUntil([] { return openedOn(UILayer::popup) == UIType::account_make; }));
    EXPECT_EQ(UIManager::openedOn(UILayer::popup2), nullptr);
    EXPECT_TRUE(Lock::onLock("title"));
    EXPECT_EQ(DataManager::GetInt("2001_Pick_mlevel", 0), 1);
    // Three seconds without progress show that the raised "title" lock is what holds the game
    // scene back.
    runFor(3);
    EXPECT_FALSE(gameRequested());

    // The popup lowers "title" once the nickname is taken.
    Lock::end("title");
    EXPECT_TRUE(runUntil(gameRequested, 1));
}

TEST_F(TitleMainTest, APlayerNotAmongTheDevicesChoosesInTheAccountPopup) {
    // Player 77 is not in the sample account list, so the title cannot go on with the remembered
    // player.
    platform::Prefs::SetInt("last_player_id", 77);
    ASSERT_TRUE(toTouch());
    ASSERT_TRUE(press(title(), "Panel/TouchArea"));
    ASSERT_TRUE(runUntil([] { return openedOn(UILayer::popup2) == UIType::setting_account; }));
    runFor(1);
    // The open account popup leaves the title in its touch state.
    EXPECT_TRUE(atTouch());

    // Stands in for a choice in the popup: the id is set first, because afterSettingAccount()
    // stores the current one as the last player and resumes the sequence.
    Setting::player_id = 1001;
    TitleMain::afterSettingAccount();
    EXPECT_EQ(platform::Prefs::GetInt("last_player_id", 0), 1001);
    EXPECT_TRUE(runUntil(gameRequested));
}

// popupType 3 is the popup below the minimum version and 4 the one below the recommended version.
// goesOn tells whether the title passes the gateway step with no button pressed.
struct GateCase {
    const char* name;
    int state;
    bool master;
    std::string limit, recom;
    int popupType;  // 0: none
    bool goesOn;    // without pressing anything
};
void PrintTo(const GateCase& c, std::ostream* os) {
    *os << c.name;
}

class TitleGateTest : public TitleMainTest, public testing::WithParamInterface<GateCase> {};

TEST_P(TitleGateTest, MaintenanceAndVersionsDecideWhetherTheTitleGoesOn) {
    const GateCase& c = GetParam();
    server.setReply("vexa/gate/info", gateInfo(c.state, c.master, c.limit, c.recom));
    boot();
    if (c.goesOn) {
        // The server time is requested after the gateway check, so its arrival shows that the
        // title went on.
        ASSERT_TRUE(runUntil([this] { return sent("etc/CheckServerTime"); }));
    } else {
        // The lock shows that the title is held at the check. The two further seconds make sure
        // that no request slips out afterwards.
        ASSERT_TRUE(runUntil([] { return Lock::onLock("server_check"); }));
        runFor(2);
        EXPECT_FALSE(sent("etc/CheckServerTime"));
    }
    const bool maintenance = c.state < 1 && !c.master;
    EXPECT_EQ(openedOn(UILayer::system_popup) == UIType::alert, maintenance);
    ASSERT_EQ(yesNoShown(), c.popupType != 0);
    if (c.popupType == 0) return;
    EXPECT_EQ(yesNo()->curType, c.popupType);
    EXPECT_EQ(textOf(yesNo()->gameObject(), kYesNoOtherText), c.popupType == 3 ? "Quit" : "Later");

    ASSERT_TRUE(press(yesNo()->gameObject(), kYesNoOther));
    // "Later" continues to the touch state, while "Quit" on the required update asks the device to
    // quit.
    if (c.popupType == 4) {
        EXPECT_TRUE(runUntil(atTouch));
    } else {
        EXPECT_TRUE(platform::Device::quitRequested());
    }
}

// The running version is 3.1.30. Against a minimum of 3.1.0 and a recommendation of 3.2.0 it gets
// popup 4. With both at 3.2.0 it is below each of them and gets popup 3, so the minimum takes
// precedence.
INSTANTIATE_TEST_SUITE_P(
    Gateway, TitleGateTest,
    testing::Values(GateCase{"open_and_current", 1, false, "3.1.0", "3.1.30", 0, true},
                    GateCase{"maintenance", 0, false, "3.1.0", "3.1.30", 0, false},
                    GateCase{"maintenance_for_a_master", 0, true, "3.1.0", "3.1.30", 0, true},
                    GateCase{"below_recommended", 1, false, "3.1.0", "3.2.0", 4, false},
                    GateCase{"below_minimum", 1, false, "3.2.0", "3.2.0", 3, false}),
    [](const testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

TEST_F(TitleMainTest, AWithdrawnAccountIsRestoredAndLogsInAgainBeforeTheGameScene) {
    server.setReply(
        "auth/Login",
        loginReply(json::object(), {{"deactivated_player", {{"deactivation_at_tick", 1900000000}}}}));
    ASSERT_TRUE(toTouch());
    ASSERT_TRUE(press(title(), "Panel/TouchArea"));
    ASSERT_TRUE(runUntil([] { return openedOn(UILayer::popup) == UIType::withdraw_restore; }));
    EXPECT_TRUE(reported("withdraw_restore_popup"));
    runFor(2);
    EXPECT_FALSE(gameRequested());
    // One login so far: the sequence waits for the answer in the popup and does not log in again
    // by itself.
    EXPECT_EQ(server.receivedFor("auth/Login").size(), 1u);

    // Must come before the button press: the login that follows the restore then gets the sample
    // reply without the deactivated entry.
    server.clearReply("auth/Login");
    auto* popup = UIManager::data(UIType::withdraw_restore)->ui->gameObject();
    ASSERT_TRUE(press(popup, "Popup/btn_ok"));
    ASSERT_TRUE(runUntil(gameRequested));
    EXPECT_TRUE(sent("player/ActivatePlayer"));
    EXPECT_EQ(server.receivedFor("auth/Login").size(), 2u);
}

// afterTouch tells on which side of the touch the request is sent, and so whether the test has to
// touch before the failure can appear. offered is false where the alert comes without a retry
// popup.
struct RetryCase {
    const char* name;
    std::string action;
    int status;  // 0: the connection drops
    bool afterTouch;
    bool offered;
};
void PrintTo(const RetryCase& c, std::ostream* os) {
    *os << c.name;
}

class TitleRetryTest : public TitleMainTest, public testing::WithParamInterface<RetryCase> {};

TEST_P(TitleRetryTest, AFailedStepRequestOffersARetryThatSendsItAgain) {
    const RetryCase& c = GetParam();
    if (c.status == 0)
        server.setDrop(c.action);
    else
        server.setStatus(c.action, c.status, R"({"message": "failed"})");
    boot();
    if (c.afterTouch) {
        ASSERT_TRUE(runUntil(atTouch));
        ASSERT_TRUE(press(title(), "Panel/TouchArea"));
    }
    // The central handling's alert shows that the failure has been handled.
    ASSERT_TRUE(runUntil([] { return openedOn(UILayer::system_popup) == UIType::alert; }));
    runFor(2);
    // Still one request after two more seconds, so a failed step is not repeated without the
    // player's consent.
    EXPECT_EQ(server.receivedFor(c.action).size(), 1u);
    EXPECT_FALSE(gameRequested());
    // A step that fails before the touch must also keep the title from reaching its touch state.
    if (!c.afterTouch) {
        EXPECT_FALSE(atTouch());
    }
    ASSERT_EQ(yesNoShown(), c.offered);
    if (!c.offered) return;
    EXPECT_EQ(textOf(yesNo()->gameObject(), kYesNoConfirmText), "Retry");
    EXPECT_EQ(textOf(yesNo()->gameObject(), kYesNoOtherText), "Quit");

    // Ends the dropped connection or error status before the retry is pressed, so that the
    // repeated request succeeds.
    server.clearReply(c.action);
    ASSERT_TRUE(press(yesNo()->gameObject(), kYesNoConfirm));
    EXPECT_FALSE(yesNoShown());
    // A retry before the touch leads to the normal touch state, which needs a press. After the
    // touch the sequence resumes by itself and a second touch is not needed.
    if (!c.afterTouch) {
        ASSERT_TRUE(runUntil(atTouch));
        ASSERT_TRUE(press(title(), "Panel/TouchArea"));
    }
    EXPECT_TRUE(runUntil(gameRequested));
    // The failed request and its one repetition.
    EXPECT_EQ(server.receivedFor(c.action).size(), 2u);
    EXPECT_FALSE(platform::Device::quitRequested());
}

// Both login cases fail with a server error, but 503 shows the alert alone while 500 also offers
// the retry.
INSTANTIATE_TEST_SUITE_P(
    Steps, TitleRetryTest,
    testing::Values(RetryCase{"server_time", "etc/CheckServerTime", 500, false, true},
                    RetryCase{"account_list_dropped", "auth/SelectAccount", 0, true, true},
                    RetryCase{"table_list", "model/List", 500, true, true},
                    RetryCase{"login", "auth/Login", 500, true, true},
                    RetryCase{"login_in_maintenance", "auth/Login", 503, true, false}),
    [](const testing::TestParamInfo<RetryCase>& info) { return std::string(info.param.name); });

TEST_F(TitleMainTest, ALoginReplyWithoutLoginDataOffersTheRetryToo) {
    // The request itself succeeds here and the reply simply has no login_data, so the test waits
    // for the retry popup directly and not for an alert.
    server.setReply("auth/Login", json{{"result", "ok"}});
    ASSERT_TRUE(toTouch());
    ASSERT_TRUE(press(title(), "Panel/TouchArea"));
    ASSERT_TRUE(runUntil([this] { return yesNoShown(); }));
    EXPECT_FALSE(gameRequested());
    EXPECT_EQ(textOf(yesNo()->gameObject(), kYesNoConfirmText), "Retry");
    EXPECT_EQ(server.receivedFor("auth/Login").size(), 1u);

    server.clearReply("auth/Login");
    ASSERT_TRUE(press(yesNo()->gameObject(), kYesNoConfirm));
    EXPECT_TRUE(runUntil(gameRequested));
    EXPECT_EQ(server.receivedFor("auth/Login").size(), 2u);
}

TEST_F(TitleMainTest, ASecondRunSkipsTheFirstRunStepsAndOpensTheGuardianAndHueAgencyScreens) {
    ASSERT_TRUE(toTouch());
    ASSERT_TRUE(touchToGame());
    ASSERT_TRUE(runUntil([] { return platform::Scenes::isLoaded("Game"); }, 2));

    int raidFrame = 0;
    // Counts how often the event is raised during the second run; it must be exactly once.
    Updater::addCallbackNoParam(Updater::CallbackKey::main_ui_raid_frame_on, this, "count",
                                [&raidFrame] { ++raidFrame; });
    // On a first run 0 brings up the agreement, so its absence below shows that a second run skips
    // the question.
    platform::Prefs::SetInt("view_agree", 0);  // a second run never asks
    // Begins after the first run, so the check for "prefab_load" concerns the second run alone.
    platform::LogCapture log;
    // Goes straight to the title without the "Start" scene, so the services are not started again.
    Scene::load(Scene::Type::title);
    ASSERT_TRUE(runUntil(atTouch));
    EXPECT_FALSE(isShown(title(), "PersonalDataPopup"));
    ASSERT_TRUE(touchToGame());
    EXPECT_FALSE(log.contains("prefab_load"));
    EXPECT_EQ(raidFrame, 1);
    EXPECT_EQ(UIManager::currentBelowType(), UIType::guardian);
    EXPECT_EQ(openedOn(UILayer::popup), UIType::hue_agency);
    // The server has been counting since the first run: one login for each run.
    EXPECT_EQ(server.receivedFor("auth/Login").size(), 2u);
}

}  // namespace
}  // namespace game

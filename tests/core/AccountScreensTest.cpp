// The account screens on their real layouts, over HTTP against the local server: the nickname popup of a
// new player and the restore popup of a withdrawn account.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/foundation/Lock.h"
#include "core/foundation/SimpleRoutine.h"
#include "core/login/GameLogin.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "core/platform/PluginControl.h"
#include "core/time/TickGenerator.h"
#include "core/time/TimeControl.h"
#include "platform/Analytics.h"
#include "platform/AssetCatalog.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/ui/Layout.h"
#include "player/AccountMakePopupUI.h"
#include "player/PlayerDataSet.h"
#include "player/WithdrawRestorePopup.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/ToastManager.h"
#include "shell/ui/ToastTestSlot.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenCanvas.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using platform::FrameLoop;
using platform::GameObject;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;
using testing_support::typeInto;
using Type = UI::Type;
using Names = std::vector<std::string>;

// Device clock and server time both start from this one value, in seconds, so countdown texts can
// be compared exactly.
constexpr int64_t kAccountScreensNow = 1'700'000'000;

// A UI canvas with the screen manager and its toast area, the request layer on the local server,
// delayed calls, the one-second tick, the tracking services and the sound channels on fixture sounds.
class AccountScreensTest : public testing::Test {
  protected:
    void SetUp() override {
        // A fixed clock moves only when a test advances it, so slow requests cannot shift a
        // countdown.
        platform::Clock::setFixed(static_cast<double>(kAccountScreensNow));
        platform::Clock::setUtcOffset(0);
        TimeControl::setServerTime(kAccountScreensNow);

        platform::AssetCatalog::setRoot(std::string(GAME_TEST_DATA_DIR) + "/fixtures/sound");
        {
            // The preload gets a host of its own that ends with this block. Its frames have zero
            // length, so no frame time passes, and the limit of 20 keeps a stuck preload from
            // hanging the test.
            platform::RoutineHost preload;
            preload.startRoutine(ResourceManager::preload(nullptr, nullptr));
            for (int i = 0; i < 20 && preload.runningRoutines() > 0; ++i) FrameLoop::step(0);
        }
        // Ticks, sounds and delayed calls live on this object, apart from the host that runs the
        // screens and requests.
        services = GameObject::create("StartMain");
        auto* mb = services->addComponent<platform::Component>();
        SoundControl::init(mb);
        PluginControl::init(mb);
        TickGenerator::init(*mb);

        canvas = testing_support::openManagerCanvas(host);
        ASSERT_TRUE(canvas);
        UIManager::initAllUI(&host);
        // Delayed calls run on the services' host, so that settle() waits for requests only.
        SimpleRoutine::init(mb);

        Comm::init(&host);
        // Requests go to the test's own server, so the replies set in each test are what the
        // screens receive.
        Comm::setSite(Comm::Type::main, server.baseUrl());
        // Error alerts are collected here instead of opening a popup, so a refused request can be
        // counted and does not cover the screen under test.
        CommUi::alert = [this](const std::string& text, bool) { alerts.push_back(text); };
        PlayerDataSet::player = std::make_shared<Player>();
        // The start-up work has to finish before the two clears below. Otherwise its events and
        // sounds would show up in the counts of the test.
        ASSERT_TRUE(settle());
        platform::Attribution::clearCalls();
        platform::AudioRecorder::clear();
    }

    bool settle() { return testing_support::settle(host); }
    // Frames covering the given seconds of frame time and device time.
    void runSeconds(double seconds) {
        // Both clocks move together in quarter seconds, so one second is four frames. Frame time
        // drives the tick and device time the countdown; with only one of them moving, the two
        // would drift apart. A quarter is exact in binary, so the loop adds no extra step.
        for (double t = 0; t < seconds; t += 0.25) {
            platform::Clock::advance(0.25);
            FrameLoop::step(0.25);
        }
    }

    static GameObject* view(Type t) { return testing_support::screenView(t); }
    template <class T>
    static T* screen(Type t) {
        return testing_support::screenAs<T>(t);
    }
    static bool shown(Type t) { return testing_support::screenShown(t); }
    // Keeps only the event records and cuts off the nine characters of "logEvent ", which leaves
    // the event name.
    static Names tracked() {
        Names out;
        for (auto& c : platform::Attribution::calls())
            if (c.rfind("logEvent ", 0) == 0) out.push_back(c.substr(9));
        return out;
    }
    static int buttonSounds() {
        return static_cast<int>(platform::AudioRecorder::plays("EffectSound").size());
    }
    // The lines of every toast on screen.
    static Names toasts() { return testing_support::toastLines(); }

    // Members are destroyed in reverse order, so the canvas and the services go before the host,
    // and the host with its running requests goes before the server.
    testing_support::TestServer server;
    platform::RoutineHost host;
    std::shared_ptr<GameObject> services;
    std::shared_ptr<GameObject> canvas;
    std::vector<std::string> alerts;
};

// ---- the nickname popup

TEST_F(AccountScreensTest, NicknameOpensEmptyWithItsTextsAndTheDefaultAnimation) {
    // The texts must be in place before the load, since the popup takes them when it opens.
    Locale::codeDict["SET_NICKNAME_DESCRIPTION"] = "Pick a name";
    Locale::codeDict["NAME_DUPLICATE_CHECK"] = "Check";
    Locale::codeDict["ALERT_POPUP_BTN_NAME"] = "OK";
    Locale::codeDict["NAME"] = "Name";
    UIManager::load(Type::account_make);
    ASSERT_TRUE(shown(Type::account_make));
    GameObject* v = view(Type::account_make);

    EXPECT_EQ(textOf(v, "Nickname/Text"), "Pick a name");
    EXPECT_EQ(textOf(v, "Nickname/Btn_Check/Text"), "Check");
    EXPECT_EQ(textOf(v, "Nickname/Btn_OK/Text"), "OK");
    EXPECT_EQ(textOf(v, "Nickname/InputField/Placeholder"), "Name");
    EXPECT_TRUE(isShown(v, "Nickname/Btn_OK"));
    EXPECT_EQ(screen<AccountMakePopupUI>(Type::account_make)->animator->currentState(), "NicknameDefault");
    EXPECT_EQ(tracked(), Names{"nickname_open"});

    // Every open reports again and starts from an empty entry.
    ASSERT_TRUE(typeInto(v, "Nickname/InputField", "Kim"));
    UIManager::load(Type::account_make);
    EXPECT_EQ(textOf(v, "Nickname/InputField/Text"), "");
    EXPECT_EQ(tracked(), (Names{"nickname_open", "nickname_open"}));
}

TEST_F(AccountScreensTest, AnEmptyEntryMakesBothButtonsDoNothing) {
    UIManager::load(Type::account_make);
    for (const char* button : {"Nickname/Btn_Check", "Nickname/Btn_OK"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(press(view(Type::account_make), button));
        // Settling first gives a request the time to arrive, so an empty list means that none was
        // sent.
        ASSERT_TRUE(settle());
        EXPECT_TRUE(server.received().empty());
        EXPECT_EQ(buttonSounds(), 0);
        EXPECT_TRUE(shown(Type::account_make));
    }
}

TEST_F(AccountScreensTest, TheCheckSendsTheEntryAndToastsTheFreeName) {
    Locale::codeDict["AVAILABLE_NAME"] = "{0} is free";
    server.setReply("player/CheckDuplicateName", {{"check_duplicate_name_response", {{"user_name", "Kim"}}}});
    UIManager::load(Type::account_make);
    ASSERT_TRUE(typeInto(view(Type::account_make), "Nickname/InputField", "Kim"));
    ASSERT_TRUE(press(view(Type::account_make), "Nickname/Btn_Check"));
    EXPECT_EQ(buttonSounds(), 1);
    ASSERT_TRUE(settle());

    // Only the typed name goes out, and the check leaves the player unnamed: the name is stored by
    // the change request alone.
    EXPECT_EQ(server.lastFields("player/CheckDuplicateName"), (server::Fields{{"name", "Kim"}}));
    EXPECT_EQ(toasts(), Names{"Kim is free"});
    EXPECT_TRUE(shown(Type::account_make));
    EXPECT_EQ(PlayerDataSet::player->name, "");
}

TEST_F(AccountScreensTest, MarkupInTheEntryIsToastedAsWritten) {
    Locale::codeDict["AVAILABLE_NAME"] = "<color=#00ff00>{0}</color> is free";
    // The reply names "x" while the toast below shows the typed text, so the toast is built from
    // the entry and not from the reply.
    server.setReply("player/CheckDuplicateName", {{"check_duplicate_name_response", {{"user_name", "x"}}}});
    UIManager::load(Type::account_make);
    ASSERT_TRUE(typeInto(view(Type::account_make), "Nickname/InputField", "<size=99>Kim"));
    ASSERT_TRUE(press(view(Type::account_make), "Nickname/Btn_Check"));
    ASSERT_TRUE(settle());

    EXPECT_EQ(server.lastFields("player/CheckDuplicateName"), (server::Fields{{"name", "<size=99>Kim"}}));
    const std::string zw = "\xE2\x80\x8B";  // after a "<", it keeps the "<" from opening a tag
    // Only the "<" of the entry gets the zero-width space. The color tags of the message still
    // work, and the server receives the entry unchanged.
    EXPECT_EQ(toasts(), Names{"<color=#00ff00><" + zw + "size=99>Kim</color> is free"});
}

TEST_F(AccountScreensTest, AnAcceptedNameAnimatesThenClosesAfterThreeSecondsAndLowersTitle) {
    server.setReply("player/ChangeName", {{"change_name_response", {{"user_name", "Kim"}}}});
    // Raised here as the title flow would hold it while the popup is open. The popup has to lower
    // it when it closes, and not earlier.
    Lock::start("title");
    UIManager::load(Type::account_make);
    auto* popup = screen<AccountMakePopupUI>(Type::account_make);
    ASSERT_TRUE(typeInto(view(Type::account_make), "Nickname/InputField", "Kim"));
    // No duplicate check first.
    ASSERT_TRUE(press(view(Type::account_make), "Nickname/Btn_OK"));
    EXPECT_EQ(buttonSounds(), 1);
    ASSERT_TRUE(settle());
    // Taken once the answer is in, because the three seconds count from acceptance and not from
    // the press. The tolerance of 0.1 allows for the frames in between.
    const double accepted = FrameLoop::time();
    EXPECT_EQ(popup->animator->currentState(), "NicknameAni");

    EXPECT_EQ(server.lastFields("player/ChangeName"), (server::Fields{{"name", "Kim"}}));
    EXPECT_EQ(PlayerDataSet::player->name, "Kim");
    // With the button hidden, the name cannot be sent a second time while the animation plays.
    EXPECT_FALSE(isShown(view(Type::account_make), "Nickname/Btn_OK"));
    EXPECT_EQ(tracked(), (Names{"nickname_open", "nickname_done"}));
    EXPECT_TRUE(shown(Type::account_make));
    EXPECT_TRUE(Lock::onLock("title"));

    // The 600 is only an upper bound, so that a popup that never closes fails the test instead of
    // hanging it.
    ASSERT_TRUE(FrameLoop::runUntil([] { return !shown(Type::account_make); }, 600));
    EXPECT_NEAR(FrameLoop::time() - accepted, 3.0, 0.1);
    EXPECT_FALSE(Lock::onLock("title"));
}

TEST_F(AccountScreensTest, ARefusedNameKeepsThePopupOpenForAnotherTry) {
    server.setStatus("player/ChangeName", 400, R"({"message":"name in use"})");
    Lock::start("title");
    UIManager::load(Type::account_make);
    ASSERT_TRUE(typeInto(view(Type::account_make), "Nickname/InputField", "Kim"));
    ASSERT_TRUE(press(view(Type::account_make), "Nickname/Btn_OK"));
    ASSERT_TRUE(settle());
    // Longer than the three seconds an accepted name waits before closing, so a close started by
    // mistake would show here.
    runSeconds(4);

    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(shown(Type::account_make));
    EXPECT_TRUE(isShown(view(Type::account_make), "Nickname/Btn_OK"));
    EXPECT_EQ(screen<AccountMakePopupUI>(Type::account_make)->animator->currentState(), "NicknameDefault");
    // The lock stays up after a refusal, since the player still has no name and the title must
    // keep waiting.
    EXPECT_TRUE(Lock::onLock("title"));
    EXPECT_EQ(PlayerDataSet::player->name, "");
}

TEST_F(AccountScreensTest, TheBackKeyDoesNotCloseTheNicknamePopup) {
    UIManager::load(Type::account_make);
    UIManager::onPressBackButon();
    EXPECT_TRUE(shown(Type::account_make));
    // The popup is also still the one on its layer, not merely visible.
    EXPECT_EQ(UIManager::openedOn(UILayer::popup)->type, Type::account_make);
}

// ---- the restore popup

TEST_F(AccountScreensTest, RestoreCountsDownEachSecondToTheDeactivationTime) {
    GameLogin::deactivatedPlayer = std::make_shared<GameLogin::DeactivatedPlayer>();
    // One day and three seconds ahead, which the text shows as "01. 00:00:03": days first, then
    // hours, minutes and seconds.
    const int64_t end = kAccountScreensNow + 86'400 + 3;
    GameLogin::deactivatedPlayer->deactivation_at_tick = end;
    UIManager::load(Type::withdraw_restore, WithdrawRestorePopup::makeParam(nullptr));
    ASSERT_TRUE(shown(Type::withdraw_restore));
    GameObject* v = view(Type::withdraw_restore);
    EXPECT_EQ(textOf(v, "Popup/Time/text"), "01. 00:00:03");
    runSeconds(1);
    EXPECT_EQ(textOf(v, "Popup/Time/text"), "01. 00:00:02");
    runSeconds(1);
    EXPECT_EQ(textOf(v, "Popup/Time/text"), "01. 00:00:01");
}

TEST_F(AccountScreensTest, PastTheEndTheCountdownStopsAndThePopupStays) {
    GameLogin::deactivatedPlayer = std::make_shared<GameLogin::DeactivatedPlayer>();
    GameLogin::deactivatedPlayer->deactivation_at_tick = kAccountScreensNow + 2;
    UIManager::load(Type::withdraw_restore, WithdrawRestorePopup::makeParam(nullptr));
    auto* popup = screen<WithdrawRestorePopup>(Type::withdraw_restore);
    // Makes sure the timer was running at first; otherwise the check for a stopped one would prove
    // nothing.
    ASSERT_TRUE(popup->timer->is_tick);
    // The end is 2 s away, so 4 s go well past it.
    runSeconds(4);
    EXPECT_FALSE(popup->timer->is_tick);
    const std::string last = textOf(view(Type::withdraw_restore), "Popup/Time/text");
    runSeconds(2);
    // Two more seconds leave the text as it was, so the countdown does not run on below zero.
    EXPECT_EQ(textOf(view(Type::withdraw_restore), "Popup/Time/text"), last);
    EXPECT_TRUE(shown(Type::withdraw_restore));
}

TEST_F(AccountScreensTest, RestoreReactivatesThenClosesAndRunsTheAction) {
    GameLogin::deactivatedPlayer = std::make_shared<GameLogin::DeactivatedPlayer>();
    GameLogin::deactivatedPlayer->deactivation_at_tick = kAccountScreensNow + 600;
    bool closedWhenRun = false;
    int runs = 0;
    UIManager::load(Type::withdraw_restore, WithdrawRestorePopup::makeParam([&] {
                        ++runs;
                        // Notes whether the popup was already gone when the action ran. The action
                        // may open the next screen, so the close has to come first.
                        closedWhenRun = !shown(Type::withdraw_restore);
                    }));
    ASSERT_TRUE(press(view(Type::withdraw_restore), "Popup/btn_ok"));
    EXPECT_TRUE(shown(Type::withdraw_restore));  // until the server answers
    ASSERT_TRUE(settle());

    // Pins the size of the request: a field added to or dropped from the reactivation call changes
    // this count.
    EXPECT_EQ(server.lastFields("player/ActivatePlayer").size(), 13u);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(closedWhenRun);
}

TEST_F(AccountScreensTest, RestoreRefusedOrCancelledRunsNoAction) {
    GameLogin::deactivatedPlayer = std::make_shared<GameLogin::DeactivatedPlayer>();
    GameLogin::deactivatedPlayer->deactivation_at_tick = kAccountScreensNow + 600;
    int runs = 0;
    server.setStatus("player/ActivatePlayer", 400, R"({"message":"expired"})");
    UIManager::load(Type::withdraw_restore, WithdrawRestorePopup::makeParam([&] { ++runs; }));
    // The refusal raises one alert and leaves the popup open, so the player can still cancel or
    // try again.
    ASSERT_TRUE(press(view(Type::withdraw_restore), "Popup/btn_ok"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(shown(Type::withdraw_restore));

    ASSERT_TRUE(press(view(Type::withdraw_restore), "Popup/btn_no"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(shown(Type::withdraw_restore));
    EXPECT_EQ(runs, 0);
    // Still the one request from the first press: cancelling closes the popup without contacting
    // the server.
    EXPECT_EQ(server.receivedFor("player/ActivatePlayer").size(), 1u);
}

TEST_F(AccountScreensTest, AnOpenWithoutAnActionKeepsTheLastOne) {
    GameLogin::deactivatedPlayer = std::make_shared<GameLogin::DeactivatedPlayer>();
    GameLogin::deactivatedPlayer->deactivation_at_tick = kAccountScreensNow + 600;
    int runs = 0;
    UIManager::load(Type::withdraw_restore, WithdrawRestorePopup::makeParam([&] { ++runs; }));
    // Closed without a button, so the action has not run yet. The single run counted at the end
    // therefore comes from the second open, which passed no action of its own.
    UIManager::unload(Type::withdraw_restore, false);
    UIManager::load(Type::withdraw_restore);
    ASSERT_TRUE(press(view(Type::withdraw_restore), "Popup/btn_ok"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace game

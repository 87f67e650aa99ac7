// Local notifications and push messaging over the push stand-in: the kinds' schedules, the push setting,
// pushed messages shown locally, the token events, and the token upload over HTTP to the local server.
#include "core/platform/NotiControl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/config/Setting.h"
#include "core/net/Comm.h"
#include "core/platform/AnalyticsMessagingService.h"
#include "core/platform/PluginControl.h"
#include "platform/Analytics.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "platform/Push.h"
#include "shell/locale/Locale.h"
#include "support/TestServer.h"

namespace game {
namespace {

using platform::Attribution;
using platform::FrameLoop;
using platform::Push;
using Kind = NotiControl::NotiEnum;

// With the clock fixed here, due times can be computed exactly: a delay of 125 seconds is due at
// 1'700'000'125.
constexpr double kPushNow = 1'700'000'000;

// The texts of the notifications, the clock fixed, and a source per kind whose seconds the test sets
// (none: the content's record is not loaded).
class NotiControlTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Clock::setFixed(kPushNow);
        // The title is shared by all three kinds; only the descriptions differ.
        Locale::codeDict["HARVEST_NOTIFICATION_TITLE"] = "Ready!";
        Locale::codeDict["HARVEST_NOTIFICATION_DESCRIPTION"] = "The mine is full";
        Locale::codeDict["TOWER_NOTIFICATION_DESCRIPTION"] = "Tower tickets are full";
        Locale::codeDict["DUNGEON_NOTIFICATION_DESCRIPTION"] = "Dungeon tickets are full";
        // Each source reads seconds when it is asked, so a test can change a value without
        // registering again. The function holds a pointer to this fixture, which is why each
        // SetUp() replaces the sources.
        for (Kind k : {Kind::mine, Kind::tower, Kind::dungeon})
            NotiControl::setFullTickSource(k, [this, k] { return seconds[static_cast<int>(k)]; });
    }

    // Indexed by the kind's number: 0 mine, 1 tower, 2 dungeon. The entries start absent, so a
    // kind has no seconds until the test sets them.
    std::optional<int> seconds[3];
};

TEST_F(NotiControlTest, EachKindIsScheduledUnderItsIdWithItsTextsDelayAndLook) {
    struct Case {
        Kind kind;
        int secs;
        const char* body;
    };
    for (const Case& c : {Case{Kind::mine, 3600, "The mine is full"}, Case{Kind::tower, 125, "Tower tickets are full"},
                          Case{Kind::dungeon, 90000, "Dungeon tickets are full"}}) {
        // Clears the previous round, so exactly one notification is expected in each.
        Push::reset();
        seconds[static_cast<int>(c.kind)] = c.secs;
        NotiControl::setNotification(c.kind);

        auto s = Push::scheduled();
        ASSERT_EQ(s.size(), 1u) << c.body;
        EXPECT_EQ(s[0].id, static_cast<int>(c.kind));
        EXPECT_EQ(s[0].title, "Ready!");
        EXPECT_EQ(s[0].text, c.body);
        EXPECT_EQ(s[0].delaySeconds, c.secs);
        EXPECT_DOUBLE_EQ(s[0].dueUnix, kPushNow + c.secs);
        EXPECT_EQ(s[0].icon, Push::kAppIcon);
        EXPECT_EQ(s[0].smallIconColor, (Push::Color{1.0f, 0.3f, 0.15f, 1.0f}));
        EXPECT_FALSE(s[0].silent);
    }
}

// Notifications are on unless the stored text reads as false in either spelling. An absent key and
// text that is neither true nor false both count as on.
TEST_F(NotiControlTest, PushSettingDecides) {
    struct Case {
        std::optional<std::string> push;  // absent: never set
        bool scheduled;
    };
    for (const Case& c : {Case{std::nullopt, true}, Case{"True", true}, Case{"False", false}, Case{"false", false},
                          Case{"garbage", true}}) {
        Push::reset();
        // Removes the previous round's value; otherwise the absent case would not be tested.
        platform::Prefs::DeleteKey("PUSH");
        if (c.push) platform::Prefs::SetString("PUSH", *c.push);
        seconds[0] = 60;
        NotiControl::setNotification(Kind::mine);
        // The call with its own texts obeys the same setting as the kinds, hence two notifications
        // or none.
        NotiControl::setNotification("Sale", "Now on");
        EXPECT_EQ(Push::scheduled().size(), c.scheduled ? 2u : 0u) << c.push.value_or("(absent)");
    }
}

TEST_F(NotiControlTest, FullStoreOrUnloadedContentLeavesTheEarlierNotificationInPlace) {
    seconds[0] = 600;
    NotiControl::setNotification(Kind::mine);
    // Forgets the recorded calls but not the schedule, which is checked again at the end.
    Push::clearCalls();

    seconds[0] = 0;  // the harvest left the store full
    NotiControl::setNotification(Kind::mine);
    seconds[0] = std::nullopt;  // the record is not loaded
    NotiControl::setNotification(Kind::mine);
    NotiControl::setFullTickSource(Kind::mine, nullptr);
    NotiControl::setNotification(Kind::mine);

    // Not even a cancel may be recorded: with nothing new to schedule, the 600-second notification
    // has to survive all three calls.
    EXPECT_TRUE(Push::calls().empty());
    ASSERT_EQ(Push::scheduled().size(), 1u);
    EXPECT_EQ(Push::scheduled()[0].delaySeconds, 600);
}

TEST_F(NotiControlTest, ANewScheduleOfAKindReplacesTheEarlierOne) {
    seconds[1] = 500;
    NotiControl::setNotification(Kind::tower);
    seconds[0] = 40;
    NotiControl::setNotification(Kind::mine);
    // Moves the clock between the two tower schedules, so the second must be counted from the new
    // time: 100 + 900 seconds after the start.
    platform::Clock::advance(100);
    seconds[1] = 900;
    NotiControl::setNotification(Kind::tower);

    auto s = Push::scheduled();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].id, 0);
    EXPECT_EQ(s[1].id, 1);
    EXPECT_DOUBLE_EQ(s[1].dueUnix, kPushNow + 100 + 900);
    auto calls = Push::calls();
    // The old notification is cancelled before the new one is scheduled. Both use id 1, so the
    // other order would cancel the new one.
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
              (std::vector<std::string>{"cancel 1", "schedule 1 900"}));
}

TEST_F(NotiControlTest, InitCancelsEverythingScheduledBefore) {
    seconds[0] = 60;
    seconds[2] = 70;
    NotiControl::setNotification(Kind::mine);
    NotiControl::setNotification(Kind::dungeon);
    // Belongs to no kind, so cancelling kind by kind would miss it; initNotification() has to
    // cancel everything.
    NotiControl::sendNotification(30, "t", "x");
    platform::LogCapture log;

    NotiControl::initNotification();
    EXPECT_TRUE(NotiControl::onInitNoti);
    EXPECT_TRUE(Push::scheduled().empty());
    // The last two calls fix the order: the last intent is read before everything is cancelled.
    auto calls = Push::calls();
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
              (std::vector<std::string>{"getLastIntent", "cancelAll"}));
    EXPECT_TRUE(log.contains("CancelAllNotifications pre"));
    EXPECT_TRUE(log.contains("CancelAllNotifications after"));

    // Scheduling still works after the start, and clearNotification() takes back a single kind.
    seconds[1] = 10;
    NotiControl::setNotification(Kind::tower);
    NotiControl::clearNotification(Kind::tower);
    EXPECT_TRUE(Push::scheduled().empty());
}

// ---- messaging, with the analytics service ready unless a test says otherwise

class PushMessagingTest : public NotiControlTest {
protected:
    void SetUp() override {
        // The base fixture comes first, so the clock, texts and sources are in place before any
        // service starts.
        NotiControlTest::SetUp();
        hostObject = platform::GameObject::create("StartMain");
        PluginControl::init(hostObject->addComponent<platform::Component>());
        ASSERT_TRUE(FrameLoop::runUntil([] { return platform::Analytics::pendingAnswers() == 0; }, 20));
        ASSERT_TRUE(AnalyticsMessagingService::isServiceInit);
        // Requests run as routines on commHost and go to the local server, so both must be set
        // before a test uploads a token.
        Comm::init(&commHost);
        Comm::setSite(Comm::Type::main, server.baseUrl());
    }

    static std::vector<std::string> attributionNames() {
        std::vector<std::string> out;
        for (auto& e : Attribution::events()) out.push_back(e.name);
        return out;
    }

    // Steps frames until the server has received count token uploads and every send has ended, or a few
    // seconds have passed.
    bool uploaded(size_t count = 1) {
        // The deadline uses the steady clock because the platform clock is fixed and would never
        // reach it.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Waits for both: a request can have reached the server while its routine has not yet
        // handled the reply. The count covers the whole test, so a second upload is awaited with
        // 2.
        while (server.receivedFor("plugin/FCMUpdate").size() < count || commHost.runningRoutines() > 0) {
            if (std::chrono::steady_clock::now() > end) return false;
            FrameLoop::step(1.0 / 60.0);
            // The server answers in real time, not in frame time, so the loop gives it a moment
            // between steps.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Members are destroyed in reverse order, so the routine host is gone before the server it
    // talks to.
    testing_support::TestServer server;
    platform::RoutineHost commHost;
    std::shared_ptr<platform::GameObject> hostObject;
};

TEST_F(PushMessagingTest, MessageWithANotificationIsShownOnceASecondLater) {
    platform::LogCapture log;
    Push::receiveMessage({"sender-1", Push::Notification{"Event!", "Come back"}, {{"kind", "promo"}}});

    auto s = Push::scheduled();
    ASSERT_EQ(s.size(), 1u);
    // A pushed message is scheduled without an id, unlike the kinds, so it does not replace a
    // kind's notification.
    EXPECT_FALSE(s[0].id.has_value());
    EXPECT_EQ(s[0].delaySeconds, 1);
    EXPECT_EQ(s[0].title, "Event!");
    EXPECT_EQ(s[0].text, "Come back");
    EXPECT_EQ(s[0].icon, Push::kAppIcon);
    EXPECT_TRUE(log.contains("Received a new message from: sender-1"));
    EXPECT_TRUE(log.contains("  kind: promo"));
    EXPECT_EQ(attributionNames(), (std::vector<std::string>{"on_message_received"}));
}

TEST_F(PushMessagingTest, DataOnlyMessageShowsNothingAndIsStillReported) {
    Push::receiveMessage({"sender-2", std::nullopt, {{"a", "1"}}});
    // The second message does carry a notification, but push is now off. Both ways of showing
    // nothing still report the event.
    platform::Prefs::SetString("PUSH", "False");
    Push::receiveMessage({"sender-3", Push::Notification{"T", "B"}, {}});

    EXPECT_TRUE(Push::scheduled().empty());
    EXPECT_EQ(attributionNames(), (std::vector<std::string>{"on_message_received", "on_message_received"}));
}

TEST_F(PushMessagingTest, TokenIsRegisteredForUninstallTrackingAndReported) {
    platform::LogCapture log;
    Push::receiveToken("device-token-xyz");
    EXPECT_EQ(Attribution::uninstallToken(), "device-token-xyz");
    EXPECT_EQ(attributionNames(), (std::vector<std::string>{"on_token_received"}));
    // The token is passed on for uninstall tracking but must not be written to the log.
    EXPECT_FALSE(log.contains("device-token-xyz"));
}

TEST_F(PushMessagingTest, UploadSendsTokenLanguagePushWishAndBuildType) {
    server.setReply("plugin/FCMUpdate", nlohmann::json::object());
    Push::script().token = "tok-1";
    Setting::build_type = SettingInfo::BuildType::global;
    Locale::setCurLocaleLang(Language::English);
    platform::LogCapture log;

    AnalyticsMessagingService::UpdateFCMToken();
    ASSERT_TRUE(uploaded());
    // The fields are compared in this order, and later checks pick the locale by index 1 and the
    // push wish by index 2. isPushDisable is the opposite of the stored setting; here none is
    // stored, so push is on and "False" is sent.
    EXPECT_EQ(server.lastFields("plugin/FCMUpdate"),
              (server::Fields{{"token", "tok-1"}, {"locale", "English"}, {"isPushDisable", "False"},
                              {"buildType", "global"}}));
    EXPECT_FALSE(log.contains("tok-1"));

    // After a language change the new language goes out.
    Locale::setCurLocaleLang(Language::Korean);
    AnalyticsMessagingService::UpdateFCMToken();
    ASSERT_TRUE(uploaded(2));
    EXPECT_EQ(server.lastFields("plugin/FCMUpdate")[1], (std::pair<std::string, std::string>{"locale", "Korean"}));
}

TEST_F(PushMessagingTest, TurningPushOffCancelsScheduledNotificationsAndTellsTheServer) {
    server.setReply("plugin/FCMUpdate", nlohmann::json::object());
    seconds[0] = 300;
    seconds[1] = 400;
    NotiControl::setNotification(Kind::mine);
    NotiControl::setNotification(Kind::tower);
    ASSERT_EQ(Push::scheduled().size(), 2u);

    platform::Prefs::SetString("PUSH", "False");  // the settings toggle, then its upload
    AnalyticsMessagingService::UpdateFCMToken();
    // Checked before any frame is stepped: the cancelling happens inside the call and does not
    // wait for the token or the server.
    EXPECT_TRUE(Push::scheduled().empty());
    ASSERT_TRUE(uploaded());
    EXPECT_EQ(server.lastFields("plugin/FCMUpdate")[2], (std::pair<std::string, std::string>{"isPushDisable", "True"}));

    // Turning it on again cancels nothing.
    platform::Prefs::SetString("PUSH", "True");
    // Gives the upload something it could cancel; with push on, this notification has to remain.
    NotiControl::setNotification(Kind::mine);
    AnalyticsMessagingService::UpdateFCMToken();
    EXPECT_EQ(Push::scheduled().size(), 1u);
}

TEST_F(PushMessagingTest, NoTokenMeansNoUpload) {
    server.setReply("plugin/FCMUpdate", nlohmann::json::object());
    Push::script().error = "SERVICE_NOT_AVAILABLE";
    AnalyticsMessagingService::UpdateFCMToken();
    // Waits until the token request has failed. Before that, the lack of an upload would show
    // nothing.
    ASSERT_TRUE(FrameLoop::runUntil([] { return Push::pendingAnswers() == 0; }, 20));
    EXPECT_EQ(commHost.runningRoutines(), 0);  // no request was started
    EXPECT_TRUE(server.receivedFor("plugin/FCMUpdate").empty());
}

TEST_F(PushMessagingTest, ServiceNotReadyDropsTokensMessagesAndTheUpload) {
    // Undoes the readiness that SetUp() reached, while the routine host and the server stay
    // usable, so a missing upload is due to the service state alone.
    AnalyticsMessagingService::reset();  // as after a failed dependency check
    server.setReply("plugin/FCMUpdate", nlohmann::json::object());
    Attribution::clearCalls();
    platform::LogCapture log;

    AnalyticsMessagingService::OnTokenReceived("t");
    AnalyticsMessagingService::OnMessageReceived({"s", Push::Notification{"T", "B"}, {}});
    AnalyticsMessagingService::UpdateFCMToken();
    // Gives work put off to a later frame the chance to show up before the checks.
    FrameLoop::runFrames(5);

    EXPECT_TRUE(Attribution::events().empty());
    EXPECT_TRUE(Attribution::uninstallToken().empty());
    EXPECT_TRUE(Push::scheduled().empty());
    auto calls = Push::calls();
    // The upload stops before it asks for a token, not just before it sends one.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "getToken"), 0);
    EXPECT_EQ(commHost.runningRoutines(), 0);
    EXPECT_TRUE(log.contains("did not start"));
}

}  // namespace
}  // namespace game

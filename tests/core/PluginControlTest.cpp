// Tracking through PluginControl over the attribution and analytics stand-ins: start, readiness (also on
// another thread), events with and without parameters, once-per-installation events across a restart,
// ad revenue, the custom user id, the region text, retention minutes, and keys kept out of the log.
#include "core/platform/PluginControl.h"

#include <gtest/gtest.h>

#include "core/config/LaunchSettings.h"
#include "core/config/SettingInfo.h"
#include "core/foundation/Lock.h"
#include "core/login/ExternalLogin.h"
#include "core/platform/AnalyticsMessagingService.h"
#include "core/platform/AttributionService.h"
#include "core/time/TickTimeControl.h"
#include "platform/Analytics.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameServices.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "platform/Push.h"

namespace game {
namespace {

using platform::Analytics;
using platform::Attribution;
using platform::FrameLoop;
using Names = std::vector<std::string>;

Names attributionNames() {
    Names out;
    for (auto& e : Attribution::events()) out.push_back(e.name);
    return out;
}

// After start() this list begins with "Analytics Init", which init sends itself; after
// startReady() it holds only what the test sent.
Names analyticsNames() {
    Names out;
    for (auto& e : Analytics::events()) out.push_back(e.name);
    return out;
}

// A start object as the first scene has it, and the services started on it.
class PluginControlTest : public testing::Test {
protected:
    // Creates the host but starts no service, so a test can first script the analytics answer or
    // apply settings and then call start() itself.
    void SetUp() override {
        hostObject = platform::GameObject::create("StartMain");
        host = hostObject->addComponent<platform::Component>();
    }

    // Returns while the dependency check is still open: isServiceInit turns true only once the
    // answer has come, through settle() or joinThreads().
    void start() { PluginControl::init(host); }
    // Steps frames until the analytics service has answered.
    static void settle() {
        // A failing ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(FrameLoop::runUntil([] { return Analytics::pendingAnswers() == 0; }, 20));
    }
    // Clears both call records at the end, so the start event and the dependency check stay out of
    // what a test compares.
    void startReady() {
        start();
        settle();
        ASSERT_TRUE(AnalyticsMessagingService::isServiceInit);
        Attribution::clearCalls();
        Analytics::clearCalls();
    }

    // The process ends and starts again on the same installation: the preference file stays.
    void restart() {
        // Both runs share one process, so static state has to be reset by hand, while the host
        // object is kept. The resets must come before startReady(), or isServiceInit would still
        // be true from the first run and the new start would prove nothing.
        platform::Prefs::close();
        // The braced list needs one common type, so each entry must be a static function with the
        // same signature as the others.
        for (auto reset : {PluginControl::reset, TrackingManager::reset, AnalyticsMessagingService::reset,
                           AttributionService::reset, Attribution::reset, Analytics::reset})
            reset();
        startReady();
    }

    // Keeps the object alive; host is a plain pointer to a component on it and is valid only as
    // long as the object is.
    std::shared_ptr<platform::GameObject> hostObject;
    platform::Component* host = nullptr;
};

// ---- start

TEST_F(PluginControlTest, InitStartsAttributionUnderTheHostAndSendsTheAnalyticsStartEvent) {
    platform::LogCapture log;
    start();

    EXPECT_EQ(PluginControl::mb, host);
    auto obj = hostObject->find(AttributionService::kObjectName);
    ASSERT_TRUE(obj);
    auto* sdk = obj->getComponent<platform::AttributionComponent>();
    ASSERT_TRUE(sdk);
    EXPECT_EQ(sdk->config().apiKey, SettingInfo::attributionApiKey);
    EXPECT_EQ(sdk->config().apiSecret, SettingInfo::attributionApiSecret);
    EXPECT_TRUE(sdk->config().startOnCreation);
    EXPECT_TRUE(Attribution::started());

    // The start event goes out before the dependency check, so it is recorded although the service
    // is not ready yet. Events sent through tracking() in that state are dropped for analytics.
    EXPECT_EQ(Analytics::calls(), (Names{"logEvent Analytics Init", "checkDependencies"}));
    EXPECT_FALSE(AnalyticsMessagingService::isServiceInit);
    EXPECT_TRUE(log.contains("plugin init start"));
    EXPECT_TRUE(log.contains("plugin init end"));

    settle();
    EXPECT_TRUE(AnalyticsMessagingService::isServiceInit);
    EXPECT_EQ(Analytics::appOptions()->appId, SettingInfo::analyticsAppId);
    EXPECT_EQ(platform::Push::listenerCount(), 2);  // token and message events
}

TEST_F(PluginControlTest, EventsBeforeReadinessReachAttributionOnly) {
    start();
    // Attribution takes this event at once. Analytics neither takes it now nor gets it replayed
    // after settle(), so its list goes from the start event straight to "later".
    PluginControl::tracking("early");
    settle();
    PluginControl::tracking("later");

    EXPECT_EQ(attributionNames(), (Names{"early", "later"}));
    EXPECT_EQ(analyticsNames(), (Names{"Analytics Init", "later"}));
}

TEST_F(PluginControlTest, ReadinessAnsweredOnAnotherThreadOnlySetsTheFlag) {
    // Must be set before start(), which begins the dependency check.
    Analytics::script().answerOnOtherThread = true;
    start();
    // No frame is stepped in this test, so the flag and both listeners must come from the
    // answering thread alone. The join also makes its writes visible here.
    Analytics::joinThreads();

    EXPECT_TRUE(AnalyticsMessagingService::isServiceInit);
    EXPECT_EQ(platform::Push::listenerCount(), 2);
    PluginControl::tracking("after");
    EXPECT_EQ(analyticsNames(), (Names{"Analytics Init", "after"}));
}

TEST_F(PluginControlTest, FailedDependencyCheckIsLoggedOnceAndDropsEventsAndMessaging) {
    Analytics::script().dependencies = Analytics::DependencyStatus::UnavailableMissing;
    platform::LogCapture log;
    start();
    settle();
    // Further frames after the answer would bring out a status line that is logged repeatedly.
    FrameLoop::runFrames(3);

    EXPECT_FALSE(AnalyticsMessagingService::isServiceInit);
    EXPECT_EQ(platform::Push::listenerCount(), 0);
    int statusLines = 0;
    // The comparison adds 1 for a line that names the status and 0 for another.
    for (auto& l : log.lines()) statusLines += l.find("UnavailableMissing") != std::string::npos;
    EXPECT_EQ(statusLines, 1);

    PluginControl::tracking("dropped");
    EXPECT_EQ(analyticsNames(), (Names{"Analytics Init"}));
    EXPECT_EQ(attributionNames(), (Names{"dropped"}));
    // Messaging events that still come are ignored with an error.
    AnalyticsMessagingService::OnTokenReceived("tok");
    EXPECT_TRUE(Attribution::uninstallToken().empty());
    EXPECT_TRUE(log.contains("did not start"));
}

// ---- events

TEST_F(PluginControlTest, EmptyNameReportsNothingToEitherService) {
    startReady();
    platform::LogCapture log;
    PluginControl::tracking("");
    PluginControl::tracking("", TrackingParams{{"a", 1}});
    // The once-only path would also save a mark, which is why the preference key is checked below.
    PluginControl::trackingOnce("");

    EXPECT_TRUE(Attribution::events().empty());
    EXPECT_TRUE(Analytics::events().empty());
    EXPECT_TRUE(log.lines().empty());
    // The key is "tracking_" plus the event name, so an empty name would leave exactly this key
    // behind.
    EXPECT_FALSE(platform::Prefs::HasKey("tracking_"));
}

TEST_F(PluginControlTest, ParametersReachAttributionAsADictionaryAndAnalyticsAsTextPairs) {
    startReady();
    // Values of four types become text: true turns into "True" and 120 into "120". The expected
    // lists are in key order, not in the order given here.
    PluginControl::tracking("stage_clear", TrackingParams{{"stage", 120}, {"boss", true}, {"ratio", 1.5}, {"who", "x"}});
    PluginControl::tracking("plain");

    ASSERT_EQ(Attribution::events().size(), 2u);
    std::map<std::string, std::string> expected{{"boss", "True"}, {"ratio", "1.5"}, {"stage", "120"}, {"who", "x"}};
    EXPECT_EQ(Attribution::events()[0].parameters, expected);
    // An event without parameters has no dictionary at all on the attribution side, while
    // analytics gets an empty list.
    EXPECT_FALSE(Attribution::events()[1].parameters.has_value());

    auto events = Analytics::events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].parameters,
              (Analytics::Parameters{{"boss", "True"}, {"ratio", "1.5"}, {"stage", "120"}, {"who", "x"}}));
    EXPECT_TRUE(events[1].parameters.empty());
}

// ---- once per installation

TEST_F(PluginControlTest, TrackingOnceReportsOncePerInstallationAcrossRestarts) {
    startReady();
    PluginControl::trackingOnce("app_open");
    PluginControl::trackingOnce("app_open");
    EXPECT_EQ(attributionNames(), (Names{"app_open"}));
    EXPECT_EQ(analyticsNames(), (Names{"app_open"}));
    // This saved mark is what holds back later calls, also after a restart.
    EXPECT_EQ(platform::Prefs::GetInt("tracking_app_open"), 1);

    // restart() ends by clearing the recorded calls, so the names below come from the second run
    // only. "app_open" is missing from them because its mark was read back from the preferences.
    restart();
    PluginControl::trackingOnce("app_open");
    PluginControl::trackingOnce("first_rebirth");
    EXPECT_EQ(attributionNames(), (Names{"first_rebirth"}));
    // An ordinary event is reported every time.
    PluginControl::tracking("app_open");
    EXPECT_EQ(attributionNames(), (Names{"first_rebirth", "app_open"}));
}

TEST_F(PluginControlTest, TrackingOnceCountsAnEventDroppedBeforeReadinessAsReported) {
    start();
    PluginControl::trackingOnce("app_open");  // the analytics service is not ready yet
    settle();
    // The first call saved the mark although analytics dropped the event. This one therefore
    // reaches neither service: attribution keeps its single event and analytics never gets one.
    PluginControl::trackingOnce("app_open");
    EXPECT_EQ(attributionNames(), (Names{"app_open"}));
    EXPECT_EQ(analyticsNames(), (Names{"Analytics Init"}));
}

// ---- ad revenue and user id

TEST_F(PluginControlTest, AdRevenueGoesToAttributionWithTheNetworkName) {
    startReady();
    TrackingManager::TrackAdRevenue(AdsInfo::AdsManagerType::FallbackAdNetwork, 0.0125, "USD", "mediated-net");
    // The enum has no name for 0, so the platform is reported as the number's text, "0". An empty
    // network name is no reason to drop the revenue.
    TrackingManager::TrackAdRevenue(static_cast<AdsInfo::AdsManagerType>(0), 0.5, "KRW", "");

    ASSERT_EQ(Attribution::adRevenues().size(), 2u);
    // The record holds the currency before the amount, the reverse of the order of the arguments
    // to TrackAdRevenue.
    EXPECT_EQ(Attribution::adRevenues()[0], (Attribution::AdRevenue{"FallbackAdNetwork", "USD", 0.0125, "mediated-net"}));
    EXPECT_EQ(Attribution::adRevenues()[1].adPlatform, "0");
    EXPECT_TRUE(Analytics::events().empty());
}

TEST_F(PluginControlTest, CustomUserIdFallsBackToTheDeviceIdentifier) {
    startReady();
    platform::Device::info().uid = "device-uid-1";
    struct Case {
        std::optional<std::string> socialId;
        std::string expected;
    };
    // An empty id and an absent one are treated alike: both give the device identifier.
    for (const Case& c : {Case{"g-player-7", "g-player-7"}, Case{"", "device-uid-1"}, Case{std::nullopt, "device-uid-1"}}) {
        TrackingManager::SetCustomUserId(c.socialId);
        EXPECT_EQ(Attribution::customUserId(), c.expected) << c.socialId.value_or("(absent)");
    }
}

TEST_F(PluginControlTest, PlatformSignInGivesThePlayerIdAsCustomUserId) {
    startReady();
    platform::GameServices::script().signIn = platform::GameServices::SignInAnswer::ok("g-42", "Hero");
    Lock::start("plugin_login");
    ExternalLogin::tryLogin();
    ASSERT_TRUE(FrameLoop::runUntil([] { return platform::GameServices::pendingAnswers() == 0; }, 20));
    EXPECT_EQ(Attribution::customUserId(), "g-42");

    // Drops the calls of the successful sign-in, so that an empty list below means the failed one
    // set no user id.
    Attribution::clearCalls();
    platform::GameServices::script().signIn = platform::GameServices::SignInAnswer::fail("offline");
    ExternalLogin::tryLogin();
    // The answer comes in a later frame; without this wait the empty list would prove nothing.
    ASSERT_TRUE(FrameLoop::runUntil([] { return platform::GameServices::pendingAnswers() == 0; }, 20));
    EXPECT_TRUE(Attribution::calls().empty());
}

// ---- region

TEST_F(PluginControlTest, SettingIsKrForKoreanBuildsOnlyAndFixedAtFirstUse) {
    using B = SettingInfo::BuildType;
    struct Case {
        B build;
        const char* expected;
    };
    for (const Case& c : {Case{B::korean, "kr"}, Case{B::global, "global"}, Case{B::china1, "global"},
                          Case{B::china2, "global"}}) {
        // setting() keeps its first result, so without a reset in each round the "kr" of the first
        // case would be returned for the other builds too.
        PluginControl::reset();
        SettingInfo::setting[SettingInfo::buildSetting].build_type = c.build;
        EXPECT_EQ(PluginControl::setting(), c.expected) << SettingInfo::buildTypeName(c.build);
    }
    // No reset here: the last round left "global" stored, and the changed build type must not
    // alter it.
    SettingInfo::setting[SettingInfo::buildSetting].build_type = B::korean;
    EXPECT_EQ(PluginControl::setting(), "global");
}

// ---- retention

TEST_F(PluginControlTest, RetentionMinutesAreReportedAtTheirMinutesOnly) {
    startReady();
    TickTimeControl::initRetentionTracking(7);
    // Each call counts one minute; the loop variable is not passed on. Running to 65 shows that
    // nothing follows the event of minute 60, and minutes such as 2 or 4 give none.
    for (int minute = 1; minute <= 65; ++minute) TickTimeControl::retentionStepFor(7);

    Names expected{"retention_min_1",  "retention_min_3",  "retention_min_5", "retention_min_10",
                   "retention_min_15", "retention_min_30", "retention_min_60"};
    EXPECT_EQ(attributionNames(), expected);
    EXPECT_EQ(analyticsNames(), expected);
}

// ---- keys

TEST_F(PluginControlTest, KeysComeFromSettingsAndNeverReachTheLog) {
    std::vector<std::string> errors;
    LaunchSettings launch;
    launch.apply({{"attribution_api_key", "mykey_for_test_01"},
                  {"attribution_api_secret", "0123456789abcdef0123456789abcdef"},
                  {"analytics_app_id", "app-id-for-test"},
                  {"analytics_api_key", "analytics-key-for-test"}},
                 errors);
    EXPECT_TRUE(errors.empty());
    // Differs from the accepted secret only in its capital letters and is refused for that; the
    // next value is too short. Each adds one error to the same list, and the secret accepted
    // before stays in force, as the config check below shows.
    launch.apply({{"attribution_api_secret", "0123456789ABCDEF0123456789ABCDEF"}}, errors);
    launch.apply({{"attribution_api_secret", "0123"}}, errors);
    EXPECT_EQ(errors.size(), 2u);

    platform::LogCapture log;
    start();
    // A token that arrives before the service is ready is dropped, so readiness has to come before
    // receiveToken().
    settle();
    PluginControl::tracking("event");
    platform::Push::receiveToken("push-token-secret");

    EXPECT_EQ(Attribution::config().apiKey, "mykey_for_test_01");
    EXPECT_EQ(Attribution::config().apiSecret, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(Analytics::appOptions()->apiKey, "analytics-key-for-test");
    // The app id is not in this list, so the test makes no statement about it.
    for (const char* secret :
         {"mykey_for_test_01", "0123456789abcdef0123456789abcdef", "analytics-key-for-test", "push-token-secret"})
        EXPECT_FALSE(log.contains(secret)) << secret;
}

}  // namespace
}  // namespace game

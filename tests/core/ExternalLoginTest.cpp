// Platform sign-in over the game services stand-in: the identity cache and its age, the identity text,
// sign-out, the advertising id, and the tracking-popup report over HTTP.
#include "core/login/ExternalLogin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/config/Setting.h"
#include "core/foundation/Lock.h"
#include "core/login/IOSLogic.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "core/time/TimeControl.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameServices.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "support/Settle.h"
#include "support/TestServer.h"

namespace game {
namespace {

using platform::Clock;
using platform::FrameLoop;
using platform::GameServices;
using platform::Prefs;
using Calls = std::vector<std::string>;

// The clock is fixed, so ages and stamps come out exact. With the UTC+9 offset set in SetUp, this
// instant is 07:13:20 on 15 November local time.
constexpr double kExternalLoginNow = 1'700'000'000;  // 2023-11-14 22:13:20 UTC
constexpr double kDay = 86'400;
// The tests compare this as exact text, so key order and the absence of spaces matter. It has the
// shape a successful sign-in stores, where team_id repeats the id.
constexpr const char* kCachedJson = R"({"id":"cached-id","name":"Cached","team_id":"cached-id"})";

// Device clock fixed at kNow in a UTC+9 zone; the title's lock raised as the callers do.
class ExternalLoginTest : public testing::Test {
protected:
    void SetUp() override {
        Clock::setFixed(kExternalLoginNow);
        Clock::setUtcOffset(9 * 3600);
        // Raised up front so that a later check for a lowered lock proves the sign-in answer
        // released it. A test that signs in again and checks the lock has to raise it again first.
        Lock::start("plugin_login");
    }

    // A cache as a successful sign-in `age` seconds ago would have left it.
    static void writeCache(double age) {
        // The clock goes back by the age before the stamp is taken, then returns to the present.
        // For an age of 8 days it stands 691,200 seconds earlier, at 1,699,308,800, while
        // network_time is written. Without the return at the end, isCheckPlatform would see a
        // cache of age zero.
        Clock::setFixed(kExternalLoginNow - age);
        Prefs::SetString("network_type", "googlegames");
        Prefs::SetString("network_data", kCachedJson);
        Prefs::SetString("network_time", std::to_string(TimeControl::getClinetDateTime()));
        Clock::setFixed(kExternalLoginNow);
    }

    // Steps frames until the platform has answered everything asked.
    static void answer() { ASSERT_TRUE(FrameLoop::runUntil([] { return GameServices::pendingAnswers() == 0; }, 100)); }

    // Collects log text for the whole test. Loops over cases clear it each time, otherwise a
    // message from an earlier case would satisfy contains.
    platform::LogCapture logs;
};

// ---- the cache and a failed sign-in

struct CacheCase {
    const char* name;
    // A double, so that 8.5 * kDay gives an age between whole days.
    double age;  // seconds since the cached sign-in
    bool usable;
};

// The limit is exclusive and exact to the second: an age of 691,199 seconds is usable and 691,200
// is not. The 7 days 23 hours row would fail if the age were rounded up to whole days. No sign-in
// answer is scripted here, and the platform then fails with "not available".
TEST_F(ExternalLoginTest, FailedSignInUsesTheCacheWhileItIsYoungerThanEightDays) {
    const CacheCase cases[] = {
        {"just written", 0, true},
        {"3 days", 3 * kDay, true},
        {"7 days 23 hours", 7 * kDay + 23 * 3600, true},
        {"one second short of 8 days", 8 * kDay - 1, true},
        {"8 days", 8 * kDay, false},
        {"8 days 12 hours", 8.5 * kDay, false},
        {"30 days", 30 * kDay, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        logs.clear();
        // The previous case's answer lowered the lock, so each case needs it raised again.
        Lock::start("plugin_login");
        writeCache(c.age);
        // Seeded with a value neither outcome may leave behind. A usable cache must overwrite both
        // settings and an unusable one must reset both to nullopt, so doing nothing fails either
        // way.
        Setting::network_type = "stale";
        Setting::network_data = "stale";

        EXPECT_EQ(ExternalLogin::isCheckPlatform(), c.usable);
        ExternalLogin::tryLogin();
        answer();

        EXPECT_TRUE(logs.contains("Login Fail: not available"));
        // The lock comes down on failure too, whether or not the cache could supply an identity.
        EXPECT_FALSE(Lock::onLock("plugin_login"));
        if (c.usable) {
            EXPECT_EQ(Setting::network_type, std::optional<std::string>("googlegames"));
            EXPECT_EQ(Setting::network_data, std::optional<std::string>(kCachedJson));
        } else {
            EXPECT_EQ(Setting::network_type, std::nullopt);
            EXPECT_EQ(Setting::network_data, std::nullopt);
            // An old cache is ignored, not deleted.
            EXPECT_TRUE(Prefs::HasKey("network_time"));
        }
    }
}

// Each case starts from a one-day-old cache, which is young enough to use, and spoils one
// preference. The rejection can therefore only come from that change. The last row shows that
// network_time must be stored as a string, since an integer under the same key is refused.
TEST_F(ExternalLoginTest, CacheIsUnusableWhenAPreferenceIsMissingOrTheTimeIsNotANumber) {
    const struct {
        const char* name;
        void (*spoil)();
    } cases[] = {
        {"no network_type", [] { Prefs::DeleteKey("network_type"); }},
        {"no network_data", [] { Prefs::DeleteKey("network_data"); }},
        {"no network_time", [] { Prefs::DeleteKey("network_time"); }},
        {"time not a number", [] { Prefs::SetString("network_time", "yesterday"); }},
        {"time stored as an integer", [] { Prefs::SetInt("network_time", 5); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        writeCache(kDay);
        // Must follow writeCache, which would otherwise put the spoiled preference back.
        c.spoil();
        EXPECT_FALSE(ExternalLogin::isCheckPlatform());
        ExternalLogin::tryLogin();
        answer();
        EXPECT_EQ(Setting::network_data, std::nullopt);
    }
}

// ---- a successful sign-in

TEST_F(ExternalLoginTest, SuccessSetsTheIdentityAndRenewsTheCache) {
    // Starts from a three-day-old cache so the test can tell renewal from mere survival. Seven
    // days on, the old stamp would be ten days old and rejected, while the renewed one is seven
    // days old and accepted.
    writeCache(3 * kDay);
    GameServices::script().signIn = GameServices::SignInAnswer::ok("A", "B");
    ExternalLogin::tryLogin();
    answer();

    const std::string json = R"({"id":"A","name":"B","team_id":"A"})";
    EXPECT_EQ(Setting::network_type, std::optional<std::string>("googlegames"));
    EXPECT_EQ(Setting::network_data, std::optional<std::string>(json));
    EXPECT_TRUE(logs.contains("Login Success\n" + json));
    EXPECT_FALSE(Lock::onLock("plugin_login"));

    // The cache holds the new identity, stamped now.
    EXPECT_EQ(Prefs::GetString("network_type"), "googlegames");
    EXPECT_EQ(Prefs::GetString("network_data"), json);
    // The fixed clock has not moved since the sign-in, so reading the time again gives exactly the
    // stamp that was stored.
    EXPECT_EQ(Prefs::GetString("network_time"), std::to_string(TimeControl::getClinetDateTime()));

    // Seven days later the platform fails: the renewed cache still answers.
    Clock::advance(7 * kDay);
    GameServices::script().signIn = GameServices::SignInAnswer::fail("offline");
    ExternalLogin::tryLogin();
    answer();
    EXPECT_EQ(Setting::network_data, std::optional<std::string>(json));
    EXPECT_TRUE(logs.contains("Login Fail: offline"));
}

// The quote, backslash and newline would break the JSON if copied in raw. Parsing the text and
// getting the original strings back proves they were escaped.
TEST_F(ExternalLoginTest, IdentityTextEscapesWhatJsonNeeds) {
    GameServices::script().signIn = GameServices::SignInAnswer::ok("g\"1\\", "N\u00e4me \"x\"\n");
    ExternalLogin::tryLogin();
    answer();

    ASSERT_TRUE(Setting::network_data.has_value());
    // ordered_json keeps keys in document order, whereas plain json sorts them, so walking the
    // iterator checks the order in which the text was written.
    auto doc = nlohmann::ordered_json::parse(*Setting::network_data);
    ASSERT_EQ(doc.size(), 3u);
    auto it = doc.begin();
    EXPECT_EQ(it.key(), "id");
    EXPECT_EQ(*it++, "g\"1\\");
    EXPECT_EQ(it.key(), "name");
    EXPECT_EQ(*it++, "N\u00e4me \"x\"\n");
    EXPECT_EQ(it.key(), "team_id");
    EXPECT_EQ(*it, "g\"1\\");
}

TEST_F(ExternalLoginTest, NameThatIsNotUtf8StillGivesAnIdentity) {
    // The byte 0xff cannot occur in valid UTF-8, so a strict JSON writer would refuse this name.
    GameServices::script().signIn = GameServices::SignInAnswer::ok("A", std::string("bad\xff", 4));
    ExternalLogin::tryLogin();
    answer();

    ASSERT_TRUE(Setting::network_data.has_value());
    // With exceptions turned off, a parse failure yields a discarded value, which the is_object
    // check catches. The name itself is not compared; only the id has to survive intact.
    auto doc = nlohmann::json::parse(*Setting::network_data, nullptr, false);
    ASSERT_TRUE(doc.is_object());
    EXPECT_EQ(doc["id"], "A");
    EXPECT_FALSE(Lock::onLock("plugin_login"));
}

// ---- waiting for the platform

TEST_F(ExternalLoginTest, TheAnswerArrivesOnALaterFrameAndTheCacheHoldsTheIdentityMeanwhile) {
    writeCache(kDay);
    GameServices::script().signIn = GameServices::SignInAnswer::ok("A", "B");
    GameServices::script().delayFrames = 3;
    ExternalLogin::tryLogin();

    // No frame has run yet, so tryLogin itself applied the cached identity before the platform
    // replied.
    EXPECT_EQ(Setting::network_data, std::optional<std::string>(kCachedJson));
    FrameLoop::runFrames(2);
    EXPECT_TRUE(Lock::onLock("plugin_login"));
    EXPECT_EQ(Setting::network_data, std::optional<std::string>(kCachedJson));
    // With a delay of 3, two frames change nothing and the third delivers the answer, which
    // replaces the identity and lowers the lock together.
    FrameLoop::runFrames(1);
    EXPECT_FALSE(Lock::onLock("plugin_login"));
    EXPECT_EQ(Setting::network_data, std::optional<std::string>(R"({"id":"A","name":"B","team_id":"A"})"));
}

TEST_F(ExternalLoginTest, APlatformThatNeverAnswersLeavesTheLockRaised) {
    writeCache(kDay);
    GameServices::script().delayFrames = -1;
    ExternalLogin::tryLogin();
    // Frames are stepped directly because answer() requires the pending count to reach zero within
    // 100 frames. Even after 600 frames nothing times out, so a caller waiting on the lock keeps
    // waiting, although the cached identity is already set.
    FrameLoop::runFrames(600);

    EXPECT_TRUE(Lock::onLock("plugin_login"));
    EXPECT_EQ(Setting::network_data, std::optional<std::string>(kCachedJson));
}

// ---- sign-out

TEST_F(ExternalLoginTest, SignOutDeletesTheCacheSoAFailedSignInGivesNoIdentity) {
    GameServices::script().signIn = GameServices::SignInAnswer::ok("A", "B");
    ExternalLogin::tryLogin();
    answer();
    ASSERT_TRUE(GameServices::isAuthenticated());

    ExternalLogin::tryLogout();
    EXPECT_EQ(Setting::network_type, std::nullopt);
    EXPECT_EQ(Setting::network_data, std::nullopt);
    EXPECT_FALSE(GameServices::isAuthenticated());
    for (const char* key : {"network_type", "network_data", "network_time"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;

    GameServices::script().signIn = GameServices::SignInAnswer::fail("cancelled");
    // The first sign-in lowered the lock, so it is raised again to show that a failure with no
    // cache still releases it.
    Lock::start("plugin_login");
    ExternalLogin::tryLogin();
    answer();
    EXPECT_EQ(Setting::network_type, std::nullopt);
    EXPECT_EQ(Setting::network_data, std::nullopt);
    EXPECT_FALSE(Lock::onLock("plugin_login"));
    // The second authenticate shows that signing out does not stop a later tryLogin from asking
    // the platform again.
    EXPECT_EQ(GameServices::calls(), (Calls{"authenticate", "signOut", "authenticate"}));
}

// ---- start-up

TEST_F(ExternalLoginTest, InitKeepsTheHostAndActivatesTheClientWithItsDebugLog) {
    platform::RoutineHost host;
    ExternalLogin::init(&host);
    EXPECT_EQ(ExternalLogin::mb, &host);
    // The order is part of the check: configuration comes first and debug logging is switched on
    // before activation.
    EXPECT_EQ(GameServices::calls(), (Calls{"configure", "setDebugLog True", "activate"}));
}

// The id is stored whatever the flag and error text say, as the "ad-9" row shows. The logged text
// joins id, flag and error with single spaces, so an empty id leaves a double space and an empty
// error a trailing one.
TEST_F(ExternalLoginTest, AdvertisingIdIsEmptyUntilThePlatformAnswers) {
    const struct {
        GameServices::AdvertisingIdAnswer answer;
        const char* logged;
    } cases[] = {
        {{"ad-123", true, ""}, "advertisingId ad-123 True "},
        {{"ad-9", false, "limited"}, "advertisingId ad-9 False limited"},
        {{"", false, "not available"}, "advertisingId  False not available"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        logs.clear();
        GameServices::script().advertisingId = c.answer;
        GameServices::script().delayFrames = 2;
        // A leftover value proves that the request clears the setting at once instead of leaving
        // the previous id readable while the answer is pending.
        Setting::advertisingId = "old";

        ExternalLogin::RequestAdvertisingId();
        EXPECT_EQ(Setting::advertisingId, "");
        EXPECT_TRUE(logs.contains("<color=red>RequestAdvertisingId</color>"));
        FrameLoop::runFrames(1);
        EXPECT_EQ(Setting::advertisingId, "");

        FrameLoop::runFrames(1);
        EXPECT_EQ(Setting::advertisingId, c.answer.id);
        EXPECT_TRUE(logs.contains(std::string("<color=red>") + c.logged + "</color>"));
    }
}

// ---- the tracking-popup report

class IOSLogicTest : public testing::Test {
protected:
    void SetUp() override {
        Comm::init(&host);
        Comm::setSite(Comm::Type::main, server.baseUrl());
        // Alerts are recorded instead of shown, so a test can count them. The bool argument is
        // ignored.
        CommUi::alert = [this](const std::string& text, bool) { alerts.push_back(text); };
        Setting::uid = "device-42";
    }

    // Runs the same host that Comm was initialised with, so the request has finished before a test
    // looks at the server or the alerts.
    bool settle() { return testing_support::settle(host); }

    testing_support::TestServer server;
    platform::RoutineHost host;
    std::vector<std::string> alerts;
};

TEST_F(IOSLogicTest, SendsTheDeviceIdAndThePopupType) {
    // An empty object under the response key is enough for the report to count as a success, as
    // the empty alert list at the end confirms.
    server.setReply("ios/IosAttPopupType", {{"ios_att_popup_type_response", nlohmann::json::object()}});
    for (const char* type : {"popupType1", "popupType2"}) {
        IOSLogic::popupType(type);
        ASSERT_TRUE(settle());
        EXPECT_EQ(server.lastFields("ios/IosAttPopupType"),
                  (server::Fields{{"device_id", "device-42"}, {"popup_type", type}}));
    }
    // One request per call: the second report is neither merged with the first nor dropped.
    EXPECT_EQ(server.receivedFor("ios/IosAttPopupType").size(), 2u);
    EXPECT_TRUE(alerts.empty());
}

// popupType takes no failure callback, so the error has to surface through the shared alert. A
// status of 500 must raise exactly one.
TEST_F(IOSLogicTest, AFailedReportGetsTheCentralHandling) {
    server.setStatus("ios/IosAttPopupType", 500, R"({"message":"boom"})");
    IOSLogic::popupType("popupType2");
    ASSERT_TRUE(settle());
    EXPECT_EQ(alerts.size(), 1u);
}

}  // namespace
}  // namespace game

// Rewarded ads over the scripted ad networks and the local game server: start-up per build type, the
// waterfall's outcomes and its report of each rewarded view, ad-free players, China builds, refused
// overlapping requests, the shared show flags, the standby network, the banner list, and the ad keys as
// settings that never reach the log.
#include <gtest/gtest.h>

#include <utility>

#include <chrono>
#include <thread>

#include "core/config/LaunchSettings.h"
#include "core/config/Setting.h"
#include "core/config/SettingInfo.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "core/platform/AdsPlugIn.h"
#include "core/platform/FallbackAdNetwork.h"
#include "core/platform/NotiControl.h"
#include "core/platform/PluginControl.h"
#include "core/platform/PrimaryAdNetwork.h"
#include "core/platform/StandbyAdNetwork.h"
#include "platform/Ads.h"
#include "platform/Analytics.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "support/Settle.h"
#include "support/TestServer.h"

namespace game {
namespace {

using platform::AdNetwork;
using platform::Ads;
using platform::FrameLoop;
using testing_support::TestServer;
using AdType = AdsInfo::AdType;
using AdsManagerType = AdsInfo::AdsManagerType;
using Names = std::vector<std::string>;

// Shared by the scripted reply and the checks, so both refer to the same request.
constexpr const char* kAdPaid = "advertisement/AdPaid";

int count(const Names& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// The start object with the tracking host and the request layer on it, the server answering the ad
// report, toasts and the callers' callbacks in one journal.
class AdsTest : public testing::Test {
  protected:
    // The host must exist before the site is set, since makeHost also starts Comm. The network
    // names carry capitals and blanks, one of them doubled, so that the report's plain form can be
    // told from the original: "Mediated  Net" is sent as "mediatednet".
    void SetUp() override {
        makeHost();
        Comm::setSite(Comm::Type::main, server.baseUrl());
        server.setReply(kAdPaid, {{"ad_paid_response", nlohmann::json::object()}});
        CommUi::toast = [this](const std::string& text) { journal.push_back("toast " + text); };
        Ads::primary().script().adapterClassName = "Pan Mediation Adapter";
        Ads::fallback().script().paid->network = "Mediated  Net";
    }

    void TearDown() override {
        if (hostObject) hostObject->destroy();
    }

    // The old host is destroyed first, which ends the routines running on it. PluginControl and
    // Comm hold the raw component pointer, so both must be given the new one. The component
    // belongs to hostObject, and host merely points into it.
    void makeHost() {
        if (hostObject) hostObject->destroy();
        hostObject = platform::GameObject::create("StartMain");
        host = hostObject->addComponent<platform::Component>();
        PluginControl::mb = host;
        Comm::init(host);
    }

    // The start routine's ad steps, then frames until every network has loaded its first ad.
    void startAds() {
        // The networks answer over later frames, so the wait ends when none of the three has an
        // answer outstanding. A load that finds no ad counts as answered too, which lets tests
        // start with fill switched off.
        AdsPlugIn::init(host);
        StandbyAdNetwork::InitNetwork();
        FallbackAdNetwork::InitNetwork();
        ASSERT_TRUE(FrameLoop::runUntil(
            [] {
                return Ads::primary().pendingAnswers() + Ads::fallback().pendingAnswers() +
                           Ads::standby().pendingAnswers() ==
                       0;
            },
            50));
        // Drops the events of the start, so that tracked() holds what the test itself caused.
        platform::Attribution::reset();
    }

    // The text is captured by value because the callback runs after the parameter is gone.
    AdsPlugIn::Callback note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }

    // Steps frames until the waterfall and the requests on the host have ended.
    bool settle() { return testing_support::settle(*host); }

    // Runs one request to its end. Tests that look at a state in the middle of a show call showAd
    // directly instead.
    void request(AdType type = AdType::ad_box) {
        AdsPlugIn::showAd(type, note("success"), note("fail"));
        ASSERT_TRUE(settle());
    }

    static Names tracked() {
        Names out;
        for (auto& e : platform::Attribution::events()) out.push_back(e.name);
        return out;
    }

    TestServer server;
    std::shared_ptr<platform::GameObject> hostObject;
    platform::Component* host = nullptr;
    // Callbacks and toasts share this one list, so a comparison also checks their order, such as
    // "fail" before its toast.
    Names journal;
};

// ---- start-up

struct BuildCase {
    SettingInfo::BuildType buildType;
    // Pointers to the settings rather than copies: the value is read when the test runs.
    const std::string* primaryUnit;
    const std::string* fallbackUnit;
    const std::string* standbyKey;
};

// AdsTest is not parametrised itself, so the parameter interface is added beside it.
class AdsStartTest : public AdsTest, public testing::WithParamInterface<BuildCase> {};

TEST_P(AdsStartTest, EachNetworkStartsWithTheBuildTypesSettingsAndTheWaterfallIsPrimaryThenFallback) {
    const BuildCase& c = GetParam();
    Setting::build_type = c.buildType;
    startAds();

    ASSERT_TRUE(AdsPlugIn::curInfo);
    // A single unit is registered, under AdType::ad, whatever the type of a later request.
    // Requests such as ad_box or ad_mail are served from this entry.
    EXPECT_EQ(AdsPlugIn::curInfo->PrimaryAdUnitId,
              (std::map<AdType, std::string>{{AdType::ad, *c.primaryUnit}}));
    EXPECT_EQ(Ads::primary().calls(),
              (std::vector<AdNetwork::Call>{{"initialize", ""}, {"load", *c.primaryUnit}}));
    // count comes first because operator[] would insert an empty entry for a missing key, and the
    // next line dereferences it.
    ASSERT_TRUE(AdsPlugIn::rewardDict.count(AdType::ad));
    EXPECT_TRUE(AdsPlugIn::rewardDict[AdType::ad]->isLoaded);
    // The standby network is started but has no place in the order, so the waterfall does not
    // reach it.
    EXPECT_EQ(
        AdsPlugIn::_adsManagerOrderList,
        (std::vector<AdsManagerType>{AdsManagerType::PrimaryAdNetwork, AdsManagerType::FallbackAdNetwork}));

    EXPECT_EQ(Ads::fallback().config().appKey, SettingInfo::fallbackSdkKey);
    EXPECT_EQ(Ads::fallback().config().userId, "USER_ID");
    EXPECT_EQ(Ads::fallback().calls(),
              (std::vector<AdNetwork::Call>{{"initialize", ""}, {"load", *c.fallbackUnit}}));
    EXPECT_TRUE(Ads::fallback().isRewardedAdReady(*c.fallbackUnit));
    EXPECT_FALSE(FallbackAdNetwork::isLoading);

    EXPECT_EQ(Ads::standby().config().appKey, *c.standbyKey);
    EXPECT_TRUE(Ads::standby().isRewardedVideoAvailable());
    // Local notifications start with the primary network.
    EXPECT_TRUE(NotiControl::onInitNoti);
}

INSTANTIATE_TEST_SUITE_P(
    BuildTypes, AdsStartTest,
    testing::Values(BuildCase{SettingInfo::BuildType::korean, &SettingInfo::primaryAdUnitId_kor,
                              &SettingInfo::fallbackAdUnitId_kor, &SettingInfo::standbyAppKey_kor},
                    BuildCase{SettingInfo::BuildType::global, &SettingInfo::primaryAdUnitId_glo,
                              &SettingInfo::fallbackAdUnitId_glo, &SettingInfo::standbyAppKey_glo}),
    [](const auto& info) { return std::string(SettingInfo::buildTypeName(info.param.buildType)); });

TEST_F(AdsTest, EachAdapterOfThePrimaryStartIsLogged) {
    // State 0 is logged as not ready and state 1 as initialized.
    Ads::primary().script().adapters = {{"NetA", 0}, {"NetB", 1}};
    platform::LogCapture log;
    startAds();
    EXPECT_TRUE(log.contains("Adapter: NetA not ready."));
    EXPECT_TRUE(log.contains("Adapter: NetB is initialized."));
}

// A China build, and any build before the primary network has started, ends every request on the
// all-failed path.
struct NoOrderCase {
    const char* name;
    bool china;
};

class AdsNoOrderTest : public AdsTest, public testing::WithParamInterface<NoOrderCase> {};

TEST_P(AdsNoOrderTest, EveryRequestFailsAtOnceWithTheToast) {
    if (GetParam().china) {
        Setting::build_type = SettingInfo::BuildType::china1;
        Setting::isChina = true;
    } else {
        // With -1 the initialisation is never answered, so the order list stays unset.
        Ads::primary().script().initDelayFrames = -1;
    }
    AdsPlugIn::init(host);
    FrameLoop::runFrames(3);

    // No frame passes between the two requests. The second one fails with a toast of its own
    // instead of being refused as overlapping, which shows that the first had ended before showAd
    // returned.
    for (int i = 0; i < 2; ++i) AdsPlugIn::showAd(AdType::ad_box, note("success"), note("fail"));
    EXPECT_EQ(journal, (Names{"fail", "toast ADV_FAILED", "fail", "toast ADV_FAILED"}));
    // A request that has no network to try still records its click, start and end.
    EXPECT_EQ(tracked(), (Names{"ad_button_click", "log_ad_start", "log_ad_end", "ad_button_click",
                                "log_ad_start", "log_ad_end"}));
    EXPECT_FALSE(AdsPlugIn::_adsManagerOrderList);
    // A China build does not touch the primary network at all. In the other case its one call is
    // "initialize", with no load after it.
    EXPECT_EQ(Ads::primary().calls().size(), GetParam().china ? 0u : 1u);
    EXPECT_EQ(NotiControl::onInitNoti, !GetParam().china);
}

INSTANTIATE_TEST_SUITE_P(States, AdsNoOrderTest,
                         testing::Values(NoOrderCase{"ChinaBuild", true},
                                         NoOrderCase{"PrimaryNotStarted", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the waterfall

using Fields = server::Fields;

// The fields are compared in order as well as by value, so a reordered report fails.
Fields primaryReport() {
    return {{"ad_type", "ad_box"},          {"value", "0.0125"},
            {"precision_type", "PRECISE"},  {"currency", "USD"},
            {"source", "PrimaryAdNetwork"}, {"ad_network", "panmediationadapter"}};
}

Fields fallbackReport() {
    return {{"ad_type", "ad_box"},           {"value", "0.0125"},
            {"precision_type", "PRECISE"},   {"currency", "USD"},
            {"source", "FallbackAdNetwork"}, {"ad_network", "mediatednet"}};
}

// A rewarded view without a paid event of its own.
Fields unpaidReport() {
    // These are the resting values of the shared paid data: paidValue is -1 and the source is the
    // enum's zero value. The network, precision and currency are unset then and are left out of
    // the report.
    return {{"ad_type", "ad_box"}, {"value", "-1"}, {"source", "0"}};
}

struct WaterfallCase {
    const char* name;
    // Changes the network's script after its first ad has loaded, so a case affects the show and
    // not the start.
    std::function<void(AdNetwork::Script&)> primary;
    std::function<void(AdNetwork::Script&)> fallback;
    Names events;  // after "ad_button_click", "log_ad_start"
    Names journal;
    // Empty when no view was rewarded; neither the server report nor the tracked revenue may exist
    // then.
    std::optional<Fields> report;
};

void noChange(AdNetwork::Script&) {}

// The paid event and the reward are separate inputs, and a report needs the reward. In
// PrimaryPaidWithoutRewardIsNoView the primary pays 0.0125 without rewarding, then the fallback
// rewards without paying. The report must carry -1 and source 0, because the primary's value may
// not leak into the fallback's view.
const WaterfallCase kWaterfall[] = {
    {"PrimaryRewarded", noChange, noChange, {"PrimaryAdNetworksucceed"}, {"success"}, primaryReport()},
    {"PrimaryClosedWithoutRewardOrPaidEvent",
     [](AdNetwork::Script& s) {
         s.rewarded = false;
         s.paid.reset();
     },
     noChange,
     {"PrimaryAdNetworkfailed", "FallbackAdNetworksucceed"},
     {"success"},
     fallbackReport()},
    {"PrimaryPaidWithoutRewardIsNoView",
     [](AdNetwork::Script& s) { s.rewarded = false; },
     [](AdNetwork::Script& s) { s.paid.reset(); },
     {"PrimaryAdNetworkfailed", "FallbackAdNetworksucceed"},
     {"success"},
     unpaidReport()},
    {"PrimaryDisplayFailed",
     [](AdNetwork::Script& s) { s.displayFails = true; },
     noChange,
     {"PrimaryAdNetworkfailed", "FallbackAdNetworksucceed"},
     {"success"},
     fallbackReport()},
    {"BothDisplayFailed",
     [](AdNetwork::Script& s) { s.displayFails = true; },
     [](AdNetwork::Script& s) { s.displayFails = true; },
     {"PrimaryAdNetworkfailed", "FallbackAdNetworkfailed", "log_ad_end"},
     {"fail", "toast ADV_FAILED"},
     std::nullopt},
    {"NeitherRewarded",
     [](AdNetwork::Script& s) { s.rewarded = false; },
     [](AdNetwork::Script& s) { s.rewarded = false; },
     {"PrimaryAdNetworkfailed", "FallbackAdNetworkfailed", "log_ad_end"},
     {"fail", "toast ADV_FAILED"},
     std::nullopt},
};

class WaterfallTest : public AdsTest, public testing::WithParamInterface<WaterfallCase> {};

TEST_P(WaterfallTest, TriesTheNetworksInOrderAndReportsTheRewardedView) {
    const WaterfallCase& c = GetParam();
    // The scripts are changed after this call, so both networks have an ad ready and the outcome
    // depends on the show alone.
    startAds();
    c.primary(Ads::primary().script());
    c.fallback(Ads::fallback().script());

    request();

    Names events{"ad_button_click", "log_ad_start"};
    events.insert(events.end(), c.events.begin(), c.events.end());
    EXPECT_EQ(tracked(), events);
    EXPECT_EQ(journal, c.journal);
    if (c.report) {
        ASSERT_EQ(server.receivedFor(kAdPaid).size(), 1u);
        // The count above comes first, since a second report would otherwise hide behind the last
        // one.
        EXPECT_EQ(server.lastFields(kAdPaid), *c.report);
        ASSERT_EQ(platform::Attribution::adRevenues().size(), 1u);
    } else {
        EXPECT_TRUE(server.receivedFor(kAdPaid).empty());
        EXPECT_TRUE(platform::Attribution::adRevenues().empty());
    }
    // The primary network loads its next ad after every attempt.
    EXPECT_EQ(count(Ads::primary().callNames(), "load"), 2);
    // If the flag stayed set, the next request would be refused as overlapping.
    EXPECT_FALSE(AdsPlugIn::isShowing);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, WaterfallTest, testing::ValuesIn(kWaterfall),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, APrimaryNotLoadedYetStartsALoadAndTheFallbackServesTheSameRequest) {
    Ads::primary().script().fill = false;
    startAds();
    ASSERT_FALSE(AdsPlugIn::rewardDict[AdType::ad]->isLoaded);
    // Ads become available again just before the request. The load it starts can succeed, but the
    // request does not wait for it and moves on to the fallback.
    Ads::primary().script().fill = true;

    request(AdType::ad_mail);

    EXPECT_EQ(tracked(), (Names{"ad_button_click", "log_ad_start", "PrimaryAdNetworkfailed",
                                "FallbackAdNetworksucceed"}));
    EXPECT_EQ(journal, (Names{"success"}));
    // The first load belongs to the start and the second to the request. It has been answered by
    // the time the request settles, so the primary is ready for the next one.
    EXPECT_EQ(Ads::primary().callNames(), (Names{"initialize", "load", "load"}));
    EXPECT_TRUE(AdsPlugIn::rewardDict[AdType::ad]->isLoaded);
    auto report = fallbackReport();
    // The first field holds the type asked for, which is the one difference from the usual
    // fallback report.
    report[0].second = "ad_mail";
    EXPECT_EQ(server.lastFields(kAdPaid), report);
}

TEST_F(AdsTest, AfterARewardedViewThePaidEventIsForgottenAndItsRevenueTracked) {
    startAds();
    request();

    ASSERT_EQ(platform::Attribution::adRevenues().size(), 1u);
    const auto& revenue = platform::Attribution::adRevenues()[0];
    EXPECT_EQ(revenue.adPlatform, "PrimaryAdNetwork");
    EXPECT_EQ(revenue.currency, "USD");
    EXPECT_NEAR(revenue.revenue, 0.0125, 1e-6);
    // The tracked revenue keeps the adapter name as the network gave it, while the server report
    // sends "panmediationadapter".
    EXPECT_EQ(revenue.network, "Pan Mediation Adapter");
    // The paid data is shared between views. Left in place, it would be reported again for a later
    // view that has no paid event of its own.
    EXPECT_EQ(AdsPlugIn::paidValue, -1);
    EXPECT_EQ(AdsPlugIn::source, AdsManagerType{});
    EXPECT_FALSE(AdsPlugIn::ad_network);
    EXPECT_FALSE(AdsPlugIn::precisionType);
    EXPECT_FALSE(AdsPlugIn::currecy);

    // The next view reports its own paid event.
    Ads::primary().script().paid->value = 0.5;
    request();
    ASSERT_EQ(server.receivedFor(kAdPaid).size(), 2u);
    // Index 1 is the value field, and 0.5 instead of 0.0125 proves that the data is new.
    EXPECT_EQ(server.lastFields(kAdPaid)[1], (std::pair<std::string, std::string>{"value", "0.5"}));
}

TEST_F(AdsTest, AnAdFreePlayerIsRewardedAtOnceWithoutAnAd) {
    startAds();
    AdsPlugIn::isAdvRemoved = [] { return true; };
    // Removes the start's initialize and load, so an empty list below means the request did not
    // touch the network.
    Ads::primary().clearCalls();

    AdsPlugIn::showAd(AdType::ad_egg, note("success"));
    // Checked before any frame runs: the reward is given inside showAd itself. No failure callback
    // is passed, as it may be left out.
    EXPECT_EQ(journal, (Names{"success"}));
    ASSERT_TRUE(settle());

    // The click is recorded, but no ad start follows it.
    EXPECT_EQ(tracked(), (Names{"ad_button_click"}));
    EXPECT_TRUE(Ads::primary().calls().empty());
    EXPECT_TRUE(server.receivedFor(kAdPaid).empty());
}

TEST_F(AdsTest, ASecondRequestWhileAnAdIsShownIsRefusedAndTheFirstGoesOn) {
    startAds();
    // Keeps the ad open until closeAd is called, so the later requests fall within the show.
    Ads::primary().script().closes = false;

    AdsPlugIn::showAd(AdType::ad_box, note("success 1"), note("fail 1"));
    FrameLoop::runFrames(3);
    ASSERT_TRUE(Ads::primary().adOpen());
    AdsPlugIn::showAd(AdType::ad_daily, note("success 2"), note("fail 2"));
    // Refused as well, but without a failure callback nothing is noted. A refusal shows no toast
    // either, so the journal holds "fail 2" alone.
    AdsPlugIn::showAd(AdType::ad_tower, note("success 3"));
    EXPECT_EQ(journal, (Names{"fail 2"}));

    Ads::primary().closeAd();
    ASSERT_TRUE(settle());
    EXPECT_EQ(journal, (Names{"fail 2", "success 1"}));
    // Refused requests count as clicks but not as started ads: three clicks, one start.
    EXPECT_EQ(count(tracked(), "ad_button_click"), 3);
    EXPECT_EQ(count(tracked(), "log_ad_start"), 1);
    EXPECT_EQ(server.receivedFor(kAdPaid).size(), 1u);

    // Once it has ended, the next request runs.
    Ads::primary().script().closes = true;
    request();
    EXPECT_EQ(journal.back(), "success");
}

TEST_F(AdsTest, AWaterfallStoppedWithItsHostNoLongerBlocksRequests) {
    startAds();
    Ads::primary().script().closes = false;
    AdsPlugIn::showAd(AdType::ad_box, note("success"), note("fail"));
    FrameLoop::runFrames(3);
    ASSERT_TRUE(AdsPlugIn::isShowing);

    // Destroys the host in the middle of a show, so the waterfall can no longer reach its own end.
    // The showing flag has to be cleared all the same, or later requests would be refused.
    makeHost();
    EXPECT_FALSE(AdsPlugIn::isShowing);
    // The ad of the stopped waterfall closes late. Neither callback may run for it, which is why
    // the journal stays empty.
    Ads::primary().closeAd();
    FrameLoop::runFrames(3);
    EXPECT_TRUE(journal.empty());

    request();
    EXPECT_EQ(journal, (Names{"success"}));
}

TEST_F(AdsTest, APrimaryLoadAnsweringDuringTheFallbacksShowLeavesItsRewardStanding) {
    Ads::primary().script().fill = false;
    startAds();
    Ads::primary().script().fill = true;
    // The timing makes the overlap: the primary's load answers after 4 frames, while the
    // fallback's ad closes after 8. The answer therefore arrives during the show and must not
    // clear the reward flags the networks share.
    Ads::primary().script().loadDelayFrames = 4;
    Ads::fallback().script().closeDelayFrames = 8;

    request();

    EXPECT_EQ(tracked(), (Names{"ad_button_click", "log_ad_start", "PrimaryAdNetworkfailed",
                                "FallbackAdNetworksucceed"}));
    EXPECT_EQ(journal, (Names{"success"}));
    EXPECT_EQ(server.lastFields(kAdPaid), fallbackReport());
}

TEST_F(AdsTest, AFallbackThatIsNotReadyStartsOneLoadAtATime) {
    Ads::fallback().script().fill = false;
    startAds();
    Ads::primary().script().rewarded = false;
    // The long delay keeps the load of the first request pending while the second one runs.
    // isLoading then stops another load from being started.
    Ads::fallback().script().loadDelayFrames = 30;

    request();
    EXPECT_TRUE(FallbackAdNetwork::isLoading);
    request();
    EXPECT_EQ(journal, (Names{"fail", "toast ADV_FAILED", "fail", "toast ADV_FAILED"}));
    // The start's load and one more; the second request found it still loading.
    EXPECT_EQ(count(Ads::fallback().callNames(), "load"), 2);
}

// ---- the standby network

TEST_F(AdsTest, TheStandbyNetworkGetsThePauseStateButNoShowFromTheWaterfall) {
    startAds();
    StandbyAdNetwork::onApplicationPause(true);
    StandbyAdNetwork::onApplicationPause(false);
    // Both networks of the waterfall fail, the situation in which a third one in the order would
    // be asked. The standby's calls must still contain no show.
    Ads::primary().script().rewarded = false;
    Ads::fallback().script().rewarded = false;
    request();

    EXPECT_EQ(Ads::standby().callNames(), (Names{"initialize", "load", "setPaused true", "setPaused false"}));
    EXPECT_FALSE(Ads::standby().paused());
}

TEST_F(AdsTest, TheStandbyShowRoutineShowsItsVideoAndAFailedShowToasts) {
    startAds();
    StandbyAdNetwork standby;
    // Runs the show routine on its own, outside the waterfall. The result is therefore read from
    // the AdsPlugIn flags that all networks share.
    host->startRoutine(standby.show());
    ASSERT_TRUE(FrameLoop::runUntil([] { return AdsPlugIn::isCloseClick; }, 10));
    EXPECT_TRUE(AdsPlugIn::isSuccessReward);
    EXPECT_EQ(AdsPlugIn::source, AdsManagerType::StandbyAdNetwork);
    EXPECT_EQ(AdsPlugIn::ad_network, "Headless Network");
    EXPECT_FALSE(standby.ShowResult);

    // Reloaded after the close; a show that cannot display runs the failure callback and the toast.
    ASSERT_TRUE(FrameLoop::runUntil([] { return Ads::standby().isRewardedVideoAvailable(); }, 10));
    Ads::standby().script().displayFails = true;
    Ads::standby().showRewardedVideo();
    // Setting the callback after the show call is early enough, because the failed display is
    // answered in a later frame.
    StandbyAdNetwork::failCallback = note("standby failed");
    FrameLoop::runFrames(2);
    EXPECT_EQ(journal, (Names{"standby failed", "toast ADV_FAILED"}));
}

// ---- the community banner list

TEST_F(AdsTest, TheBannerListOpensOnceFromTheDailyPathAndEveryTimeFromTheSettings) {
    int requests = 0;
    // The hook is static, so the linked function is kept here and put back at the end for the
    // tests that follow.
    auto linked = std::exchange(AdsPlugIn::reqBannerListPage, [&] { ++requests; });
    AdsPlugIn::init(host);
    AdsPlugIn::openCommunityBanner();
    AdsPlugIn::openCommunityBanner();
    EXPECT_EQ(requests, 1);
    // The first two calls made one request between them. This path has no such limit, so its two
    // calls bring the total to three.
    AdsPlugIn::openCommunityBannerComm();
    AdsPlugIn::openCommunityBannerComm();
    EXPECT_EQ(requests, 3);
    AdsPlugIn::reqBannerListPage = std::move(linked);
}

// ---- keys

TEST_F(AdsTest, AdKeysAreSettingsThatNeverReachTheLog) {
    // Created before the start, so that the initialisation with its keys is captured as well.
    platform::LogCapture log;
    startAds();
    request();
    // One rewarded and one failed request take the log through both outcomes. The journal check
    // below confirms that both happened before the log is searched.
    Ads::primary().script().displayFails = true;
    Ads::fallback().script().displayFails = true;
    request();
    ASSERT_EQ(journal, (Names{"success", "fail", "toast ADV_FAILED"}));

    for (const std::string* key : {&SettingInfo::primaryAndroidAppId_kor, &SettingInfo::primaryIOSAppId_kor,
                                   &SettingInfo::primaryAdUnitId_kor, &SettingInfo::fallbackAdUnitId_kor,
                                   &SettingInfo::fallbackSdkKey, &SettingInfo::standbyAppKey_kor})
        EXPECT_FALSE(log.contains(*key)) << *key;
    // The recorded fallback calls are checked too, since their names could carry the key as an
    // argument.
    for (auto& call : Ads::fallback().callNames())
        EXPECT_EQ(call.find(SettingInfo::fallbackSdkKey), std::string::npos);
}

struct SettingCase {
    const char* key;
    const char* value;
    // The setting the key is meant to change, read before and after it is applied.
    std::string* field;
    bool accepted;
};

TEST(AdsSettingsTest, TheLaunchSettingsOverrideTheAdKeysAndRefuseMalformedOnes) {
    // Must outlive the table, which keeps only a pointer to its characters.
    const std::string sdkKey(86, 'k');
    // The fallback unit ids show the rule best: 16 hexadecimal digits of either case pass, while
    // 16 characters ending in "g" and 15 valid digits are both refused. The fallback SDK key
    // passes with 86 characters and fails with 9. An empty app id is refused as well.
    const SettingCase cases[] = {
        {"primary_ad_unit_id_kor", "unit-k", &SettingInfo::primaryAdUnitId_kor, true},
        {"primary_ad_unit_id_glo", "unit-g", &SettingInfo::primaryAdUnitId_glo, true},
        {"primary_android_app_id_glo", "app-g", &SettingInfo::primaryAndroidAppId_glo, true},
        {"primary_ios_app_id_kor", "", &SettingInfo::primaryIOSAppId_kor, false},
        {"fallback_ad_unit_id_kor", "0123456789ABCdef", &SettingInfo::fallbackAdUnitId_kor, true},
        {"fallback_ad_unit_id_glo", "0123456789abcdeg", &SettingInfo::fallbackAdUnitId_glo, false},
        {"fallback_ad_unit_id_glo", "0123456789abcde", &SettingInfo::fallbackAdUnitId_glo, false},
        {"fallback_sdk_key", sdkKey.c_str(), &SettingInfo::fallbackSdkKey, true},
        {"fallback_sdk_key", "short-key", &SettingInfo::fallbackSdkKey, false},
        {"standby_app_key_glo", "abc123def", &SettingInfo::standbyAppKey_glo, true},
    };
    for (const auto& c : cases) {
        // Several cases use the same field, so the settings are reset before the old value is
        // read. Otherwise a value accepted earlier would count as the starting one.
        SettingInfo::reset();
        const std::string before = *c.field;
        std::vector<std::string> errors;
        LaunchSettings settings;
        settings.apply({{c.key, c.value}}, errors);
        // A refused value leaves the field as it was and adds an error; an accepted one replaces
        // it and adds none.
        EXPECT_EQ(*c.field, c.accepted ? std::string(c.value) : before) << c.key << " " << c.value;
        EXPECT_EQ(errors.empty(), c.accepted) << c.key << " " << c.value;
    }
}

}  // namespace
}  // namespace game

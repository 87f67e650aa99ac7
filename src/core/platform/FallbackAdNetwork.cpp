// The fallback ad network's start, events and show routine.
#include "core/platform/FallbackAdNetwork.h"

#include "core/config/Setting.h"
#include "core/config/SettingInfo.h"
#include "core/foundation/Log.h"
#include "core/platform/AdsPlugIn.h"
#include "platform/Ads.h"
#include "platform/Reset.h"

namespace game {
namespace {

// Loads rewarded ads ahead of time and shows them on request, reporting through flags in AdsPlugIn
// that the networks share. InitNetwork starts the SDK, whose answer runs Init to subscribe the
// events and load the first ad. show clears the flags, starts the ad and sleeps until an event
// sets isCloseClick or isShowFailed, then takes its result from isSuccessReward. The same events
// start the next load.
constexpr const char* kFallbackAdNetworkTag = "[FallbackAdNetwork]";

const bool kFallbackAdNetworkReset = platform::onReset([] { FallbackAdNetwork::reset(); });

platform::AdNetwork& fallbackSdk() {
    return platform::Ads::fallback();
}

}  // namespace

void FallbackAdNetwork::InitNetwork() {
    // Any build type other than korean takes the global id. It must be set before the SDK starts,
    // since the first load in Init uses it.
    adUnitId = Setting::build_type == SettingInfo::BuildType::korean ? SettingInfo::fallbackAdUnitId_kor
                                                                     : SettingInfo::fallbackAdUnitId_glo;
    Log::i(kFallbackAdNetworkTag, "InitNetwork");
    fallbackSdk().initialize({SettingInfo::fallbackSdkKey, kUserId},
                             [](const platform::AdNetwork::AdapterStatus&) { Init(); });
}

void FallbackAdNetwork::LoadRewardedAd() {
    // Raised before the SDK call, so that a loaded or loadFailed event arriving during the call
    // has the last word and the flag does not stick at true.
    isLoading = true;
    fallbackSdk().loadRewardedAd(adUnitId);
}

void FallbackAdNetwork::Init() {
    platform::AdNetwork::Events events;
    events.loaded = [](const std::string&) {
        isLoading = false;
        retryAttempt = 0;
        Log::i(kFallbackAdNetworkTag, "rewarded ad loaded");
    };
    // No retry: the next load starts at the next show request or close.
    events.loadFailed = [](const std::string&, const std::string& error) {
        isLoading = false;
        Log::w(kFallbackAdNetworkTag, "rewarded ad failed to load", error);
    };
    events.displayed = [](const std::string&) {};
    events.clicked = [](const std::string&) {};
    events.displayFailed = [](const std::string&, const std::string& error) {
        Log::e(kFallbackAdNetworkTag, "rewarded ad failed to display", error);
        LoadRewardedAd();
        // Ends the wait in show without a close. The reward flag was cleared when the show began,
        // so without a rewarded event the result is false.
        AdsPlugIn::isShowFailed = true;
    };
    events.hidden = [](const std::string&) {
        LoadRewardedAd();
        AdsPlugIn::isCloseClick = true;
    };
    events.rewarded = [](const std::string&, const platform::AdReward&) {
        // Only notes the reward. The wait goes on until the ad is closed, and show reads the flag
        // after that.
        AdsPlugIn::isSuccessReward = true;
    };
    events.paid = [](const std::string&, const platform::AdRevenue& revenue) {
        AdsPlugIn::paidValue = static_cast<float>(revenue.value);
        AdsPlugIn::precisionType = revenue.precision;
        AdsPlugIn::currecy = "USD";
        AdsPlugIn::source = AdsInfo::AdsManagerType::FallbackAdNetwork;
        AdsPlugIn::ad_network = revenue.network;
    };
    // Subscribed before the first load, so that its loaded or failed event finds a handler and
    // isLoading is lowered again.
    fallbackSdk().setEvents(std::move(events));
    LoadRewardedAd();
    // The shared flag belongs to the ad on screen while one is shown.
    if (!AdsPlugIn::isShowing) AdsPlugIn::isCloseClick = false;
}

platform::Routine FallbackAdNetwork::show() {
    // Cleared before the ad starts. After an earlier ad that was watched and closed, isCloseClick
    // and isSuccessReward are both still true; left so, they would end the new wait at once and
    // count the old reward again.
    AdsPlugIn::isCloseClick = false;
    AdsPlugIn::isSuccessReward = false;
    AdsPlugIn::isShowFailed = false;
    ShowResult = false;
    if (fallbackSdk().isRewardedAdReady(adUnitId)) {
        Log::i(kFallbackAdNetworkTag, "show rewarded ad");
        fallbackSdk().showRewardedAd(adUnitId);
        co_await platform::waitUntil(AdsPlugIn::showEnded);
        ShowResult = AdsPlugIn::isSuccessReward;
    } else if (!isLoading) {
        // The load is not awaited: this show ends with ShowResult false, and the ad can serve a
        // later request.
        LoadRewardedAd();
    }
    co_await platform::nextFrame();
}

void FallbackAdNetwork::reset() {
    adUnitId.clear();
    isLoading = false;
    retryAttempt = 0;
}

}  // namespace game

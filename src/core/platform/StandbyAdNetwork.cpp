// The standby ad network's start, events and show routine.
#include "core/platform/StandbyAdNetwork.h"

#include "core/config/Setting.h"
#include "core/config/SettingInfo.h"
#include "core/foundation/Log.h"
#include "core/platform/AdsPlugIn.h"
#include "platform/Ads.h"
#include "platform/Reset.h"

namespace game {
namespace {

// Turns the standby SDK's events into fields of AdsPlugIn and offers a show routine that does not
// wait for the video's outcome. InitNetwork installs the handlers, so it has to run before a show
// can report anything. The close and fail callbacks are process-wide, and both each show and a
// reset empty them.
constexpr const char* kStandbyAdNetworkTag = "[StandbyAdNetwork]";

const bool kStandbyAdNetworkReset = platform::onReset([] { StandbyAdNetwork::reset(); });

platform::AdNetwork& standbySdk() {
    return platform::Ads::standby();
}

// Calls a copy, so that a callback may clear or replace the static it came from, for instance by
// starting show(), without destroying the function object that is still running. An empty one is
// skipped because calling an empty std::function throws.
void run(const std::function<void()>& callback) {
    if (!callback) return;
    auto copy = callback;
    copy();
}

}  // namespace

void StandbyAdNetwork::InitNetwork() {
    const std::string& appKey = Setting::build_type == SettingInfo::BuildType::korean
                                    ? SettingInfo::standbyAppKey_kor
                                    : SettingInfo::standbyAppKey_glo;
    Log::i(kStandbyAdNetworkTag, "InitNetwork");
    standbySdk().initialize({appKey, ""});
    platform::AdNetwork::Events events;
    events.displayed = [](const std::string&) { Log::i(kStandbyAdNetworkTag, "rewarded video opened"); };
    events.hidden = [](const std::string&) {
        AdsPlugIn::isCloseClick = true;
        run(closeCallback);
    };
    events.availabilityChanged = [](bool available) {
        Log::i(kStandbyAdNetworkTag, "rewarded video availability", available);
    };
    events.clicked = [](const std::string&) { Log::i(kStandbyAdNetworkTag, "rewarded video clicked"); };
    events.rewarded = [](const std::string&, const platform::AdReward& reward) {
        Log::i(kStandbyAdNetworkTag, "rewarded video rewarded", reward.amount, reward.type);
        AdsPlugIn::isSuccessReward = true;
    };
    events.displayFailed = [](const std::string&, const std::string& error) {
        Log::e(kStandbyAdNetworkTag, "rewarded video show failed", error);
        run(failCallback);
        AdsPlugIn::advFailedMsg();
    };
    events.paid = [](const std::string&, const platform::AdRevenue& impression) {
        // The value is stored unscaled, unlike the primary network's micros, and the currency is a
        // constant instead of being read from the impression.
        AdsPlugIn::paidValue = static_cast<float>(impression.value);
        AdsPlugIn::precisionType = impression.precision;
        AdsPlugIn::currecy = "USD";
        AdsPlugIn::source = AdsInfo::AdsManagerType::StandbyAdNetwork;
        AdsPlugIn::ad_network = impression.network;
    };
    standbySdk().setEvents(std::move(events));
}

void StandbyAdNetwork::onApplicationPause(bool isPaused) {
    standbySdk().setPaused(isPaused);
}

platform::Routine StandbyAdNetwork::show() {
    closeCallback = nullptr;
    failCallback = nullptr;
    // The shared flags are cleared only when a video is really started; without one they keep the
    // state that another network's ad may have left.
    if (standbySdk().isRewardedVideoAvailable()) {
        AdsPlugIn::isCloseClick = false;
        AdsPlugIn::isSuccessReward = false;
        standbySdk().showRewardedVideo();
    } else {
        Log::i(kStandbyAdNetworkTag, "no rewarded video available");
    }
    // Both branches suspend for one frame; a close or a reward arrives later through the events.
    co_await platform::nextFrame();
}

void StandbyAdNetwork::reset() {
    closeCallback = nullptr;
    failCallback = nullptr;
}

}  // namespace game

// The primary ad network's wrapper: loading, showing and the ad's events.
#include "core/platform/PrimaryAdNetwork.h"

#include "core/foundation/Log.h"
#include "core/net/CommUi.h"
#include "core/platform/AdsPlugIn.h"

namespace game {
namespace {

// Keeps at most one rewarded ad per object and carries it from load through show to the next load.
// The callback in loadReward stores the ad, and the show() routine presents it and then waits on
// flags in AdsPlugIn that the ad's own events set. Every path through that routine ends by
// requesting a new ad. Callbacks may outlive the object, so those that touch it test life_ first.
constexpr const char* kPrimaryAdNetworkTag = "[PrimaryAdNetwork]";

}  // namespace

PrimaryAdNetwork::PrimaryAdNetwork(std::string key) : advKey(std::move(key)) {}

PrimaryAdNetwork::PrimaryAdNetwork(std::string key, AdsInfo::AdType type)
    : advKey(std::move(key)), adType(type) {}

PrimaryAdNetwork::~PrimaryAdNetwork() {
    dropAd();
}

void PrimaryAdNetwork::dropAd() {
    if (rewardedAd) rewardedAd->destroy();
    rewardedAd.reset();
}

void PrimaryAdNetwork::loadReward() {
    dropAd();
    isLoaded = false;
    // Each load takes a new number. With loads 1 and 2 both pending, answer 1 no longer matches
    // loadRequest_ and its ad is destroyed on arrival; only answer 2 is stored.
    const int request = ++loadRequest_;
    std::weak_ptr<int> life = life_;
    platform::Ads::primary().loadAd(
        advKey, [this, life, request](platform::RewardedAdPtr ad, const std::string& error) {
            // The life test must come first: once the object is gone, short-circuiting keeps
            // loadRequest_ from being read through a dangling this.
            if (life.expired() || request != loadRequest_) {
                if (ad) ad->destroy();
                return;
            }
            if (!ad) {
                isLoaded = false;
                Log::w(kPrimaryAdNetworkTag,
                       "HandleRewardedAdFailedToLoad event received with message: " + error);
                return;
            }
            Log::i(kPrimaryAdNetworkTag, "Rewarded ad loaded with response : " + ad->responseInfo());
            rewardedAd = ad;
            isLoaded = true;
            Log::i(kPrimaryAdNetworkTag, "HandleRewardedAdLoaded event received");
            ad->onDisplayFailed = [](const std::string& e) {
                Log::e(kPrimaryAdNetworkTag,
                       "Rewarded ad failed to open full screen content with error : " + e);
                AdsPlugIn::isShowFailed = true;
            };
            ad->onOpened = [] { Log::i(kPrimaryAdNetworkTag, "HandleRewardedAdOpening event received"); };
            ad->onClosed = [] { AdsPlugIn::isCloseClick = true; };
            // Needs the life check because it calls a member; the other handlers touch only
            // statics and capture nothing.
            ad->onPaid = [this, life](const platform::AdRevenue& value) {
                if (!life.expired()) HandleRewardedAdPaied(value);
            };
            // The shared show flags and the adapter name are set when the ad is shown: a load may answer
            // while another network's ad is on screen.
        });
}

bool PrimaryAdNetwork::isLoadedResource() const {
    return rewardedAd && rewardedAd->canShow();
}

bool PrimaryAdNetwork::Show() {
    if (!isLoaded || !rewardedAd) return false;
    AdsPlugIn::isCloseClick = false;
    AdsPlugIn::isSuccessReward = false;
    AdsPlugIn::isShowFailed = false;
    AdsPlugIn::ad_network = rewardedAd->adapterClassName();
    rewardedAd->show([](const platform::AdReward& reward) {
        Log::i(kPrimaryAdNetworkTag, CommUi::fill("Rewarded ad rewarded the user. Type: {0}, amount: {1}.",
                                                  {reward.type, toLogPart(reward.amount).value_or("")}));
        AdsPlugIn::isSuccessReward = true;
    });
    return true;
}

void PrimaryAdNetwork::HandleRewardedAdPaied(const platform::AdRevenue& adValue) {
    Log::i(kPrimaryAdNetworkTag, AdsInfo::adTypeName(adType), "Rewarded ad has received a paid event.",
           adValue.precision, adValue.valueMicros(), adValue.currency);
    // Micros are millionths of a currency unit: 2500 micros become 0.0025.
    AdsPlugIn::paidValue = static_cast<float>(adValue.valueMicros()) / 1000000.0f;
    AdsPlugIn::precisionType = adValue.precision;
    AdsPlugIn::currecy = adValue.currency;
    AdsPlugIn::source = AdsInfo::AdsManagerType::PrimaryAdNetwork;
    // A paid event is an impression, not an earned reward: only the reward callback counts as a view.
}

platform::Routine PrimaryAdNetwork::show() {
    // Cleared first, so the early exit without an ad also leaves a result of false.
    ShowResult = false;
    if (!isLoaded) {
        loadReward();
        co_return;
    }
    if (isLoadedResource()) {
        Show();
        // Show() cleared the shared flags just before, so a close left over from an earlier ad
        // cannot end this wait.
        co_await platform::waitUntil(AdsPlugIn::showEnded);
        ShowResult = AdsPlugIn::isSuccessReward;
    }
    // Also reached when an ad was loaded but can no longer be shown; loadReward destroys it and
    // asks for a replacement.
    loadReward();
}

}  // namespace game

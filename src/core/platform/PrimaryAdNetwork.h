// The primary ad network's wrapper: one object per rewarded ad unit id, loading one ad ahead and
// showing it in the waterfall.
#pragma once

#include <memory>
#include <string>

#include "core/platform/Mediation.h"
#include "platform/Ads.h"

namespace game {

class PrimaryAdNetwork : public Mediation {
  public:
    explicit PrimaryAdNetwork(std::string key);
    PrimaryAdNetwork(std::string key, AdsInfo::AdType adType);
    ~PrimaryAdNetwork() override;
    PrimaryAdNetwork(const PrimaryAdNetwork&) = delete;
    PrimaryAdNetwork& operator=(const PrimaryAdNetwork&) = delete;

    // The SDK's loaded rewarded ad, or none.
    platform::RewardedAdPtr rewardedAd;
    // The ad unit id.
    std::string advKey;
    bool isLoaded = false;
    // Only named in log lines.
    AdsInfo::AdType adType = AdsInfo::AdType::ad_box;

    // Drops the current ad and requests a new one; only the answer to the latest request is kept.
    void loadReward();
    // An ad exists and the SDK says it can be shown.
    bool isLoadedResource() const;
    // Shows the loaded ad; false when none is loaded.
    bool Show();
    // The ad's paid event: the shared paid-event fields, with this network as the source.
    void HandleRewardedAdPaied(const platform::AdRevenue& adValue);

    using Mediation::show;
    // Shows the loaded ad and waits for its close or display failure, then loads the next one; without a
    // loaded ad it only starts a load. ShowResult: the viewer earned the reward.
    platform::Routine show() override;

  private:
    void dropAd();
    // Stands for this object in SDK callbacks, which may arrive after it is gone.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    int loadRequest_ = 0;
};

}  // namespace game

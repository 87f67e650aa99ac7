// The fallback ad network's wrapper: tried when the primary network ends without a rewarded view. Its
// state is process-wide; instances carry only ShowResult.
#pragma once

#include <string>

#include "core/platform/Mediation.h"

namespace game {

class FallbackAdNetwork : public Mediation {
  public:
    // The build type's ad unit id.
    static inline std::string adUnitId;
    static inline bool isLoading = false;
    // Set to 0 on each successful load.
    static inline int retryAttempt = 0;
    // The user id given to the SDK.
    static inline const std::string kUserId = "USER_ID";

    // Start-up: the ad unit id, then the SDK's start with its key; Init runs when it has started.
    static void InitNetwork();
    // Subscribes the rewarded-ad events and loads the first ad.
    static void Init();

    using Mediation::show;
    // Shows the ready ad and waits for its close or display failure; without one starts a load unless one
    // runs. Ends one frame later. ShowResult: the viewer earned the reward.
    platform::Routine show() override;

    static void reset();

  private:
    static void LoadRewardedAd();
};

}  // namespace game

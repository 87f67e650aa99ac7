// The standby ad network's wrapper: started at start-up and told the application's pause state, but not
// part of the waterfall. Its SDK loads its one video by itself.
#pragma once

#include <functional>

#include "core/platform/Mediation.h"

namespace game {

class StandbyAdNetwork : public Mediation {
  public:
    // Run on the video's close and on a failed show; the game never sets them.
    static inline std::function<void()> closeCallback;
    static inline std::function<void()> failCallback;

    // Start-up: the SDK's start with the build type's app key and the rewarded-video events.
    static void InitNetwork();
    // Each pause (true) and resume (false) of the application, from the game scene root.
    static void onApplicationPause(bool isPaused);

    using Mediation::show;
    // Shows the video when one is available and ends one frame later; never sets ShowResult.
    platform::Routine show() override;

    static void reset();
};

}  // namespace game

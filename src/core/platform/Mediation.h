// The base of the ad network wrappers: the result of the last show and the stepwise show routines.
#pragma once

#include "core/platform/AdsInfo.h"
#include "platform/Routine.h"

namespace game {

class Mediation {
  public:
    virtual ~Mediation() = default;

    // The last show ended in a rewarded view.
    bool ShowResult = false;

    // The base versions log "R" (by purpose) or "L", wait one frame and end. The waterfall calls only
    // show(); the object must outlive the routine.
    virtual platform::Routine show(AdsInfo::AdType adType);
    virtual platform::Routine show();
};

}  // namespace game

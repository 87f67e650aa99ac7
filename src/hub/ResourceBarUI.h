// The resource bar at the top of the main screen. Only its icon look-up exists so far: the bar itself
// (its counters, icons and buttons) is not built yet.
#pragma once

#include "platform/Engine.h"
#include "player/Reward.h"

namespace game {

class ResourceBarUI {
  public:
    // The world position of the bar's icon for a reward type, where drop icons fly to; the world origin
    // when the bar shows no icon for the type. Until the bar is built it shows none, so always the origin.
    static platform::Vec3 getResIconPos(Reward::Type type);
};

}  // namespace game

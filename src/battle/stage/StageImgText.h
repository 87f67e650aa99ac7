// The floating status texts of the battle lane.
#pragma once

namespace game {

class StageImgText {
  public:
    enum class TXT_TYPE {
        MISS = 0,
        CRITICAL = 1,
        MAG_IMMUNE = 2,
        MAG_RESIST = 3,
        PHY_IMMUNE = 4,
        PHY_RESIST = 5,
        POWER_UP = 6,
        SLOW_IMMUNE = 7,
        STUN_IMMUNE = 8,
        KNOCKBACK_IMMUNE = 9
    };
};

}  // namespace game

// One side of a lane battle, as far as the game scene root reads it.
#pragma once

namespace game {

class UnitParty {
  public:
    float start_pos = 0;  // x at which the side's units, hero and portal are placed
};

}  // namespace game

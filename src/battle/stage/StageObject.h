// Base of everything the unit code places on the battle lane: its x, its ground line, the game speed
// last applied to its animation and its overhead display.
#pragma once

#include <limits>
#include <memory>

#include "platform/Engine.h"

namespace game {

class StageObjectUI;

class StageObject : public platform::Component {
  public:
    StageObject();
    ~StageObject() override;

    float pos_x = std::numeric_limits<float>::quiet_NaN();          // refreshed by the unit each frame
    float ground_y = std::numeric_limits<float>::quiet_NaN();       // y of the object's ground line
    float last_game_spd = std::numeric_limits<float>::quiet_NaN();  // NaN: the first comparison applies
    std::unique_ptr<StageObjectUI> ui_object;                       // overhead display, none until made
};

}  // namespace game

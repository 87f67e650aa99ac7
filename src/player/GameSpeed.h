// A game-speed grant: a time scale in force until a moment on the server clock and on the engine clock.
#pragma once

#include <cstdint>

#include "core/foundation/Bean.h"

namespace game {

class GameSpeed : public Bean {
  public:
    GameSpeed();

    float time_scale = 1;
    int64_t end_time_tick = 0;  // server unix seconds
    float end_game_time = 0;    // engine running time (seconds) at which it ends; 0 = ended

    // end_game_time from end_time_tick: the engine time now plus the whole seconds left, or 0 when
    // less than one second is left.
    void setEndTime();
    // end_game_time = the engine time now plus remain_time, or 0 when remain_time is not above 0.
    void setEndTime(float remain_time);
};

}  // namespace game

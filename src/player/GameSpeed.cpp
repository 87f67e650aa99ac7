// End times of a game-speed grant.
#include "player/GameSpeed.h"

#include "core/time/TimeControl.h"
#include "platform/Engine.h"

namespace game {

// Turns a speed grant's end, given as a server time or as seconds left, into a moment on the
// engine clock.
GameSpeed::GameSpeed() {
    static const bool kInit = Bean::initBean<GameSpeed>(
        {{"time_scale", &GameSpeed::time_scale}, {"end_time_tick", &GameSpeed::end_time_tick}});
    (void)kInit;
}

void GameSpeed::setEndTime() {
    const int64_t left = TimeControl::getRemainTime(end_time_tick);
    // At engine time 12.5 with 90 seconds left this gives 102.5; 0 is kept for an ended grant.
    end_game_time =
        left < 1 ? 0.0f : static_cast<float>(platform::FrameLoop::time() + static_cast<double>(left));
}

void GameSpeed::setEndTime(float remain_time) {
    end_game_time = remain_time > 0 ? static_cast<float>(platform::FrameLoop::time() + remain_time) : 0.0f;
}

}  // namespace game

// The report interval and the away-time decision: while the game runs a progress report goes out every
// STAGE_TERM seconds; a pause stores the away stamp, and the next decision grants the time away.
#pragma once

#include <cstdint>
#include <memory>

#include "core/time/RemainTimer.h"

namespace game {

class Player;

class StageAbsentManager {
public:
    static inline int32_t STAGE_TERM = 300;
    static inline int32_t ABSENT_TERM = 300;
    // Owned here and freed by reset only: a countdown must not outlive the tick at process exit.
    static inline RemainTimer* absent_stage_timer = nullptr;
    static inline bool is_init = false;
    // Set on resume until the server time has been renewed; no away time is granted meanwhile.
    static inline bool awaitServerTime = false;

    // Both terms; a value below 1 is refused (logged).
    static void setSfggTick(int seconds);
    // First call: creates the countdown and returns the first decision; later calls return false.
    static bool init();
    static bool checkStageAbsent();
    static void onAppPause(bool paused);
    static void checkServerTime();
    static void chkLoginSfgUpdateAt(const Player& player);

    // The away stamp under "<player id>_absent_timer"; -1 when none is pending.
    static int64_t absent_timer();
    static void set_absent_timer(int64_t value);

    static void reset();
};

}  // namespace game

// Runs frames until a host's routines (requests in flight over real HTTP) have all ended.
#pragma once

#include <functional>

#include "platform/Routine.h"

namespace testing_support {

// Steps the frame loop at 60 frames a second of frame time, yielding the CPU to the server thread
// between frames while a transfer is in flight; false when routines still run after the wall-clock
// limit, which only a hang reaches.
bool settle(platform::RoutineHost& host, double limitSeconds = 30.0);

// The same, with frame time standing still while a request is in flight: what follows a reply (a toast
// shown for two seconds, a poll's phase) does not depend on how long the reply took.
bool settleStill(platform::RoutineHost& host, double limitSeconds = 30.0);

// Steps the frame loop the same way until pred holds; false after frameSeconds of frame time or
// wallSeconds of wall time. Frames that start with a request in flight do not count towards
// frameSeconds: a reply that is slow on a loaded machine makes the wait longer, it never uses up the
// bound meant for game time.
bool runUntil(const std::function<bool()>& pred, double frameSeconds, double wallSeconds = 60.0);

// The same, with frame time standing still while a request is in flight (as settleStill): the game
// clock after the wait is the same however long the replies took.
bool runUntilStill(const std::function<bool()>& pred, double frameSeconds, double wallSeconds = 60.0);

// A new start of the process on the same data folder: every process-wide state is cleared, the stored
// data stays.
void restartProcess();

}  // namespace testing_support

// A later start of the sample player on this device against the local server, up to touch to start.
#pragma once

#include "support/TestServer.h"

namespace testing_support {

// The agreement is given and player 1001 chosen, the launch settings point at the server, the start
// scene loads and runs until touch to start waits, which is then pressed. False (with the test's
// failure) when a step does not come within frameSeconds of frame time or wallSeconds of wall time.
bool pressTouchToStart(TestServer& server, double frameSeconds = 60, double wallSeconds = 120);

}  // namespace testing_support

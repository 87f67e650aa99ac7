// The screen fixture of the content screens that run on one held time: the device's clock and the local
// server's held at the wall clock's second, the canvas opened, the client's server time set and, where
// asked, the tick clock started on its own host (settle then waits for the requests alone); and the
// English texts.
#pragma once

#include <cstdint>

#include "platform/Routine.h"
#include "support/ScreenTest.h"

namespace testing_support {

// The English texts of the assets, as the client reads them.
void loadEnglishTexts();

class HeldClockScreenTest : public ScreenTest {
  protected:
    // Holds the clocks at now, opens the canvas (call under ASSERT_NO_FATAL_FAILURE), sets the server
    // time and, with ticks, starts the tick clock on tickHost.
    void openAtNow(bool ticks = true);

    int64_t now = 0;
    platform::RoutineHost tickHost;
};

}  // namespace testing_support

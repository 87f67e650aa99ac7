// The held-clock screen fixture and the English texts.
#include "support/HeldClockScreenTest.h"

#include <fstream>
#include <sstream>
#include <string>

#include "GameServer.h"
#include "core/time/TickGenerator.h"
#include "core/time/TimeControl.h"
#include "platform/Clock.h"
#include "shell/locale/Locale.h"
#include "GamePaths.h"

namespace testing_support {

// Reads the whole file into memory and hands it to the locale as one string.
void loadEnglishTexts() {
    std::ifstream in(std::string(GAME_ASSETS_DIR) + "/locale/English.txt");
    std::stringstream texts;
    texts << in.rdbuf();
    game::Locale::localeDataProc(texts.str());
}

void HeldClockScreenTest::openAtNow(bool ticks) {
    // The cast drops the fraction of a second, so the device clock (a double) and the server clock
    // (an integer) are held at exactly the same instant.
    now = static_cast<int64_t>(platform::Clock::unixNow());
    platform::Clock::setFixed(static_cast<double>(now));
    server::setFixedNowSeconds(now);
    // A fatal assertion inside openScreens returns only from openScreens; this wrapper ends
    // openAtNow as well, before the steps that count on a canvas.
    ASSERT_NO_FATAL_FAILURE(openScreens());
    game::TimeControl::setServerTime(now);
    if (ticks) game::TickGenerator::init(tickHost);
}

}  // namespace testing_support

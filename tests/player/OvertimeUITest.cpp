// The offline progress popup's value texts.
#include "player/OvertimeUI.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Checks the popup's text helpers as plain static calls, with no popup built.
TEST(OvertimeUITest, TimeAwayShowsHoursMinutesAndSecondsWithoutADayLimit) {
    // 90061 is 25 * 3600 + 60 + 1, so hours run past 24 instead of rolling into days.
    const std::pair<int64_t, const char*> cases[] = {
        {3600, "1h 0m 0s"}, {59, "0h 0m 59s"}, {90061, "25h 1m 1s"}, {0, "0h 0m 0s"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(OvertimeUI::timeText(seconds), text) << seconds;
}

TEST(OvertimeUITest, SpeedShowsItsShortestDecimalForm) {
    EXPECT_EQ(OvertimeUI::spdText(1.18f), "1.18");
    EXPECT_EQ(OvertimeUI::spdText(1.0f), "1");
}

}  // namespace
}  // namespace game

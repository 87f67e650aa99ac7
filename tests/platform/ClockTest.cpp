// The device clock's zone offset follows the zone's own changes, also when read many times a minute.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ctime>
#include <string>

#include "platform/Clock.h"
#include "platform/Reset.h"

namespace {

class ClockZoneTest : public testing::Test {
  protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        saved_ = tz ? std::optional<std::string>(tz) : std::nullopt;
        // Central European time with its summer time, written out so that no zone files are needed.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
        platform::resetAll();
    }
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        platform::resetAll();
    }
    std::optional<std::string> saved_;
};

TEST_F(ClockZoneTest, TheOffsetChangesAtTheSummerTimeMinute) {
    constexpr double kSummerStarts = 1774746000;  // 2026-03-29 01:00:00 UTC
    struct Case {
        double unix;
        int offset;
    };
    const Case cases[] = {
        {kSummerStarts - 61, 3600},   {kSummerStarts - 1, 3600}, {kSummerStarts, 7200},
        {kSummerStarts + 59, 7200},   {kSummerStarts - 30, 3600}, {kSummerStarts + 3600 * 24, 7200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unix);
        platform::Clock::setFixed(c.unix);
        EXPECT_EQ(platform::Clock::utcOffsetSeconds(), c.offset);
        EXPECT_EQ(platform::Clock::utcOffsetSeconds(), c.offset);  // the second read of the minute
    }
}

TEST_F(ClockZoneTest, TheOffsetSettingWinsOverTheZone) {
    platform::Clock::setFixed(1774746000);
    platform::Clock::setUtcOffset(-5 * 3600);
    EXPECT_EQ(platform::Clock::utcOffsetSeconds(), -5 * 3600);
}

}  // namespace

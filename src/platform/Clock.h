// The device clock: unix time and the device's time-zone offset, both fixable by tests.
#pragma once

namespace platform {

class Clock {
public:
    // The device's unix time in seconds (with fraction).
    static double unixNow();
    // The device time zone's offset from UTC in seconds (east positive); by default the real local zone.
    static int utcOffsetSeconds();

    // Test hooks. setFixed stops the clock at that unix time; advance moves it (fixed or not).
    static void setFixed(double unix);
    static void advance(double seconds);
    static void setUtcOffset(int seconds);
    // Back to the real clock and the real local zone.
    static void reset();
};

}  // namespace platform

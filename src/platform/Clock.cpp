// The device clock: the system clock unless a test fixed it, and the zone offset setting.
#include "platform/Clock.h"

#include <chrono>
#include <ctime>
#include <optional>

#include "platform/Reset.h"

namespace platform {
namespace {

struct ClockState {
    std::optional<double> fixed;
    double shift = 0;
    std::optional<int> utcOffset;
};

ClockState& clockState() {
    static ClockState s;
    return s;
}

const bool kClockReset = onReset([] { Clock::reset(); });

double systemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int localZoneOffset(double unix) {
    std::time_t t = static_cast<std::time_t>(unix);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

}  // namespace

double Clock::unixNow() {
    auto& s = clockState();
    return (s.fixed ? *s.fixed : systemNow()) + s.shift;
}

int Clock::utcOffsetSeconds() {
    auto& s = clockState();
    return s.utcOffset ? *s.utcOffset : localZoneOffset(unixNow());
}

void Clock::setFixed(double unix) {
    auto& s = clockState();
    s.fixed = unix;
    s.shift = 0;
}

void Clock::advance(double seconds) {
    clockState().shift += seconds;
}

void Clock::setUtcOffset(int seconds) {
    clockState().utcOffset = seconds;
}

void Clock::reset() {
    clockState() = ClockState{};
}

}  // namespace platform

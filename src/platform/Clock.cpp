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

// Zones change their offset on whole minutes, so one look-up serves a whole minute (per thread).
int localZoneOffset(double unix) {
    struct Cached {
        std::time_t minute = -1;
        int offset = 0;
    };
    thread_local Cached cached;
    std::time_t t = static_cast<std::time_t>(unix);
    const std::time_t minute = t >= 0 ? t / 60 : (t - 59) / 60;
    if (minute == cached.minute) return cached.offset;
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    cached = {minute, static_cast<int>(local.tm_gmtoff)};
    return cached.offset;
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

// Server time offset, remaining spans, date conversions and the time texts.
#include "core/time/TimeControl.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "core/foundation/Lock.h"
#include "core/foundation/Log.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "platform/Clock.h"
#include "platform/Json.h"
#include "platform/Reset.h"

namespace game {
namespace {

// Relates server timestamps to the device's clock through one offset, diffServerLocalSecondsVar:
// device local now minus the server's timestamp, in whole seconds. setServerTime fixes it once,
// and a reply handled by procCheckServerTime may replace it. Server now is local now minus the
// offset; a server moment is read on the device by adding the offset. Spans are worked out in
// 100-ns ticks with 128-bit intermediates and clamped at the end, so extreme inputs saturate
// instead of overflowing. Until a server time is accepted the offset is 0 and server now equals
// the device's local reading.
const bool kTimeControlReset = platform::onReset([] { TimeControl::reset(); });

constexpr int64_t kTicksPerSecond = DateTime::kTicksPerSecond;
constexpr int64_t kTicksPerDay = DateTime::kTicksPerDay;
constexpr int64_t kEpochTicks = DateTime::kUnixEpochTicks;
constexpr int64_t kMaxTicks = DateTime::kMaxTicks;
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();

// The lower bound is -kInt64Max, not the smallest 64-bit value, so that a result can be negated
// without overflow, as getTimeSpan does.
int64_t saturate(__int128 v) {
    if (v > kInt64Max) return kInt64Max;
    if (v < -kInt64Max) return -kInt64Max;
    return static_cast<int64_t>(v);
}

// Whole part of a double toward zero, clamped to the 64-bit range; not-a-number gives 0.
int64_t truncSeconds(double v) {
    if (std::isnan(v)) return 0;
    // The limit lies just below 2^63, because casting a double outside the 64-bit range is
    // undefined.
    if (v >= 9.2e18) return kInt64Max;
    if (v <= -9.2e18) return -kInt64Max;
    return static_cast<int64_t>(v);
}

// Seconds (with fraction) as 100-ns ticks, the whole seconds exactly.
__int128 ticksOfSeconds(double seconds) {
    if (std::isnan(seconds)) return 0;
    // Whole seconds and fraction are converted apart because today's unix time in ticks is beyond
    // what a double holds exactly. Flooring keeps the fraction non-negative: -1.5 splits into -2
    // and 5,000,000 ticks, together -15,000,000.
    double whole = std::floor(seconds);
    if (whole >= 9.2e18) return static_cast<__int128>(kInt64Max) * kTicksPerSecond;
    if (whole <= -9.2e18) return -static_cast<__int128>(kInt64Max) * kTicksPerSecond;
    auto frac = static_cast<int64_t>(std::floor((seconds - whole) * kTicksPerSecond));
    // Subtracting can round the fraction up to 1.0, as with a tiny negative value such as -1e-20;
    // the cap keeps it below a full second.
    if (frac >= kTicksPerSecond) frac = kTicksPerSecond - 1;
    return static_cast<__int128>(static_cast<int64_t>(whole)) * kTicksPerSecond + frac;
}

int64_t clampTicks(__int128 ticks) {
    if (ticks < 0) return 0;
    if (ticks > kMaxTicks) return kMaxTicks;
    return static_cast<int64_t>(ticks);
}

// Device local now: the device's unix time plus its zone offset, in seconds.
double localNowSeconds() { return platform::Clock::unixNow() + platform::Clock::utcOffsetSeconds(); }

// Device local now in ticks since 1970-01-01 00:00 of the device's zone.
__int128 localNowTicks() { return ticksOfSeconds(localNowSeconds()); }

double serverNowSeconds() { return localNowSeconds() - TimeControl::diffServerLocalSecondsVar; }

// The remaining span until server moment t, in ticks: (t + offset) minus device local now.
int64_t remainTicks(int64_t t) {
    // With an offset of 32400 and local now at 33390, server moment 1000 becomes 33400 and has 10
    // seconds left. The sum is widened before adding, so no timestamp can overflow it.
    __int128 moment = (static_cast<__int128>(t) + TimeControl::diffServerLocalSecondsVar) * kTicksPerSecond;
    return saturate(moment - localNowTicks());
}

// Rounds to the nearest second, ties to the even one: 2.5 s gives 2 and 3.5 s gives 4. Division
// truncates toward zero, so a negative remainder is first moved to the second below: -0.5 s
// becomes -1 plus half a second, and the tie then goes to 0.
int64_t roundHalfEvenSeconds(int64_t ticks) {
    int64_t q = ticks / kTicksPerSecond;
    int64_t r = ticks % kTicksPerSecond;
    if (r < 0) {
        q -= 1;
        r += kTicksPerSecond;
    }
    if (r > kTicksPerSecond / 2 || (r == kTicksPerSecond / 2 && (q % 2 != 0))) q += 1;
    return q;
}

// The parts of a span as whole days and the hours, minutes and seconds within them, without sign.
struct SpanParts {
    int64_t days;
    int hours, minutes, seconds;
};

// A span of 90,061 seconds, ahead or past, gives 1 day, 1 hour, 1 minute and 1 second. Adding 1
// before the negation and again after it keeps even the smallest 64-bit value in range.
SpanParts spanParts(int64_t ticks) {
    // Truncation toward zero of the magnitude equals truncation of the signed span.
    uint64_t mag = ticks < 0 ? static_cast<uint64_t>(-(ticks + 1)) + 1 : static_cast<uint64_t>(ticks);
    uint64_t totalSeconds = mag / kTicksPerSecond;
    return {static_cast<int64_t>(totalSeconds / 86'400), static_cast<int>(totalSeconds / 3600 % 24),
            static_cast<int>(totalSeconds / 60 % 60), static_cast<int>(totalSeconds % 60)};
}

std::string twoDigits(long long v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld", v);
    return buf;
}

std::string hourMinSec(int h, int m, int s) { return twoDigits(h) + ":" + twoDigits(m) + ":" + twoDigits(s); }

// The device-local reading of server moment t.
DateTime moment(int64_t t) {
    return DateTime::fromUnixSeconds(static_cast<double>(t) + TimeControl::diffServerLocalSecondsVar,
                                     DateTime::Kind::Local);
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the year before, which puts the leap day last in
    // the year. For 1970-01-01 this makes y 1969, era 4, yoe 369, doy 306 and doe 135080; 4 *
    // 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    unsigned month, day;
};

// The inverse of daysFromCivil. Day 0 gives era 4, doe 135080, yoe 369 and doy 306, then mp 10,
// which is January, and day 1; the year goes up from 1969 to 1970 because January belongs to the
// March-based year before.
Civil civilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), m, d};
}

// Ticks are never negative, so whole days since 0001-01-01 are a plain division.
Civil civilOf(int64_t ticks) { return civilFromDays(ticks / kTicksPerDay - kEpochTicks / kTicksPerDay); }

// Relies on ticks being non-negative, which clampTicks ensures for the values built here.
int secondOfDay(int64_t ticks) { return static_cast<int>(ticks % kTicksPerDay / kTicksPerSecond); }

// A text by key from the localisation, with {0}, {1} filled.
std::string localeText(const std::string& key, const std::vector<std::string>& params = {}) {
    // While no text function is installed, the key itself serves as the pattern.
    return CommUi::text ? CommUi::text(key, params) : CommUi::fill(key, params);
}

}  // namespace

// ---- DateTime

DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second, Kind kind) {
    __int128 days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // Hours, minutes and seconds are added up without a range check, so hour 25 becomes 01:00 of
    // the next day.
    __int128 secs = days * 86'400 + static_cast<int64_t>(hour) * 3600 + static_cast<int64_t>(minute) * 60 + second;
    return {clampTicks(secs * kTicksPerSecond + kEpochTicks), kind};
}

DateTime DateTime::fromUnixSeconds(double seconds, Kind kind) {
    return {clampTicks(ticksOfSeconds(seconds) + kEpochTicks), kind};
}

int DateTime::year() const { return civilOf(ticks).year; }
int DateTime::month() const { return static_cast<int>(civilOf(ticks).month); }
int DateTime::day() const { return static_cast<int>(civilOf(ticks).day); }
int DateTime::hour() const { return secondOfDay(ticks) / 3600; }
int DateTime::minute() const { return secondOfDay(ticks) / 60 % 60; }
int DateTime::second() const { return secondOfDay(ticks) % 60; }

std::string DateTime::format(std::string_view pattern) const {
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        auto rest = pattern.substr(i);
        // Tested before the two-letter fields, since "yy" would otherwise match the first half of
        // "yyyy".
        if (rest.starts_with("yyyy")) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%04d", year());
            out += buf;
            i += 4;
            continue;
        }
        auto field = [&](std::string_view token, long long v) {
            if (!rest.starts_with(token)) return false;
            out += twoDigits(v);
            i += token.size();
            return true;
        };
        // Hours 0 and 12 both read 12, and 15 reads 03.
        int h12 = hour() % 12 == 0 ? 12 : hour() % 12;
        // Each pass consumes one field at most, because the chain stops at the first match and
        // field() has already moved i. Case matters: "MM" is the month, "mm" the minute. Unmatched
        // characters are copied as they stand.
        if (field("yy", year() % 100) || field("MM", month()) || field("dd", day()) || field("HH", hour()) ||
            field("hh", h12) || field("mm", minute()) || field("ss", second()))
            continue;
        out.push_back(pattern[i]);
        ++i;
    }
    return out;
}

// ---- TimeControl: the offset

void TimeControl::setServerTime(int64_t timestamp) {
    // The first accepted time wins; later calls are ignored until updateVar is cleared.
    if (updateVar) return;
    if (timestamp <= 0) {
        Log::e("[TimeControl] bad server time", timestamp);
        return;
    }
    // Local now 33400.7 and timestamp 1000 give 32400. The range is checked on the double, before
    // the cast, because an out-of-range conversion is undefined.
    double diff = std::trunc(localNowSeconds() - static_cast<double>(timestamp));
    if (diff < std::numeric_limits<int32_t>::min() || diff > std::numeric_limits<int32_t>::max()) {
        Log::e("[TimeControl] server time too far from the device clock", timestamp);
        return;
    }
    diffServerLocalSecondsVar = static_cast<int32_t>(diff);
    updateVar = true;
    Log::d("[TimeControl] offset", diffServerLocalSecondsVar);
}

void TimeControl::checkServerTime() {
    // A reply without its object still ends the lock.
    Comm::send(
        "etc/CheckServerTime", "check_server_time_response", {},
        [](const platform::json::Value& body) { procCheckServerTime(body); },
        {.onMissing = [] { procCheckServerTime(platform::json::Value()); }});
}

void TimeControl::procCheckServerTime(const platform::json::Value& body) {
    // Must come before setServerTime, which would otherwise return at once and keep the old
    // offset. If the reply has no usable tick, the old offset stays in use but the next
    // setServerTime is accepted.
    updateVar = false;
    const int64_t tick = platform::json::getLong(body, "current_tick", 0);
    if (tick > 0)
        setServerTime(tick);
    else
        Log::e("[TimeControl] no check_server_time_response.current_tick in the reply");
    // Reached on both branches, so a reply without a usable time does not leave the start flow
    // locked.
    Lock::end("start_flow");
}

void TimeControl::reset() {
    diffServerLocalSecondsVar = 0;
    updateVar = false;
}

// ---- TimeControl: conversions and spans

DateTime TimeControl::ConvertFromunixTimestamp(double timestamp) {
    return DateTime::fromUnixSeconds(timestamp, DateTime::Kind::Utc);
}

int64_t TimeControl::DateTimeToUnixTimestamp(const DateTime& dateTime) {
    __int128 ticks = static_cast<__int128>(dateTime.ticks) - kEpochTicks;
    // A local value is brought back to UTC with the zone offset the clock reports now, whatever
    // the date: at +9 hours, local 1970-01-01 09:00 gives 0.
    if (dateTime.kind == DateTime::Kind::Local)
        ticks -= static_cast<__int128>(platform::Clock::utcOffsetSeconds()) * kTicksPerSecond;
    return static_cast<int64_t>(ticks / kTicksPerSecond);
}

// The argument is not read; the result is server now, cut to whole seconds.
int64_t TimeControl::getServerConvertedTime2(const DateTime&) { return truncSeconds(serverNowSeconds()); }

// The fraction is cut after the addition: server now 100.6 plus 0.5 gives 101.
int64_t TimeControl::getAfterTime(float time) { return truncSeconds(serverNowSeconds() + time); }

// Rounded, not cut, so half a second or less reads as 0, and a RemainTimer can complete slightly
// before the exact end.
int64_t TimeControl::getRemainTime(int64_t time) { return roundHalfEvenSeconds(remainTicks(time)); }

// In ticks, not seconds, and positive once the moment has passed.
int64_t TimeControl::getTimeSpan(int64_t time) { return -remainTicks(time); }

int64_t TimeControl::getClinetDateTime() {
    DateTime now{clampTicks(localNowTicks() + kEpochTicks), DateTime::Kind::Local};
    // Ticks in the low 62 bits, the kind in the top two (1 UTC, 2 local).
    return now.ticks | (int64_t{2} << 62);
}

DateTime TimeControl::getDateTimeFromBinary(int64_t value) {
    auto bits = static_cast<uint64_t>(value);
    // The low 62 bits can hold more than kMaxTicks, hence the clamp below; any kind other than 1
    // is read as local.
    int64_t ticks = static_cast<int64_t>(bits & ((uint64_t{1} << 62) - 1));
    auto kind = (bits >> 62) == 1 ? DateTime::Kind::Utc : DateTime::Kind::Local;
    return {ticks > kMaxTicks ? kMaxTicks : ticks, kind};
}

// ---- TimeControl: texts

std::string TimeControl::getRemainTimeDay(int64_t time) {
    // Cut toward zero: 1.9 days left gives "1", and 1.9 days past gives "-1".
    return std::to_string(remainTicks(time) / kTicksPerDay);
}

std::string TimeControl::getRemainTimeDayHourMinSecStr(int64_t time) {
    auto p = spanParts(remainTicks(time));
    return twoDigits(p.days) + ". " + hourMinSec(p.hours, p.minutes, p.seconds);
}

std::string TimeControl::getRemainTimeHourMinSecStr(int64_t time) {
    // Whole days are dropped and so is the sign: 25 hours left reads "01:00:00", and 5 seconds
    // past reads "00:00:05".
    auto p = spanParts(remainTicks(time));
    return hourMinSec(p.hours, p.minutes, p.seconds);
}

std::string TimeControl::getRemainTimeMinSecStr(int64_t time) {
    // Hours are dropped as well: 1 hour 5 minutes reads "05:00".
    auto p = spanParts(remainTicks(time));
    return twoDigits(p.minutes) + ":" + twoDigits(p.seconds);
}

std::string TimeControl::getRemainTimeStr(int64_t time) {
    // Here time is a length in seconds, not a server moment, so the offset plays no part.
    auto p = spanParts(saturate(static_cast<__int128>(time) * kTicksPerSecond));
    if (time >= 3600) {
        int64_t hours = time / 3600, rest = time % 3600;
        // Rounds to the nearest hour, ties to the even one: 5400 seconds gives 2 hours, and 9000
        // gives 2 as well.
        if (rest > 1800 || (rest == 1800 && hours % 2 != 0)) ++hours;
        return std::to_string(hours) + localeText("HOUR");
    }
    return twoDigits(p.minutes) + ":" + twoDigits(p.seconds);
}

std::string TimeControl::getTimeStr(int64_t sec) {
    int64_t s = sec % 86'400;
    // The remainder of a negative number is negative in C++; -1 becomes 86,399 and reads
    // "23:59:59".
    if (s < 0) s += 86'400;
    return hourMinSec(static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
}

std::string TimeControl::getMailExpireTimeStr(int64_t time) {
    if (time < 1) return localeText("EXPIRE_TIME_EXPIRED");
    // Each unit is cut, not rounded: 59 seconds gives 0 minutes and 7199 seconds gives 1 hour.
    if (time < 3600) return localeText("EXPIRE_TIME_MINUTE", {std::to_string(time / 60)});
    if (time < 86'400) return localeText("EXPIRE_TIME_HOUR", {std::to_string(time / 3600)});
    return localeText("EXPIRE_TIME_DAY", {std::to_string(time / 86'400)});
}

std::string TimeControl::getMarketExpireTimeStr(int64_t time) {
    if (time < 1) return localeText("EXPIRE_TIME_EXPIRED");
    // For 90,061 seconds the text receives "1" and "01:01:01".
    auto p = spanParts(saturate(static_cast<__int128>(time) * kTicksPerSecond));
    return localeText("MARKET_PRODUCT_TIMER",
                      {std::to_string(p.days), hourMinSec(p.hours, p.minutes, p.seconds)});
}

// This and the date texts below go through moment(), so a timestamp equal to server now prints the
// device's own local clock.
std::string TimeControl::getTimeMinSecStr(int64_t time) { return moment(time).format("hh:mm"); }
std::string TimeControl::getTimeDateStr(int64_t time) { return moment(time).format("yyyy-MM-dd"); }
std::string TimeControl::getTimeToStrRaidSeasonTime(int64_t time) { return moment(time).format("yy.MM.dd HH:mm"); }
std::string TimeControl::getTimeToStrMMddHHmm(int64_t time) { return moment(time).format("MM/dd HH:mm"); }
std::string TimeControl::getTimeToStrWarHistory(int64_t time) {
    return moment(time).format("MM/dd HH:mm") + " \n (GMT+9)";
}
std::string TimeControl::getTimeToStryyMMddHHmm(int64_t time) { return moment(time).format("yyyy/MM/dd HH:mm"); }
std::string TimeControl::getTimeToStryyMMddHHmmss(int64_t time) {
    return moment(time).format("yy.MM.dd HH:mm:ss") + " (GMT+9)";
}
std::string TimeControl::getTimeToStrUntilEndNotice(int64_t time) { return moment(time).format("yyyy MM dd HH:mm"); }

}  // namespace game

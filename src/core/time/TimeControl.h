// Server time: the device-to-server offset, remaining-time computations, and date and countdown texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Json.h"

namespace game {

// A calendar date and time in 100-ns ticks since 0001-01-01 00:00, read in UTC or in the device's zone.
struct DateTime {
    enum class Kind { Utc, Local };
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;     // 9999-12-31 23:59:59.9999999

    int64_t ticks = 0;
    Kind kind = Kind::Utc;

    // Fields are taken as given (month 1-12, day 1-31); a moment outside 0001-01-01 .. 9999-12-31 is clamped.
    static DateTime fromParts(int year, int month, int day, int hour, int minute, int second, Kind kind);
    // The reading of that many seconds after 1970-01-01 00:00 (clamped likewise).
    static DateTime fromUnixSeconds(double seconds, Kind kind);

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    // Pattern fields yyyy, yy, MM, dd, HH (24-hour), hh (12-hour), mm, ss; other characters as written.
    std::string format(std::string_view pattern) const;

    bool operator==(const DateTime&) const = default;
};

class TimeControl {
public:
    // Device local time minus server time, in seconds; 0 until first set.
    static inline int32_t diffServerLocalSecondsVar = 0;
    // Set once the offset has been taken; further offers are ignored while it is set.
    static inline bool updateVar = false;

    static int32_t diffServerLocalSeconds() { return diffServerLocalSecondsVar; }

    // Sends "etc/CheckServerTime" on the main server; the reply goes to procCheckServerTime.
    static void checkServerTime();
    // Renews the offset from the reply's "check_server_time_response" (empty when it has none) and its
    // "current_tick", and ends the "start_flow" lock.
    static void procCheckServerTime(const platform::json::Value& body);
    // Offers a server time (unix seconds); ignored while updateVar is set.
    static void setServerTime(int64_t timestamp);

    static DateTime ConvertFromunixTimestamp(double timestamp);
    // Unix seconds of a date and time (a local one is read in the device's zone), truncated toward zero.
    static int64_t DateTimeToUnixTimestamp(const DateTime& dateTime);
    // Server now in whole seconds; the argument is not used.
    static int64_t getServerConvertedTime2(const DateTime& dateTime = {});
    // The server moment `time` seconds after now, in whole seconds.
    static int64_t getAfterTime(float time);
    // Seconds until server moment `time`, rounded half to even; negative once past.
    static int64_t getRemainTime(int64_t time);
    static int64_t getRemainTimeSe(int64_t time) { return getRemainTime(time); }
    static int64_t getRemainTimeSe2(int64_t time) { return getRemainTime(time); }
    // Time passed since server moment `time`, in 100-ns ticks (positive once past).
    static int64_t getTimeSpan(int64_t time);
    // The device's local date and time now, encoded for getDateTimeFromBinary.
    static int64_t getClinetDateTime();
    static DateTime getDateTimeFromBinary(int64_t value);

    // Countdown texts of the span until server moment `time`.
    static std::string getRemainTimeDay(int64_t time);
    static std::string getRemainTimeDayHourMinSecStr(int64_t time);
    static std::string getRemainTimeHourMinSecStr(int64_t time);
    static std::string getRemainTimeMinSecStr(int64_t time);
    // Texts of a count of seconds; texts by key come from the localisation.
    static std::string getRemainTimeStr(int64_t time);
    static std::string getTimeStr(int64_t sec);
    static std::string getMailExpireTimeStr(int64_t time);
    static std::string getMarketExpireTimeStr(int64_t time);
    // Date texts of the device-local reading of server moment `time`.
    static std::string getTimeMinSecStr(int64_t time);
    static std::string getTimeDateStr(int64_t time);
    static std::string getTimeToStrRaidSeasonTime(int64_t time);
    static std::string getTimeToStrMMddHHmm(int64_t time);
    static std::string getTimeToStrWarHistory(int64_t time);
    static std::string getTimeToStryyMMddHHmm(int64_t time);
    static std::string getTimeToStryyMMddHHmmss(int64_t time);
    static std::string getTimeToStrUntilEndNotice(int64_t time);

    static void reset();
};

}  // namespace game

// Server time offset, remaining spans, date conversions and time texts.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "support/TestServer.h"
#include "core/foundation/Lock.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "core/time/TimeControl.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"

using namespace game;
using platform::Clock;

namespace {

// Pins how the device clock is turned into server time and what is read from the result: remaining
// seconds, elapsed spans, date conversions and display texts. Fixing the clock and then offering a
// server time settles an offset, which server time readings take off device local time, so a test
// may move the clock afterwards to shift server time by a known fraction. The last group gets its
// offset through a request to a local server and waits for the start lock to fall.
constexpr int64_t kTimeControlNow = 1'700'000'000;  // 2023-11-14 22:13:20 UTC
// 32400 seconds. The offset is measured from device local time, so with a correct clock it equals
// this zone and not 0.
constexpr int kZone = 9 * 3600;

// Device clock fixed, zone UTC+9, and a small text table in place of the localisation.
class TimeControlTest : public testing::Test {
protected:
    void SetUp() override {
        Clock::setFixed(kTimeControlNow);
        Clock::setUtcOffset(kZone);
        CommUi::text = [](const std::string& key, const std::vector<std::string>& params) {
            static const std::map<std::string, std::string> table = {
                {"HOUR", " h"},
                {"EXPIRE_TIME_EXPIRED", "expired"},
                {"EXPIRE_TIME_MINUTE", "{0} min"},
                {"EXPIRE_TIME_HOUR", "{0} hours"},
                {"EXPIRE_TIME_DAY", "{0} days"},
                {"MARKET_PRODUCT_TIMER", "{0}d {1}"},
            };
            // A key missing from the table comes back as its own name, so a text asked for under
            // an unexpected key shows up in the failure.
            auto it = table.find(key);
            return CommUi::fill(it == table.end() ? key : it->second, params);
        };
    }
    // The device clock correct and the offset taken: server now is kNow.
    void syncToServer() { TimeControl::setServerTime(kTimeControlNow); }
};

TEST_F(TimeControlTest, BeforeAnyReportDeviceLocalTimeIsServerTime) {
    EXPECT_EQ(TimeControl::diffServerLocalSeconds(), 0);
    EXPECT_FALSE(TimeControl::updateVar);
    // With an offset of 0 nothing takes the zone out, so the reading is 9 hours ahead of unix time
    // until a server time arrives.
    EXPECT_EQ(TimeControl::getServerConvertedTime2(), kTimeControlNow + kZone);
    EXPECT_EQ(TimeControl::getRemainTime(kTimeControlNow + kZone + 100), 100);
}

TEST_F(TimeControlTest, OffsetIsZonePlusClockLeadTruncatedTowardZero) {
    struct Case {
        double deviceLead;  // device clock minus server clock, seconds
        int32_t offset;
        int64_t serverNow;
    };
    const Case cases[] = {
        {0, kZone, kTimeControlNow},
        {30, kZone + 30, kTimeControlNow},
        {0.7, kZone, kTimeControlNow},           // 32400.7 truncates to 32400
        {-45.3, kZone - 46, kTimeControlNow},    // 32354.7 truncates to 32354; server now reads kNow + 0.7
        {-kZone - 0.6, 0, kTimeControlNow - 1},  // -0.6 truncates to 0, not -1: server now reads kNow - 0.6
    };
    // For a lead of -45.3 the local reading is kTimeControlNow + 32354.7; taking off 32354 leaves
    // 0.7 past the true second, which the whole-second reading drops. For -kZone - 0.6 the offset
    // is 0 and the reading is 0.6 short, so truncation shows the second before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deviceLead);
        TimeControl::reset();
        Clock::setFixed(static_cast<double>(kTimeControlNow) + c.deviceLead);
        TimeControl::setServerTime(kTimeControlNow);
        EXPECT_TRUE(TimeControl::updateVar);
        EXPECT_EQ(TimeControl::diffServerLocalSeconds(), c.offset);
        EXPECT_EQ(TimeControl::getServerConvertedTime2(), c.serverNow);
    }
}

TEST_F(TimeControlTest, OnlyTheFirstOfferIsTaken) {
    TimeControl::setServerTime(kTimeControlNow);
    // Had this second offer been taken, the offset would be 32900.
    TimeControl::setServerTime(kTimeControlNow - 500);
    EXPECT_EQ(TimeControl::diffServerLocalSeconds(), kZone);
}

TEST_F(TimeControlTest, ImplausibleServerTimesAreRefusedAndLeaveTheOffsetOpen) {
    platform::LogCapture log;
    // Zero, a negative, and a time a thousand times too large, the size milliseconds would give.
    // Refusal must leave updateVar false, since a set flag would shut out the good time offered
    // last.
    for (int64_t bad : {int64_t{0}, int64_t{-5}, kTimeControlNow * 1000}) {
        SCOPED_TRACE(bad);
        TimeControl::setServerTime(bad);
        EXPECT_FALSE(TimeControl::updateVar);
        EXPECT_EQ(TimeControl::diffServerLocalSeconds(), 0);
    }
    EXPECT_TRUE(log.contains("[TimeControl]"));
    TimeControl::setServerTime(kTimeControlNow);
    EXPECT_EQ(TimeControl::diffServerLocalSeconds(), kZone);
}

TEST_F(TimeControlTest, RemainTimeRoundsHalfToEvenAndGoesNegative) {
    syncToServer();
    struct Case {
        double clockFraction;
        int64_t target;  // seconds after kNow
        int64_t remain;
    };
    const Case cases[] = {
        {0, 100, 100}, {0.5, 10, 10},  // 9.5 -> 10
        {0.5, 11, 10},                   // 10.5 -> 10
        {0.25, 10, 10}, {0.75, 10, 9},   {0, 0, 0},
        {0.5, -5, -6},                   // -5.5 -> -6
        {0.5, -4, -4},                   // -4.5 -> -4
        {0.75, -4, -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clockFraction << " " << c.target);
        // The offset was settled by the sync, so moving the clock now moves server time by the
        // same fraction. Quarters and halves are exact in a double of this size, so the ties are
        // true ties.
        Clock::setFixed(static_cast<double>(kTimeControlNow) + c.clockFraction);
        EXPECT_EQ(TimeControl::getRemainTime(kTimeControlNow + c.target), c.remain);
        EXPECT_EQ(TimeControl::getRemainTimeSe(kTimeControlNow + c.target), c.remain);
        EXPECT_EQ(TimeControl::getRemainTimeSe2(kTimeControlNow + c.target), c.remain);
    }
}

TEST_F(TimeControlTest, TimeSpanIsElapsedTicks) {
    syncToServer();
    Clock::setFixed(static_cast<double>(kTimeControlNow) + 0.5);
    // Spans are in units of 100 ns and run the other way from the remaining time: positive for a
    // past moment. Half a second gives 5,000,000, and a moment 2 s ahead gives -1.5 s.
    EXPECT_EQ(TimeControl::getTimeSpan(kTimeControlNow), 5'000'000);
    EXPECT_EQ(TimeControl::getTimeSpan(kTimeControlNow + 2), -15'000'000);
    EXPECT_EQ(TimeControl::getTimeSpan(kTimeControlNow - 86'400), 86'400LL * 10'000'000 + 5'000'000);
}

TEST_F(TimeControlTest, AfterTimeIsServerNowPlusSecondsTruncated) {
    Clock::setFixed(static_cast<double>(kTimeControlNow) + 30.8);
    syncToServer();  // offset 32430: server now reads kNow + 0.8
    EXPECT_EQ(TimeControl::getAfterTime(0), kTimeControlNow);
    EXPECT_EQ(TimeControl::getAfterTime(3), kTimeControlNow + 3);
    // The fraction of server time counts before the cut: 0.8 + 0.3 = 1.1 gives 1, where adding to
    // the whole second would give 0.
    EXPECT_EQ(TimeControl::getAfterTime(0.3f), kTimeControlNow + 1);
    EXPECT_EQ(TimeControl::getRemainTime(TimeControl::getAfterTime(100)), 99);  // 99.2 left
}

TEST_F(TimeControlTest, ExtremeMomentsDoNotOverflow) {
    syncToServer();
    // The far past uses -big and not the type's minimum, because negating the minimum would itself
    // overflow. A plain difference in 100 ns units does not fit 64 bits for such moments, yet the
    // sign must stay right, and dates stop at the first day of year 1 and the last of 9999.
    const int64_t big = std::numeric_limits<int64_t>::max();
    EXPECT_GT(TimeControl::getRemainTime(big), 0);
    EXPECT_LT(TimeControl::getRemainTime(-big), 0);
    EXPECT_LT(TimeControl::getTimeSpan(big), 0);
    EXPECT_EQ(TimeControl::getTimeDateStr(big), "9999-12-31");
    EXPECT_EQ(TimeControl::getTimeDateStr(-big), "0001-01-01");
}

TEST_F(TimeControlTest, SpanTexts) {
    syncToServer();
    const int64_t span = 3 * 86'400 + 4 * 3600 + 5 * 60 + 6;
    struct Case {
        int64_t target;
        std::string day, dayHourMinSec, hourMinSec, minSec;
    };
    const Case cases[] = {
        {kTimeControlNow + span, "3", "03. 04:05:06", "04:05:06", "05:06"},
        {kTimeControlNow - span, "-3", "03. 04:05:06", "04:05:06", "05:06"},
        {kTimeControlNow + 123 * 86'400 + 59, "123", "123. 00:00:59", "00:00:59", "00:59"},
        {kTimeControlNow, "0", "00. 00:00:00", "00:00:00", "00:00"},
    };
    // The day text alone keeps the sign, cut toward zero: about -3.17 days gives -3. The others
    // show the size of the span, so past and future read alike, and drop the larger units they
    // have no field for: 04:05:06 leaves out the 3 days.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target - kTimeControlNow);
        EXPECT_EQ(TimeControl::getRemainTimeDay(c.target), c.day);
        EXPECT_EQ(TimeControl::getRemainTimeDayHourMinSecStr(c.target), c.dayHourMinSec);
        EXPECT_EQ(TimeControl::getRemainTimeHourMinSecStr(c.target), c.hourMinSec);
        EXPECT_EQ(TimeControl::getRemainTimeMinSecStr(c.target), c.minSec);
    }
    // The fields are truncated where the rounded count is not: 99.7 s left shows 01:39 and counts 100.
    Clock::setFixed(static_cast<double>(kTimeControlNow) + 0.3);
    EXPECT_EQ(TimeControl::getRemainTimeMinSecStr(kTimeControlNow + 100), "01:39");
    EXPECT_EQ(TimeControl::getRemainTime(kTimeControlNow + 100), 100);
}

TEST_F(TimeControlTest, SecondsTexts) {
    struct Case {
        int64_t seconds;
        std::string remain, clock, mail, market;
    };
    // Below an hour the first text is minutes and seconds; from 3600 on it is hours rounded half
    // to even, so 86399 reads 24 h. The clock text wraps at a day: -30 becomes 23:59:30 and 86400
    // becomes 00:00:00. Mail cuts to its largest unit, so 172799 is still 1 day, and both expiry
    // texts treat 0 and below as expired.
    const Case cases[] = {
        {0, "00:00", "00:00:00", "expired", "expired"},
        {-30, "00:30", "23:59:30", "expired", "expired"},
        {59, "00:59", "00:00:59", "0 min", "0d 00:00:59"},
        {3599, "59:59", "00:59:59", "59 min", "0d 00:59:59"},
        {3600, "1 h", "01:00:00", "1 hours", "0d 01:00:00"},
        {5400, "2 h", "01:30:00", "1 hours", "0d 01:30:00"},  // 1.5 hours rounds to 2
        {9000, "2 h", "02:30:00", "2 hours", "0d 02:30:00"},  // 2.5 hours rounds to 2
        {86'399, "24 h", "23:59:59", "23 hours", "0d 23:59:59"},
        {86'400, "24 h", "00:00:00", "1 days", "1d 00:00:00"},
        {90'061, "25 h", "01:01:01", "1 days", "1d 01:01:01"},
        {172'799, "48 h", "23:59:59", "1 days", "1d 23:59:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TimeControl::getRemainTimeStr(c.seconds), c.remain);
        EXPECT_EQ(TimeControl::getTimeStr(c.seconds), c.clock);
        EXPECT_EQ(TimeControl::getMailExpireTimeStr(c.seconds), c.mail);
        EXPECT_EQ(TimeControl::getMarketExpireTimeStr(c.seconds), c.market);
    }
}

TEST_F(TimeControlTest, DateTextsReadTheMomentOnTheDeviceCalendar) {
    struct Case {
        int64_t server;   // unix seconds
        double deviceLead;
        std::vector<std::string> texts;  // min-sec, date, raid, MMdd, war, yyyy/, yy.ss, notice
    };
    // The first text is hour and minute on a 12-hour dial, so 23:07 reads 11:07. In the second
    // case the offset is 32460, and adding it to the moment gives the device's own 23:08:09, while
    // the label stays GMT+9 because the clock lead is not part of the zone.
    const Case cases[] = {
        // 2024-03-05 14:07:09 UTC, 23:07:09 on a UTC+9 device.
        {1'709'647'629, 0,
         {"11:07", "2024-03-05", "24.03.05 23:07", "03/05 23:07", "03/05 23:07 \n (GMT+9)", "2024/03/05 23:07",
          "24.03.05 23:07:09 (GMT+9)", "2024 03 05 23:07"}},
        // A device clock a minute ahead shows its own reading.
        {1'709'647'629, 60,
         {"11:08", "2024-03-05", "24.03.05 23:08", "03/05 23:08", "03/05 23:08 \n (GMT+9)", "2024/03/05 23:08",
          "24.03.05 23:08:09 (GMT+9)", "2024 03 05 23:08"}},
        // 2024-03-05 15:30 UTC is 00:30 of the next day; midnight is 12 on the 12-hour dial.
        {1'709'652'600, 0,
         {"12:30", "2024-03-06", "24.03.06 00:30", "03/06 00:30", "03/06 00:30 \n (GMT+9)", "2024/03/06 00:30",
          "24.03.06 00:30:00 (GMT+9)", "2024 03 06 00:30"}},
        // Leap day.
        {1'709'132'400, 0,
         {"12:00", "2024-02-29", "24.02.29 00:00", "02/29 00:00", "02/29 00:00 \n (GMT+9)", "2024/02/29 00:00",
          "24.02.29 00:00:00 (GMT+9)", "2024 02 29 00:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.server << " lead " << c.deviceLead);
        TimeControl::reset();
        Clock::setFixed(static_cast<double>(c.server) + c.deviceLead);
        TimeControl::setServerTime(c.server);
        const auto t = c.server;
        std::vector<std::string> got = {TimeControl::getTimeMinSecStr(t),         TimeControl::getTimeDateStr(t),
                                        TimeControl::getTimeToStrRaidSeasonTime(t), TimeControl::getTimeToStrMMddHHmm(t),
                                        TimeControl::getTimeToStrWarHistory(t),     TimeControl::getTimeToStryyMMddHHmm(t),
                                        TimeControl::getTimeToStryyMMddHHmmss(t),   TimeControl::getTimeToStrUntilEndNotice(t)};
        EXPECT_EQ(got, c.texts);
    }
}

TEST_F(TimeControlTest, DateConversions) {
    auto epoch = TimeControl::ConvertFromunixTimestamp(0);
    EXPECT_EQ(epoch.kind, DateTime::Kind::Utc);
    EXPECT_EQ(epoch.format("yyyy-MM-dd HH:mm:ss"), "1970-01-01 00:00:00");

    auto d = TimeControl::ConvertFromunixTimestamp(static_cast<double>(kTimeControlNow));
    EXPECT_EQ((std::vector<int>{d.year(), d.month(), d.day(), d.hour(), d.minute(), d.second()}),
              (std::vector<int>{2023, 11, 14, 22, 13, 20}));
    EXPECT_EQ(TimeControl::DateTimeToUnixTimestamp(d), kTimeControlNow);
    EXPECT_EQ(TimeControl::ConvertFromunixTimestamp(946'684'799).format("yy.MM.dd HH:mm:ss"), "99.12.31 23:59:59");

    // A local date is read in the device's zone.
    EXPECT_EQ(TimeControl::DateTimeToUnixTimestamp(
                  DateTime::fromParts(2023, 11, 15, 7, 13, 20, DateTime::Kind::Local)),
              kTimeControlNow);
    // The date's kind decides how it is read: local 07:13:20 on the 15th, less 9 hours, and UTC
    // 22:13:20 on the 14th are the same moment.
    EXPECT_EQ(TimeControl::DateTimeToUnixTimestamp(
                  DateTime::fromParts(2023, 11, 14, 22, 13, 20, DateTime::Kind::Utc)),
              kTimeControlNow);
    // Fractions are dropped toward zero on both sides of 1970.
    EXPECT_EQ(TimeControl::DateTimeToUnixTimestamp(TimeControl::ConvertFromunixTimestamp(12.9)), 12);
    // Rounding down would give -1 here and -2 on the next line.
    EXPECT_EQ(TimeControl::DateTimeToUnixTimestamp(TimeControl::ConvertFromunixTimestamp(-0.5)), 0);
    EXPECT_EQ(TimeControl::DateTimeToUnixTimestamp(TimeControl::ConvertFromunixTimestamp(-1.5)), -1);
}

TEST_F(TimeControlTest, ClientDateTimeRoundTrips) {
    Clock::setFixed(static_cast<double>(kTimeControlNow) + 0.25);
    int64_t stored = TimeControl::getClinetDateTime();
    // The value goes through decimal text and back, and must still hold the kind and the fraction
    // of a second: 0.25 s is 2,500,000 units.
    auto back = TimeControl::getDateTimeFromBinary(std::stoll(std::to_string(stored)));
    EXPECT_EQ(back.kind, DateTime::Kind::Local);
    EXPECT_EQ(back.format("yyyy-MM-dd HH:mm:ss"), "2023-11-15 07:13:20");
    EXPECT_EQ(back.ticks % DateTime::kTicksPerSecond, 2'500'000);
    EXPECT_EQ(TimeControl::DateTimeToUnixTimestamp(back), kTimeControlNow);
    EXPECT_EQ(TimeControl::getClinetDateTime(), stored);

    Clock::advance(3600);
    EXPECT_EQ(TimeControl::getDateTimeFromBinary(TimeControl::getClinetDateTime()).ticks - back.ticks,
              3600 * DateTime::kTicksPerSecond);
}

// The check against the local game server, over HTTP.
class CheckServerTimeTest : public TimeControlTest {
protected:
    void SetUp() override {
        TimeControlTest::SetUp();
        Comm::init(&host_);
        Comm::setSite(Comm::Type::main, server_.baseUrl());
    }
    void replyTick(const nlohmann::json& tick) {
        server_.setReply("etc/CheckServerTime", {{"check_server_time_response", {{"current_tick", tick}}}});
    }
    // Sends the check and runs frames until the "start_flow" lock falls.
    void check() {
        // The lock is taken before the check is sent, as its fall is the sign that the reply has
        // been handled.
        Lock::start("start_flow");
        size_t before = server_.receivedFor("etc/CheckServerTime").size();
        TimeControl::checkServerTime();
        bool done = platform::FrameLoop::runUntil(
            [] {
                // The reply crosses a real connection, so the loop has to give it real time;
                // frames stepped without a pause could use up the limit before it arrives.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return !Lock::onLock("start_flow");
            },
            5000);
        // A failed assertion here leaves only check(); the calling test goes on.
        ASSERT_TRUE(done);
        EXPECT_EQ(server_.receivedFor("etc/CheckServerTime").size(), before + 1);
    }

    platform::RoutineHost host_;
    testing_support::TestServer server_;
};

TEST_F(CheckServerTimeTest, ReplySetsTheOffsetAndEndsTheStartLock) {
    replyTick(kTimeControlNow);
    check();
    EXPECT_TRUE(TimeControl::updateVar);
    EXPECT_EQ(TimeControl::diffServerLocalSeconds(), 32'400);
    EXPECT_EQ(TimeControl::getRemainTime(TimeControl::getServerConvertedTime2() + 100), 100);
}

TEST_F(CheckServerTimeTest, LoginTimeIsIgnoredAfterTheCheckAndALaterCheckRenews) {
    replyTick(kTimeControlNow);
    check();
    TimeControl::setServerTime(kTimeControlNow - 600);  // the login's "server_time"
    EXPECT_EQ(TimeControl::diffServerLocalSeconds(), 32'400);

    replyTick(kTimeControlNow - 600);
    check();
    // The flag that bars later offers does not bar a new check: a server time 600 s earlier makes
    // the offset 32400 + 600.
    EXPECT_EQ(TimeControl::diffServerLocalSeconds(), 33'000);
    EXPECT_EQ(TimeControl::getServerConvertedTime2(), kTimeControlNow - 600);
}

TEST_F(CheckServerTimeTest, ReplyWithoutATickEndsTheLockAndLeavesTheOffsetOpen) {
    TimeControl::setServerTime(kTimeControlNow - 600);
    platform::LogCapture log;
    // An empty reply, a response that is not an object, and a tick that is not a number. Starting
    // from 33000 shows that a failed check opens the offset to the next offer yet leaves the old
    // value in use instead of dropping to 0.
    for (const nlohmann::json& body : {nlohmann::json::object(), nlohmann::json{{"check_server_time_response", 5}},
                                       nlohmann::json{{"check_server_time_response", {{"current_tick", "soon"}}}}}) {
        SCOPED_TRACE(body.dump());
        server_.setReply("etc/CheckServerTime", body);
        check();
        EXPECT_FALSE(TimeControl::updateVar);
        EXPECT_EQ(TimeControl::diffServerLocalSeconds(), 33'000);
    }
    EXPECT_TRUE(log.contains("current_tick"));
    // The next report takes over.
    TimeControl::setServerTime(kTimeControlNow);
    EXPECT_EQ(TimeControl::diffServerLocalSeconds(), 32'400);
}

TEST_F(CheckServerTimeTest, TickSentAsTextOrFractionIsRead) {
    replyTick(std::to_string(kTimeControlNow));
    check();
    EXPECT_EQ(TimeControl::diffServerLocalSeconds(), 32'400);
    // The tick is cut to whole seconds before the offset is taken: 10 s behind gives 32410.
    // Keeping the 0.4 would give 32409.6, cut to 32409.
    replyTick(static_cast<double>(kTimeControlNow - 10) + 0.4);
    check();
    EXPECT_EQ(TimeControl::diffServerLocalSeconds(), 32'410);
}

}  // namespace

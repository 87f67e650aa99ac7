// The process-wide state of the daily meta requests: the attendance.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "hub/AttendRecords.h"

namespace game {

class EtcDataSet {
public:
    // ---- attendance
    // Today's attendance reward can be claimed; set at login, cleared by every attendance reply.
    static inline bool isDailyRewardAvailable = false;
    static inline std::vector<std::shared_ptr<AttendSlotView>> attendViewList;  // the monthly days
    static inline int64_t attendTargetTime = 0;  // server unix seconds: end of the attendance day
    static inline std::vector<std::shared_ptr<ExtraAttendPage>> extraAttendList;

    // The login value "daily_reward_available".
    static void setDailyRewardAvailable(bool flag) { isDailyRewardAvailable = flag; }
    // Replaces both calendars and the target time. On the day's first attendance while the reward
    // was open, the first stamped monthly day 1..7 is counted once as "retention_day_N". Clears
    // the daily flag.
    static void setAttendPage(int64_t attend_target_time, const Json* attend_view_list,
                              const Json* extra_attend_page, bool isFirstTime);
    // Whether a monthly day was stamped by the last attendance.
    static bool anyAttendViewShown();

    // Today's day of a calendar: a stamped day, or a received day that is the last of the
    // calendar or followed by a day neither received nor stamped; the last such day. Null when none is.
    static std::shared_ptr<AttendSlotView> findToday(const std::vector<std::shared_ptr<AttendSlotView>>& days);

    static bool isToday(const std::vector<std::shared_ptr<AttendSlotView>>& days, size_t index);

    static void reset();
};

}  // namespace game

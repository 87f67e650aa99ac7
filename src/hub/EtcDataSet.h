// The process-wide state of the daily meta requests: the attendance, the notice queue and the
// coupon versions of the login.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/net/VexaRecords.h"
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
    static void setAttendPage(int64_t attend_target_time, const platform::json::Value& attend_view_list,
                              const platform::json::Value& extra_attend_page, bool isFirstTime);
    static void setAttendPage(int64_t attend_target_time, const Json* attend_view_list,
                              const Json* extra_attend_page, bool isFirstTime) {
        setAttendPage(attend_target_time, attend_view_list ? platform::json::Value(*attend_view_list) : platform::json::Value(),
                      extra_attend_page ? platform::json::Value(*extra_attend_page) : platform::json::Value(), isFirstTime);
    }
    // Whether a monthly day was stamped by the last attendance.
    static bool anyAttendViewShown();

    // Today's day of a calendar: a stamped day, or a received day that is the last of the
    // calendar or followed by a day neither received nor stamped; the last such day. Null when none is.
    static std::shared_ptr<AttendSlotView> findToday(const std::vector<std::shared_ptr<AttendSlotView>>& days);

    static bool isToday(const std::vector<std::shared_ptr<AttendSlotView>>& days, size_t index);

    // ---- notices
    static inline int32_t curNoticeIdx = 0;  // the next notice to hand out
    static inline std::vector<std::shared_ptr<Notice>> noticeList;

    // A present array replaces the queue and rewinds it; none keeps both.
    static void setNoticeList(const platform::json::Value& notice_list);
    static void setNoticeList(const Json* notice_list) {
        setNoticeList(notice_list ? platform::json::Value(*notice_list) : platform::json::Value());
    }
    // The text of the next notice and a step on; at the end of the queue the index goes back to 0
    // and the text is empty. A notice of another kind than "Gacha" is its body, escaped (never
    // markup). A "Gacha" notice is an announcement "recruit:<name>:<type>" or
    // "promotion:<rank>:<name>:<type>": the type is the last part, the name all parts between (so
    // it may hold colons) and goes into the text escaped. Any other announcement, too few parts or a
    // rank that is no decimal integer gives the empty text (logged).
    static std::string popNotice();
    // The text of one notice as popNotice gives it.
    static std::string noticeText(const Notice& notice);

    // ---- coupons
    static inline std::vector<std::string> couponOpenVersionList;
    // The login value "open_coupon_versions" split at every comma; none or an empty text gives one
    // empty entry.
    static void setIsOpenCoupon(const std::string& versions);

    // Everything back to its start: no attendance, an empty queue, no coupon versions.
    static void reset();
};

}  // namespace game

// The attendance records: one calendar day and one extra (event) calendar.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/Bean.h"
#include "player/Reward.h"

namespace game {

// One day of an attendance calendar.
class AttendSlotView : public Bean {
public:
    AttendSlotView();

    int32_t day = 0;  // from 1
    Reward reward;    // its count is reward_count
    bool received = false;
    bool show = false;  // stamped by the attendance just recorded
    int64_t reward_count = 0;

    // The plain fields, then "reward" with its count set to reward_count.
    void setdata(const platform::json::Value& json) override;
};

// One extra event calendar.
class ExtraAttendPage : public Bean {
public:
    ExtraAttendPage();

    std::string title;
    std::string desc;
    int64_t attend_limit_time = 0;   // server unix seconds: the event attendance ends
    int64_t attend_target_time = 0;  // server unix seconds: the next attendance on this page
    std::vector<std::shared_ptr<AttendSlotView>> attend_slot_list;

    // The plain fields, then the days of "attend_list".
    void setdata(const platform::json::Value& json) override;
};

// One notice banner.
class BannerBean : public Bean {
public:
    BannerBean();

    std::string Key;   // the picture's name after the banner address
    std::string Link;  // web address opened on a tap; empty for none
    int64_t EndAt = 0;  // server unix seconds
    int32_t Order = 0;  // the higher first
};

// Records of a JSON array, one per object; an element that cannot be read is logged and skipped.
template <class T>
std::vector<std::shared_ptr<T>> readRecordList(const platform::json::Value& array, const char* what);

}  // namespace game

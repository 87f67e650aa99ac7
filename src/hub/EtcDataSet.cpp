// The daily meta state: attendance.
#include "hub/EtcDataSet.h"

#include <string>

#include "core/platform/PluginControl.h"
#include "platform/Reset.h"

namespace game {
namespace {

const bool kReset = platform::onReset([] { EtcDataSet::reset(); });

}  // namespace

void EtcDataSet::setAttendPage(int64_t attend_target_time, const Json* attend_view_list,
                               const Json* extra_attend_page, bool isFirstTime) {
    attendTargetTime = attend_target_time;
    attendViewList = readRecordList<AttendSlotView>(attend_view_list, "attend_list");
    extraAttendList = readRecordList<ExtraAttendPage>(extra_attend_page, "extra_attend_page_list");
    if (isDailyRewardAvailable && isFirstTime) {
        for (const auto& slot : attendViewList) {
            if (!slot->show) continue;
            // Once per install: a new month's day 1 is not a new retention day.
            if (slot->day >= 1 && slot->day <= 7) PluginControl::trackingOnce("retention_day_" + std::to_string(slot->day));
            break;
        }
    }
    isDailyRewardAvailable = false;
}

bool EtcDataSet::anyAttendViewShown() {
    for (const auto& slot : attendViewList)
        if (slot->show) return true;
    return false;
}

bool EtcDataSet::isToday(const std::vector<std::shared_ptr<AttendSlotView>>& days, size_t i) {
    const auto& d = days[i];
    if (d->show) return true;
    if (!d->received) return false;
    if (d->day == static_cast<int32_t>(days.size())) return true;
    return i + 1 < days.size() && !days[i + 1]->received && !days[i + 1]->show;
}

std::shared_ptr<AttendSlotView> EtcDataSet::findToday(const std::vector<std::shared_ptr<AttendSlotView>>& days) {
    std::shared_ptr<AttendSlotView> today;
    for (size_t i = 0; i < days.size(); ++i)
        if (isToday(days, i)) today = days[i];
    return today;
}

void EtcDataSet::reset() {
    isDailyRewardAvailable = false;
    attendViewList.clear();
    attendTargetTime = 0;
    extraAttendList.clear();
}

}  // namespace game

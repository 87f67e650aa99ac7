// The daily meta state: attendance, the notice queue and the coupon versions.
#include "hub/EtcDataSet.h"

#include <charconv>
#include <string>
#include <string_view>

#include "core/foundation/Log.h"
#include "core/login/GameLogin.h"
#include "core/platform/PluginControl.h"
#include "core/util/RichText.h"
#include "platform/Reset.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

// Keeps attendance, notices and coupon versions in static members shared by the whole process.
// Login steps registered at the end of the file set the daily flag and the coupon list;
// setAttendPage replaces the calendars and uses up that flag, so login has to come first for the
// retention count. setNoticeList fills a queue that popNotice reads by index, turning each record
// into display text. The reset hook registered here clears all of it.
const bool kEtcDataSetReset = platform::onReset([] { EtcDataSet::reset(); });
constexpr const char* kEtcDataSetTag = "[EtcDataSet]";

// Returns views into text, which must outlive them. Empty parts are kept, so "a::b" gives three
// parts and even an empty text gives one; parts[0] therefore always exists.
std::vector<std::string_view> splitColons(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(':', from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

// The parts [first, last) joined again by colons: a name that held colons.
std::string_view joined(std::string_view text, const std::vector<std::string_view>& parts, size_t first, size_t last) {
    // Works by pointer distance, so the parts must be views of this same text and first must be
    // below last. For "recruit:A:B:7" with first 1 and last 3, begin is 8 and end 11, which gives
    // "A:B".
    const size_t begin = static_cast<size_t>(parts[first].data() - text.data());
    const size_t end = static_cast<size_t>(parts[last - 1].data() - text.data()) + parts[last - 1].size();
    return text.substr(begin, end - begin);
}

std::optional<int> decimal(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "3x" stops early and is refused, as are an empty text, a
    // leading space or plus sign and a value too large for int. A minus sign is accepted.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string gachaText(std::string_view body) {
    const auto parts = splitColons(body);
    const std::string_view kind = parts[0];
    if (kind == "recruit") {
        // At least kind, name and type are needed, so that the range handed to joined is not
        // empty.
        if (parts.size() < 3) {
            Log::w(kEtcDataSetTag, "recruit notice with too few parts", std::string(body));
            return "";
        }
        const std::string name = RichText::escape(joined(body, parts, 1, parts.size() - 1));
        const std::string guardian = Locale::getGuardianName(std::string(parts.back()));
        return Locale::getValue("SOMEONE_RECRUIT_DESCRIPTION", std::vector<std::string>{name, guardian}).value_or("");
    }
    if (kind == "promotion") {
        if (parts.size() < 4) {
            Log::w(kEtcDataSetTag, "promotion notice with too few parts", std::string(body));
            return "";
        }
        const auto rank = decimal(parts[1]);
        if (!rank) {
            Log::w(kEtcDataSetTag, "promotion notice whose rank is no decimal integer", std::string(body));
            return "";
        }
        // The name starts at part 2, after the rank: "promotion:5:A:B:7" gives rank 5, name "A:B"
        // and type "7".
        const std::string name = RichText::escape(joined(body, parts, 2, parts.size() - 1));
        const std::string guardian = Locale::getGuardianName(std::string(parts.back()));
        return Locale::getValue("SOMEONE_PROMOTION_DESCRIPTION",
                                std::vector<std::string>{name, guardian, Locale::getGuardianRankName(*rank)})
            .value_or("");
    }
    return "";
}

}  // namespace

void EtcDataSet::setAttendPage(int64_t attend_target_time, const platform::json::Value& attend_view_list,
                               const platform::json::Value& extra_attend_page, bool isFirstTime) {
    attendTargetTime = attend_target_time;
    attendViewList = readRecordList<AttendSlotView>(attend_view_list, "attend_list");
    extraAttendList = readRecordList<ExtraAttendPage>(extra_attend_page, "extra_attend_page_list");
    // Tests the flag before it is cleared below, so a second reply without a new login cannot
    // count again.
    if (isDailyRewardAvailable && isFirstTime) {
        for (const auto& slot : attendViewList) {
            if (!slot->show) continue;
            // Once per install: a new month's day 1 is not a new retention day.
            if (slot->day >= 1 && slot->day <= 7) PluginControl::trackingOnce("retention_day_" + std::to_string(slot->day));
            // The search ends at the first shown slot whatever its day: if that is day 8, nothing
            // is counted.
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
    // With days 1 to 3 received and none shown, day 3 is today because day 4 is neither received
    // nor shown; day 2 is not, as day 3 is received. Once day 4 is shown it becomes today and day
    // 3 no longer qualifies.
    if (d->show) return true;
    if (!d->received) return false;
    if (d->day == static_cast<int32_t>(days.size())) return true;
    // The bound is tested first, so the last index never reads past the list.
    return i + 1 < days.size() && !days[i + 1]->received && !days[i + 1]->show;
}

std::shared_ptr<AttendSlotView> EtcDataSet::findToday(const std::vector<std::shared_ptr<AttendSlotView>>& days) {
    std::shared_ptr<AttendSlotView> today;
    for (size_t i = 0; i < days.size(); ++i)
        if (isToday(days, i)) today = days[i];
    return today;
}

void EtcDataSet::setNoticeList(const platform::json::Value& notice_list) {
    if (!notice_list.present()) return;
    if (!notice_list.isArray()) {
        Log::w(kEtcDataSetTag, "notice_list is no array, kept the queue", platform::json::excerpt(notice_list));
        return;
    }
    noticeList = readRecordList<Notice>(notice_list, "notice_list");
    // The index belongs to the old queue and must go back with it, or the first new notices would
    // be skipped.
    curNoticeIdx = 0;
}

std::string EtcDataSet::noticeText(const Notice& notice) {
    if (notice.type != "Gacha") return RichText::escape(notice.body);
    return gachaText(notice.body);
}

std::string EtcDataSet::popNotice() {
    // A queue of two gives its two texts, then an empty one, then starts over. A malformed
    // announcement also gives an empty text but still moves the index on.
    if (curNoticeIdx < 0 || static_cast<size_t>(curNoticeIdx) >= noticeList.size()) {
        curNoticeIdx = 0;
        return "";
    }
    std::string text = noticeText(*noticeList[static_cast<size_t>(curNoticeIdx)]);
    ++curNoticeIdx;
    return text;
}

void EtcDataSet::setIsOpenCoupon(const std::string& versions) {
    // Replaces the earlier versions instead of adding to them. Entries are neither trimmed nor
    // filtered, so "a,b," gives "a", "b" and an empty one.
    couponOpenVersionList.clear();
    size_t from = 0;
    for (;;) {
        const size_t at = versions.find(',', from);
        couponOpenVersionList.push_back(versions.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return;
        from = at + 1;
    }
}

void EtcDataSet::reset() {
    isDailyRewardAvailable = false;
    attendViewList.clear();
    attendTargetTime = 0;
    extraAttendList.clear();
    curNoticeIdx = 0;
    noticeList.clear();
    couponOpenVersionList.clear();
}

namespace {

// The login hand-over steps this data set receives.
const bool kEtcDataSetLoginSteps = GameLogin::addSteps({
    {"EtcDataSet.setDailyRewardAvailable",
     [](const platform::json::Value& v) { EtcDataSet::setDailyRewardAvailable(v.toBool()); }},
    {"EtcDataSet.setIsOpenCoupon",
     [](const platform::json::Value& v) {
         // An absent login value still reaches setIsOpenCoupon, so versions from an earlier login
         // are replaced, not kept.
         EtcDataSet::setIsOpenCoupon(v.present() ? v.toText("open_coupon_versions").value_or("") : "");
     }},
});

}  // namespace

}  // namespace game

// Reading of the attendance and banner records.
#include "hub/AttendRecords.h"

#include "core/foundation/Log.h"
#include "core/net/VexaRecords.h"

namespace game {

namespace json = platform::json;

AttendSlotView::AttendSlotView() {
    // The static local runs initBean once, at the first construction. reward is absent from the
    // table because setdata reads it separately.
    static const bool kInit = Bean::initBean<AttendSlotView>({{"day", &AttendSlotView::day},
                                                              {"received", &AttendSlotView::received},
                                                              {"show", &AttendSlotView::show},
                                                              {"reward_count", &AttendSlotView::reward_count}});
    (void)kInit;
}

// fillPlain has to run first, as the last line needs reward_count. An absent or unreadable reward
// keeps its former value, but the count is still overwritten: with a reward_count of 30 it is 30,
// whatever the JSON reward held.
void AttendSlotView::setdata(const json::Value& j) {
    fillPlain(j);
    if (const json::Value r = j.find("reward"); r.present()) {
        if (auto read = Reward::fromJson(r)) reward = *read;
    }
    reward.count = static_cast<double>(reward_count);
}

ExtraAttendPage::ExtraAttendPage() {
    static const bool kInit =
        Bean::initBean<ExtraAttendPage>({{"title", &ExtraAttendPage::title},
                                         {"desc", &ExtraAttendPage::desc},
                                         {"attend_limit_time", &ExtraAttendPage::attend_limit_time},
                                         {"attend_target_time", &ExtraAttendPage::attend_target_time}});
    (void)kInit;
}

void ExtraAttendPage::setdata(const json::Value& j) {
    fillPlain(j);
    // Replaces the whole list. A missing attend_list gives an empty one, and skipped days close
    // up, so look a day up by its day field, not by index.
    attend_slot_list = readRecordList<AttendSlotView>(j.find("attend_list"), "attend_list");
}

BannerBean::BannerBean() {
    static const bool kInit = Bean::initBean<BannerBean>({{"Key", &BannerBean::Key},
                                                          {"Link", &BannerBean::Link},
                                                          {"EndAt", &BannerBean::EndAt},
                                                          {"Order", &BannerBean::Order}});
    (void)kInit;
}

// Keeps the array's order and never adds a null entry. If the second of three elements is skipped,
// the third ends up at index 1.
template <class T>
std::vector<std::shared_ptr<T>> readRecordList(const json::Value& array, const char* what) {
    std::vector<std::shared_ptr<T>> list;
    if (!array.isArray()) return list;
    array.forEach([&](const json::Value& item) {
        if (!item.isObject()) {
            Log::w("[records] skipped an element of", what, "that is no object");
            return;
        }
        auto record = std::make_shared<T>();
        // A JsonError drops just this record and the loop goes on; other exceptions pass through
        // to the caller.
        try {
            record->setdata(item);
        } catch (const platform::JsonError& e) {
            Log::w("[records] skipped an element of", what, e.what());
            return;
        }
        list.push_back(std::move(record));
    });
    return list;
}

// The template's body is in a source file, so a record type used from other sources needs its
// instantiation here to link.
template std::vector<std::shared_ptr<AttendSlotView>> readRecordList(const json::Value&, const char*);
template std::vector<std::shared_ptr<ExtraAttendPage>> readRecordList(const json::Value&, const char*);
template std::vector<std::shared_ptr<BannerBean>> readRecordList(const json::Value&, const char*);
template std::vector<std::shared_ptr<Notice>> readRecordList(const json::Value&, const char*);

}  // namespace game

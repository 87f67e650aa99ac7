// The quest state of the event screen.
#include "hub/QuestDataSet.h"

#include "core/foundation/Log.h"
#include "platform/Reset.h"

namespace game {
namespace {

const bool kReset = platform::onReset([] { QuestDataSet::reset(); });

}  // namespace

void QuestDataSet::setEventPageViewList(const Json* array) {
    if (!array || !array->is_array()) {
        Log::w("[QuestDataSet]", "event_page_view_list is no array, pages kept");
        return;
    }
    event_page_view_list.clear();
    for (const Json& item : *array)
        if (auto page = EventPageView::read(item)) event_page_view_list.push_back(std::move(page));
}

void QuestDataSet::reset() {
    eventQuestAval = false;
    event_page_view_list.clear();
}

}  // namespace game

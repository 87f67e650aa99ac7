// The process-wide quest state the event screen reads: the event page list and the event badge flag.
#pragma once

#include <memory>
#include <vector>

#include "hub/EventRecords.h"

namespace game {

class QuestDataSet {
public:
    // An event quest can be claimed (the main screen's event badge); from the login data and the
    // event screen's quest rows.
    static inline bool eventQuestAval = false;
    // The event pages in server order.
    static inline std::vector<std::shared_ptr<EventPageView>> event_page_view_list;

    // Replaces the event page list with one page per object of the array, in order; a page that
    // cannot be read is logged and left out. Not an array: the list is kept (logged).
    static void setEventPageViewList(const Json* array);

    static void reset();
};

}  // namespace game

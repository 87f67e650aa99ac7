// Look-ups of what a list or a row shows, for tests: a list's row by its record, a row's parts shown.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "shell/ui/RecycleScrollList.h"
#include "support/UiDriver.h"

namespace testing_support {

// The first row shown in the list that is a Row and satisfies pred; null when none is.
template <class Row, class Pred>
Row* listRow(game::RecycleScrollList* list, Pred pred) {
    if (!list) return nullptr;
    for (auto* s : list->getISlotList())
        if (auto* r = dynamic_cast<Row*>(s); r && pred(*r)) return r;
    return nullptr;
}

// The names of the parts (path below view, name) that view shows, in the order given.
inline std::vector<std::string> shownParts(platform::GameObject* view,
                                           const std::vector<std::pair<const char*, const char*>>& parts) {
    std::vector<std::string> out;
    for (const auto& [path, name] : parts)
        if (isShown(view, path)) out.push_back(name);
    return out;
}

}  // namespace testing_support

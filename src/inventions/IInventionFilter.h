// The invention filter choices that each invention list screen keeps, their creation and reset, and the
// order and selection they give a list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "inventions/Invention.h"

namespace game {

// A screen that lists inventions for choosing derives from this; the filter popup edits the choices in
// place and then calls completeInventionFilter. An empty list restricts nothing.
class IInventionFilter {
  public:
    virtual ~IInventionFilter() = default;

    std::optional<std::vector<Invention::Bookmark>> selectedGroupList;
    std::optional<std::vector<int>> rankList;                  // catalogue grades
    std::optional<std::vector<std::string>> optionStatList;   // compared with option_stat
    std::string selectedSearchStr;                              // searched in the type and the name

    // The owner rebuilds its list with the current choices.
    virtual void completeInventionFilter() = 0;
};

class InventionFilterAssistant {
  public:
    // The stat names offered, in the popup's order.
    static const std::vector<std::string>& statNames();
    // Three new empty lists, then setBase; once when the owner is first set up.
    static void init(IInventionFilter& owner);
    // Empties the three lists (init when one is missing) and the search text; at each opening.
    static void setBase(IInventionFilter& owner);
};

class InventionSortingSystem {
  public:
    using InventionList = std::vector<std::shared_ptr<Invention>>;
    // The inventions of list that pass the owner's choices, grade highest first, otherwise in list
    // order; without an owner the whole list so ordered.
    static InventionList selectSort(const InventionList& list, const IInventionFilter* owner);
};

}  // namespace game

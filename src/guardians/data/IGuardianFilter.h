// The guardian filter criteria that every screen listing guardians for choosing keeps, and their
// creation and reset.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/foundation/UnitEnums.h"
#include "stats/StatData.h"

namespace game {

// A screen that lists guardians for choosing derives from this; the filter popup edits the criteria
// in place and then calls completeGuardianFilter. An empty (or missing) list shows all.
class IGuardianFilter {
public:
    virtual ~IGuardianFilter() = default;

    std::optional<std::vector<UnitGroup>> selectedGroupList;
    std::optional<std::vector<AttackDamageType>> selectedAttackDamageTypeList;
    std::optional<std::vector<StatData::RangeType>> selectedRangeTypeList;
    std::optional<std::vector<int>> rankList;  // promotion ranks 1 to 7
    bool selectedEquipInvention = false;       // only guardians with an equipped invention
    std::string selectedSearchStr;             // searched in the type and the display name

    // Filters and redraws the screen's list with the current criteria.
    virtual void completeGuardianFilter() = 0;
};

class GuardianFilterAssistant {
public:
    // Four new empty lists, then setBase. Called once when the screen is first set up.
    static void init(IGuardianFilter& igf);
    // Empties the four lists (init when any is missing), clears the invention flag and the search
    // text. Called each time the screen is built, so every opening starts unfiltered.
    static void setBase(IGuardianFilter& igf);
};

}  // namespace game

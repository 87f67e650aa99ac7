// The common guardian orders: the base order, the filtering sort, the entry-limit orders and the
// orders by static definition.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/util/ZUtil.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/IGuardianFilter.h"
#include "stats/StatData.h"

namespace game {

// Every operation returns a new list and leaves its input alone; every order is stable, so records
// with equal keys keep their input order. Keys come from the record's definition; a record without
// one sorts as grade 0, no group, id 0, no damage kind and melee.
class GuardianSortingSystem {
public:
    using GuardianPtr = std::shared_ptr<Guardian>;
    using List = std::vector<GuardianPtr>;

    // Definition grade descending, reinforcement descending, rank descending, group ascending
    // (no known group first, then Patch, Publi, Cheat), definition id ascending.
    static List baseSort(const List& list);
    // The base order as places in records: baseSort's list is records[places[0]], records[places[1]]...
    static std::vector<uint32_t> basePlaces(const std::vector<const Guardian*>& records);
    // The records that pass the filter, in the base order; with no filter the base order of all. An
    // empty criterion list shows all, but ranks outside 1 to 7 pass no filter. The search text, in
    // lower case and without spaces, must lie in the type or the display name treated the same way.
    static List selectSort(const List& list, const IGuardianFilter* filter);
    // The records in their order, those banned by the limits (matching any one) moved behind.
    static List entryLimitSort(const List& list, const ZUtil::EntryLimit& limits);
    // selectSort with the filter, then the banned records behind.
    static List entryLimitSort(const List& list, const ZUtil::EntryLimit& limits, const IGuardianFilter* filter);
    // selectSort with a filter, else the incoming order; then the records allowed by the limits
    // (matching every one) moved in front. No limits allow everything.
    static List entrySort(const List& list, const ZUtil::EntryLimit& limits, const IGuardianFilter* filter);
    // The records of definition grade `grade`: soul stones descending, group ascending, definition
    // id ascending.
    static List soulstoneSort(const List& list, int grade);
    // Definition grade descending, group ascending, definition id ascending.
    static List modelSort(const List& list);
    // The records of definition grade at least `grade`, in modelSort's order.
    static List moreGradeModelSort(const List& list, int grade);

    // melee for a guardian without projectiles, else range.
    static StatData::RangeType getRangeType(const GuardianModel& model);
};

}  // namespace game

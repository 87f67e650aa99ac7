// The common guardian orders.
#include "guardians/data/GuardianSortingSystem.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "shell/locale/Locale.h"

namespace game {
namespace {

using List = GuardianSortingSystem::List;
using GuardianPtr = GuardianSortingSystem::GuardianPtr;

// Ascending keys; descending ones are negated.
using SortKey = std::array<int, 5>;

// A record without a definition gets UnitGroup::None. The int form fits the sort keys, and passes
// casts it back for the group criterion.
int groupOf(const GuardianModel* m) {
    return m ? static_cast<int>(ZUtil::getGroupType(m->group)) : static_cast<int>(UnitGroup::None);
}

// Computes each key once before sorting instead of in every comparison. The comparison looks at
// the key alone: the pair's own operator would go on to compare pointers and break ties by
// address, losing the input order.
template <class KeyOf>
List stableOrder(const List& list, KeyOf keyOf) {
    std::vector<std::pair<SortKey, GuardianPtr>> keyed;
    keyed.reserve(list.size());
    for (const auto& g : list) keyed.emplace_back(keyOf(*g), g);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    List out;
    out.reserve(keyed.size());
    for (auto& [key, g] : keyed) out.push_back(std::move(g));
    return out;
}

// The grade is the definition's, while reinforcement and rank are the record's own. Arrays compare
// from left to right, so {-5, -3, -2, ...} comes before {-5, -2, -7, ...}: the higher
// reinforcement wins before rank is looked at.
SortKey baseKey(const Guardian& g) {
    const auto m = g.model();
    return {-(m ? m->grade : 0), -g.reinforcement, -g.rank, groupOf(m.get()), m ? m->id : 0};
}

// The two trailing zeros only fill the fixed key length; being equal in every key, they decide
// nothing.
SortKey modelKey(const Guardian& g) {
    const auto m = g.model();
    return {-(m ? m->grade : 0), groupOf(m.get()), m ? m->id : 0, 0, 0};
}

// Lower case (ASCII letters), every space removed.
std::string folded(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == ' ') continue;
        // Letters outside ASCII pass through unchanged, so a UTF-8 name keeps its multi-byte
        // characters whole.
        out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return out;
}

// A criterion restricts only when its list is present and not empty.
template <class T>
bool shows(const std::optional<std::vector<T>>& selected, T value) {
    return !selected || selected->empty() || std::find(selected->begin(), selected->end(), value) != selected->end();
}

// The search text must already be folded, which selectSort does once for the whole list. A text of
// spaces alone folds to nothing and matches every record.
bool passes(const Guardian& g, const IGuardianFilter& filter, const std::string& search) {
    if (!search.empty() && folded(g.guardian_type).find(search) == std::string::npos &&
        folded(Locale::getGuardianName(g.guardian_type)).find(search) == std::string::npos)
        return false;
    const auto m = g.model();
    // Without a definition the record passes a group selection only if None is among the selected
    // groups.
    if (!shows(filter.selectedGroupList, static_cast<UnitGroup>(groupOf(m.get())))) return false;
    if (!shows(filter.selectedAttackDamageTypeList, m ? attackDamageTypeOf(m->attack_attribute) : AttackDamageType::None))
        return false;
    if (!shows(filter.selectedRangeTypeList, m ? GuardianSortingSystem::getRangeType(*m) : StatData::RangeType::melee))
        return false;
    // No rank selected stands for the ranks 1 to 7.
    if (filter.rankList && !filter.rankList->empty()) {
        // A given list is taken literally, so the range 1 to 7 is not applied on top of it.
        if (std::find(filter.rankList->begin(), filter.rankList->end(), g.rank) == filter.rankList->end()) return false;
    } else if (g.rank < 1 || g.rank > 7) {
        return false;
    }
    // One nonzero invention field is enough to pass.
    if (filter.selectedEquipInvention && g.invention1 == 0 && g.invention2 == 0) return false;
    return true;
}

// The records for which first holds, in order, then the others in order.
template <class Pred>
List partitioned(List list, Pred first) {
    // The list came in by value, so reordering it in place leaves the caller's list untouched.
    std::stable_partition(list.begin(), list.end(), [&](const GuardianPtr& g) { return first(*g); });
    return list;
}

}  // namespace

std::vector<uint32_t> GuardianSortingSystem::basePlaces(const std::vector<const Guardian*>& records) {
    // The places of the last long list sorted, by its keys: a stable sort gives the same places for
    // the same keys, and a start sorts the same owned records for several party lists.
    struct Sorted {
        std::vector<SortKey> keys;
        std::vector<uint32_t> places;
    };
    // Shorter lists neither use nor replace the remembered result, so a small sort in between does
    // not push out the long one.
    constexpr size_t kRemembered = 1024;
    thread_local Sorted last;
    std::vector<SortKey> keys;
    keys.reserve(records.size());
    for (const Guardian* g : records) keys.push_back(baseKey(*g));
    const bool remembered = keys.size() >= kRemembered;
    // All keys are compared, in order, so a changed rank or reinforcement, or a moved record with
    // a different key, forces a new sort. Which records they are does not matter, because the
    // result holds only positions.
    if (remembered && keys == last.keys) return last.places;
    std::vector<std::pair<SortKey, uint32_t>> keyed;
    keyed.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) keyed.emplace_back(keys[i], static_cast<uint32_t>(i));
    const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    // Records already in the order keep it without a sort.
    if (!std::is_sorted(keyed.begin(), keyed.end(), byKey)) std::stable_sort(keyed.begin(), keyed.end(), byKey);
    std::vector<uint32_t> places;
    places.reserve(keyed.size());
    for (const auto& [key, place] : keyed) places.push_back(place);
    if (remembered) {
        // The keys can be moved away because keyed holds its own copies; places is copied because
        // it is still to be returned.
        last.keys = std::move(keys);
        last.places = places;
    }
    return places;
}

// The pointers are collected in list order, so a place is also an index into list: places 2, 0, 1
// give list[2], list[0], list[1]. Entries must not be null, since their keys are read through the
// pointer.
List GuardianSortingSystem::baseSort(const List& list) {
    std::vector<const Guardian*> records;
    records.reserve(list.size());
    for (const auto& g : list) records.push_back(g.get());
    List out;
    out.reserve(list.size());
    for (const uint32_t place : basePlaces(records)) out.push_back(list[place]);
    return out;
}

List GuardianSortingSystem::selectSort(const List& list, const IGuardianFilter* filter) {
    if (!filter) return baseSort(list);
    const std::string search = folded(filter->selectedSearchStr);
    List kept;
    // Filtering comes first, so only the kept records are given keys and sorted.
    for (const auto& g : list)
        if (passes(*g, *filter, search)) kept.push_back(g);
    return baseSort(kept);
}

List GuardianSortingSystem::entryLimitSort(const List& list, const ZUtil::EntryLimit& limits) {
    // The negation puts the records that are not banned in front; both parts keep their order.
    return partitioned(list, [&](const Guardian& g) { return !ZUtil::checkBannedGuardian(g, limits); });
}

List GuardianSortingSystem::entryLimitSort(const List& list, const ZUtil::EntryLimit& limits,
                                           const IGuardianFilter* filter) {
    return entryLimitSort(selectSort(list, filter), limits);
}

List GuardianSortingSystem::entrySort(const List& list, const ZUtil::EntryLimit& limits, const IGuardianFilter* filter) {
    return partitioned(filter ? selectSort(list, filter) : list,
                       [&](const Guardian& g) { return ZUtil::checkEntryGuardian(g, limits); });
}

// A record without a definition is dropped, even for grade 0, whereas baseSort keeps it and ranks
// it as grade 0.
List GuardianSortingSystem::soulstoneSort(const List& list, int grade) {
    List kept;
    for (const auto& g : list) {
        const auto m = g->model();
        if (m && m->grade == grade) kept.push_back(g);
    }
    // The grade is the same for all kept records, so the key starts with the negated soul stones:
    // 30 stones give -30 and come before 10.
    return stableOrder(kept, [](const Guardian& g) {
        const auto m = g.model();
        return SortKey{-g.soul_stone, groupOf(m.get()), m ? m->id : 0, 0, 0};
    });
}

// The key uses nothing of the record's own progress, so reinforcing or promoting a guardian does
// not move it here.
List GuardianSortingSystem::modelSort(const List& list) { return stableOrder(list, modelKey); }

// Records without a definition are left out whatever the minimum, even 0.
List GuardianSortingSystem::moreGradeModelSort(const List& list, int grade) {
    List kept;
    for (const auto& g : list) {
        const auto m = g->model();
        if (m && m->grade >= grade) kept.push_back(g);
    }
    return modelSort(kept);
}

// Rests on shot_list, so the model's setData must have run; before that every model counts as
// melee.
StatData::RangeType GuardianSortingSystem::getRangeType(const GuardianModel& model) {
    return model.isMeleeGuardian() ? StatData::RangeType::melee : StatData::RangeType::range;
}

}  // namespace game

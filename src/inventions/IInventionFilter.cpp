// The invention filter choices and the selection they make.
#include "inventions/IInventionFilter.h"

#include <algorithm>
#include <cctype>

#include "inventions/InventionDataSet.h"

namespace game {
namespace {

// Lower case with every blank removed.
std::string inventionSearchFold(const std::string& text) {
    // Only the space character is dropped; tabs and other blanks stay. Search text and searched
    // names both pass through here, so "inchealth" finds "Inc Health".
    std::string out;
    out.reserve(text.size());
    // Reading each byte as unsigned char keeps bytes above 127 within the range std::tolower
    // accepts.
    for (unsigned char c : text)
        if (c != ' ') out.push_back(static_cast<char>(std::tolower(c)));
    return out;
}

// A list that was never created counts like an empty one, so selectSort also works on an owner
// that init has not reached.
template <class T>
bool inventionFilterAllows(const std::optional<std::vector<T>>& list, const T& value) {
    return !list || list->empty() || std::find(list->begin(), list->end(), value) != list->end();
}

}  // namespace

const std::vector<std::string>& InventionFilterAssistant::statNames() {
    static const std::vector<std::string> kNames = {"Inc Damage",        "Inc Health", "Inc Guardian Level",
                                                    "Inc Damage Reduce", "Inc Speed",  "Inc Skill Chance"};
    return kNames;
}

void InventionFilterAssistant::init(IInventionFilter& owner) {
    owner.selectedGroupList.emplace();
    owner.rankList.emplace();
    owner.optionStatList.emplace();
    setBase(owner);
}

// With a list missing, init creates all three and calls back here, where the first branch now
// holds and the search text is cleared. init must therefore create every list tested here, or the
// two would call each other without end.
void InventionFilterAssistant::setBase(IInventionFilter& owner) {
    if (owner.selectedGroupList && owner.rankList && owner.optionStatList) {
        owner.selectedGroupList->clear();
        owner.rankList->clear();
        owner.optionStatList->clear();
    } else {
        init(owner);
        return;
    }
    owner.selectedSearchStr.clear();
}

InventionSortingSystem::InventionList InventionSortingSystem::selectSort(const InventionList& list,
                                                                         const IInventionFilter* owner) {
    struct Kept {
        int grade;
        std::shared_ptr<Invention> item;
    };
    std::vector<Kept> kept;
    kept.reserve(list.size());
    const std::string search = owner ? inventionSearchFold(owner->selectedSearchStr) : std::string();
    for (const auto& item : list) {
        if (!item) continue;
        // An item without a catalogue row is kept at grade 0 when there is no owner, but dropped
        // when there is one, since its grade, stat and name cannot be tested.
        const auto model = InventionDataSet::getInventionModel(item->model_id);
        if (!owner) {
            kept.push_back({model ? model->grade : 0, item});
            continue;
        }
        if (!model) continue;
        if (!inventionFilterAllows(owner->selectedGroupList, item->bookmark)) continue;
        if (!inventionFilterAllows(owner->rankList, model->grade)) continue;
        if (!inventionFilterAllows(owner->optionStatList, model->option_stat)) continue;
        // A hit in either the type or the name is enough. A search of spaces only folds to nothing
        // and restricts nothing.
        if (!search.empty() && inventionSearchFold(model->type).find(search) == std::string::npos &&
            inventionSearchFold(model->getName()).find(search) == std::string::npos)
            continue;
        kept.push_back({model->grade, item});
    }
    // The stable sort keeps equal grades in list order: grades 3, 5, 3 give the 5, then the first
    // 3, then the second.
    std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.grade > b.grade; });
    InventionList out;
    out.reserve(kept.size());
    for (auto& k : kept) out.push_back(std::move(k.item));
    return out;
}

}  // namespace game

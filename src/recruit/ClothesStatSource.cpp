// The clothes' stat source: each owned outfit's grade options and the completed collections' options.
#include "core/foundation/Log.h"
#include "recruit/GuardianClothesDataSet.h"
#include "stats/StatManager.h"

namespace game {
namespace {

// Its part is the outfits and the collections (StatManager::procClothes).
const bool kClothesStatSource = StatManager::addSource("clothes", {});

}  // namespace

// Recalculates the entries of one outfit in the two dictionaries; the caller then has procClothes
// build the clothes part from them.
void StatManager::calculateClothes(const GuardianClothes& item) {
    const auto model = item.getModel();
    if (!model) {
        Log::w("StatManager", "clothes without a model", item.clothes_id);
        return;
    }
    // Event outfits add neither grade options nor collection options here.
    if (model->is_event) return;
    // Entries are keyed by model id and by collection id, so a recalculation replaces the old
    // entry, and a collection reached through several of its outfits counts once.
    clothesStatDataDic[model->id] = std::make_shared<StatData>(item);
    for (const auto& row : GuardianClothesDataSet::getCompleteCollectionOptionList(model->id))
        clothesCollectionStatDataDic[row->collection_id] = std::make_shared<StatData>(*row);
}

// Takes every option row of the outfit's grade, valued for this outfit by getEffectValue; without
// a model the stats stay empty.
StatData::StatData(const GuardianClothes& clothes) {
    const auto model = clothes.getModel();
    if (!model) return;
    const std::string reason = model->getName() + " 의상 효과";
    for (const auto& row : GuardianClothesDataSet::getClothesGradeModelList(model->grade))
        calculateStat(row->optionType, row->option_target, std::nullopt, clothes.getEffectValue(*row), true,
                      reason);
}

StatData::StatData(const GuardianClothesCollectionOptionModel& optionModel) {
    calculateStat(optionModel.optionType, optionModel.option_target, std::nullopt,
                  BigDouble(static_cast<double>(optionModel.option_value)), true,
                  std::to_string(optionModel.collection_id) + " 컬렉션 효과");
}

// A null item recalculates all owned clothes; another player's item is ignored.
void StatManager::updateGuardianClothes(const std::shared_ptr<GuardianClothes>& item) {
    if (item && !own(item->player_id)) return;
    // The old clothes part has to leave the total before clothesStatData is replaced below, since
    // afterwards it could no longer be subtracted.
    const bool exact = takeOut(*summarize_stat_data, clothesStatData.get());
    if (item) {
        calculateClothes(*item);
    } else {
        for (const auto& c : GuardianClothesDataSet::getGuardianClothesList()) calculateClothes(*c);
    }
    clothesStatData = procClothes();
    // After an exact removal adding the new part is enough. Otherwise the total is summed anew,
    // or, while all_processed is not set, starts as a copy of the clothes part.
    if (exact)
        summarize_stat_data->calculate(clothesStatData.get());
    else
        summarize_stat_data = all_processed ? summarize() : std::make_shared<StatData>(*clothesStatData);
    if (item) resetEndResult("guardian_clothes");
}

}  // namespace game

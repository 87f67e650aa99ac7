// The stat source of an invention: its base effect and its three chosen options.
#include "inventions/InventionDataSet.h"
#include "stats/StatManager.h"

namespace game {
namespace {

BigDouble inventionStatValue(float v) {
    return BigDouble(static_cast<double>(v));
}

}  // namespace

StatData::StatData(const std::shared_ptr<Invention>& item) {
    if (!item) return;
    auto row = InventionDataSet::getInventionModel(item->model_id);
    if (!row) return;
    invention = item;
    const std::string& g = item->guardian;
    prepareMe(g, false);
    // The log lines' reasons are written into one kept buffer, not a new text each.
    static std::string reason;
    reason.assign(std::to_string(row->id)).append(" 발명품 기본 효과");
    calculateOption(row->option_stat, row->option_target, g, inventionStatValue(item->getInventionEffectValue(*row)),
                    true, reason);
    const int options[] = {item->option1, item->option2, item->option3};
    for (int n = 1; n <= 3; ++n) {
        auto opt = InventionDataSet::getInventionOptionModel(options[n - 1]);
        if (!opt) continue;
        reason.assign(std::to_string(opt->id)).append(" 발명품 선택 효과").append(1, static_cast<char>('0' + n));
        calculateOption(opt->stat, opt->target, g, inventionStatValue(opt->value), true, reason);
    }
}

void StatManager::updateInvention(const std::shared_ptr<Invention>& invention) {
    if (!invention || !own(invention->player_id)) return;
    updateStatDataDict(std::to_string(invention->id), std::make_shared<StatData>(invention),
                       in_deck_invention_stat_data_dict, nullptr);
    resetEndResult("invention");
}

}  // namespace game

// The stat source of an invention: its base effect and its three chosen options.
#include "inventions/InventionDataSet.h"
#include "stats/StatManager.h"

namespace game {
namespace {

BigDouble inventionStatValue(float v) {
    return BigDouble(static_cast<double>(v));
}

// The highest id the sources hold (read while they are not empty): a login's list comes in id order,
// and an id above it is added without a search.
int64_t topSourceId = 0;

}  // namespace

InventionStatInputs InventionStatInputs::of(const Invention& item) {
    return {.model_id = item.model_id,
            .inven_reinforcement = item.inven_reinforcement,
            .options = {item.option1, item.option2, item.option3},
            .guardian = item.guardian};
}

StatData::StatData(const std::shared_ptr<Invention>& item)
    : StatData(item, item ? InventionStatInputs::of(*item) : InventionStatInputs{}) {}

StatData::StatData(const std::shared_ptr<Invention>& item, const InventionStatInputs& in) {
    if (!item) return;
    auto row = InventionDataSet::getInventionModel(in.model_id);
    if (!row) return;
    invention = item;
    const std::string& g = in.guardian;
    prepareMe(g, false);
    // The log lines' reasons are written into one kept buffer, not a new text each.
    static std::string reason;
    reason.assign(std::to_string(row->id)).append(" 발명품 기본 효과");
    calculateOption(row->option_stat, row->option_target, g,
                    inventionStatValue(Invention::effectValue(*row, in.inven_reinforcement)), true, reason);
    for (int n = 1; n <= 3; ++n) {
        auto opt = InventionDataSet::getInventionOptionModel(in.options[n - 1]);
        if (!opt) continue;
        reason.assign(std::to_string(opt->id)).append(" 발명품 선택 효과").append(1, static_cast<char>('0' + n));
        calculateOption(opt->stat, opt->target, g, inventionStatValue(opt->value), true, reason);
    }
}

StatManager::SdPtr StatManager::inDeckInventionStatData(int64_t id) {
    InventionSources* sources = invention_stat_data_dict.find(id);
    if (!sources) return nullptr;
    if (!sources->in_deck) sources->in_deck = std::make_shared<StatData>(sources->invention, sources->inputs);
    return sources->in_deck;
}

StatManager::SdDict StatManager::inDeckInventionStatDataDict() {
    SdDict dict;
    dict.reserve(invention_stat_data_dict.size());
    for (const auto& [id, sources] : invention_stat_data_dict) dict[std::to_string(id)] = inDeckInventionStatData(id);
    return dict;
}

void StatManager::updateInvention(const std::shared_ptr<Invention>& invention) {
    if (!invention || !own(invention->player_id)) return;
    const int64_t id = invention->id;
    InventionSources fresh{invention, InventionStatInputs::of(*invention), nullptr};
    auto& sources = invention_stat_data_dict;
    if (sources.empty() || id > topSourceId) {
        sources.addNew(id, std::move(fresh));
        topSourceId = id;
    } else if (InventionSources* slot = sources.find(id)) {
        *slot = std::move(fresh);
    } else {
        sources[id] = std::move(fresh);
    }
    resetEndResult("invention");
}

}  // namespace game

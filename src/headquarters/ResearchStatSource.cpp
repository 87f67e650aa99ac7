// The stat source of a headquarters research.
#include "headquarters/CommandCenterDataSet.h"
#include "stats/StatManager.h"

namespace game {
namespace {

// Turns a player's research into stat data and keeps the running stat summary in step with it. The
// StatData constructor computes one research's effect, and updatePlayerResearch swaps that entry
// in the dictionary and corrects the summary by taking the old research total out and adding the
// new one.
BigDouble researchStatValue(float v) {
    return BigDouble(static_cast<double>(v));
}

// Its part is its items summed in key order.
const bool kResearchStatSource = StatManager::addSource("research", {});

}  // namespace

StatData::StatData(const std::shared_ptr<PlayerResearch>& research) {
    // A missing research, a level below 1 or a row without a stat leaves the data empty, so it
    // contributes nothing.
    if (!research || research->level < 1) return;
    auto row = CommandCenterDataSet::getResearchModel(research->research_type);
    if (!row || !row->stat) return;
    calculateStat(*row->stat, row->target, std::nullopt, researchStatValue(row->getEffectValue(research->level)),
                  true, research->research_type + " 연구");
}

void StatManager::updatePlayerResearch(const std::shared_ptr<PlayerResearch>& research) {
    if (!research || !own(research->player_id)) return;
    bool exact = true;
    // The old total has to leave the summary before updateStatDataDict changes research_stat_data;
    // afterwards the amount to remove would be lost. If takeOut reports an inexact removal, the
    // whole summary is rebuilt below instead of adjusted.
    if (all_processed) exact = takeOut(*summarize_stat_data, research_stat_data.get());
    updateStatDataDict(research->research_type, std::make_shared<StatData>(research), research_stat_data_dict,
                       &research_stat_data);
    if (all_processed) {
        if (exact)
            summarize_stat_data->calculate(research_stat_data.get());
        else
            summarize_stat_data = summarize();
    }
    resetEndResult("research");
}

}  // namespace game

// The arena opponent's stats: its summary built from the snapshot, cached per snapshot.
#include "dmons/DmonDataSet.h"
#include "equipment/EquipmentModel.h"
#include "guardians/data/Guardian.h"
#include "headquarters/CommandCenterDataSet.h"
#include "inventions/Invention.h"
#include "stats/StatManager.h"
#include "arena/TargetDataView.h"

namespace game {

// Produces the stats of the arena opponent's guardians from its snapshot, reusing the last summary
// while the snapshot is unchanged. The cache lives in StatManager's arena_ members and counts as
// stale when a part of it is missing, or when the name or contents differ; a snapshot with empty
// contents is rebuilt on every call. getArenaSummarizeStatData refills the members, which then go
// with the guardian list to the general getGuardianStatDict overload in arena mode. The guardian
// list plays no part in the staleness check.
std::optional<StatManager::ResultList> StatManager::getGuardianStatDict(
    const GuardianList& enemy_guardian_list, const TargetDataView& target_data_view) {
    // The opponent's name alone does not identify its build: two players may share a name, and one
    // player's build changes between battles.
    const bool stale = !arena_summarize_stat_data || !arena_summarize_stat_data_name ||
                       arena_in_deck_guardian_stat_data_dict.empty() ||
                       *arena_summarize_stat_data_name != target_data_view.target_name ||
                       target_data_view.contents.empty() ||
                       arena_summarize_stat_data_contents != target_data_view.contents;
    if (stale) {
        arena_summarize_stat_data_name = target_data_view.target_name;
        arena_summarize_stat_data_contents = target_data_view.contents;
        getArenaSummarizeStatData(target_data_view);
    }
    return getGuardianStatDict(enemy_guardian_list, arena_summarize_stat_data.get(), nullptr,
                               arena_in_deck_guardian_stat_data_dict, arena_in_deck_dmon_stat_data_dict,
                               arena_in_deck_invention_stat_data_dict, BattleMode::arena);
}

// Guardians and dmons each get two entries, built with the flag false for the shared sum and true
// for the per-type dictionaries. The maps are keyed by type, name or id, so a duplicate replaces
// the earlier entry.
void StatManager::getArenaSummarizeStatData(const TargetDataView& tdv) {
    SdDict standby_guardian, equipment, research, standby_dmon, invention, in_deck_guardian, in_deck_dmon;
    for (const auto& g : tdv.guardian_list) {
        if (!g) continue;
        standby_guardian[g->guardian_type] = std::make_shared<StatData>(g, false);
        in_deck_guardian[g->guardian_type] = std::make_shared<StatData>(g, true);
    }
    // "Equip" effects and set bonuses follow the opponent's own equipment deck.
    for (const auto& e : tdv.equipment_list)
        if (e) equipment[e->equipment_name] = std::make_shared<StatData>(e, tdv.current_equipment_deck);
    for (const auto& r : tdv.player_research_list)
        if (r) research[r->research_type] = std::make_shared<StatData>(r);
    // Special options follow the rank of the opponent's own guardian of the dmon's type, else rank 1.
    for (const auto& d : tdv.dmon_list) {
        if (!d) continue;
        const auto owner = tdv.getGuardian(d->dmon_type);
        standby_dmon[d->dmon_type] = std::make_shared<StatData>(d, false, owner, false);
        in_deck_dmon[d->dmon_type] = std::make_shared<StatData>(d, true, owner, false);
    }
    for (const auto& i : tdv.invention_list)
        if (i) invention[std::to_string(i->id)] = std::make_shared<StatData>(i);

    const SdPtr guardian_sum = createStatData(standby_guardian);
    // Equipment goes through procEquipment with the deck, where the other groups use
    // createStatData.
    const SdPtr equipment_sum = procEquipment(equipment, tdv.current_equipment_deck);
    const SdPtr research_sum = createStatData(research);
    const SdPtr dmon_sum = createStatData(standby_dmon);
    // summarize receives raw pointers, so the four local sums must stay alive through this call.
    // Inventions are not part of the summary; they are kept only in their own dictionary.
    arena_summarize_stat_data = summarize({{"guardian", guardian_sum.get()},
                                           {"equipment", equipment_sum.get()},
                                           {"research", research_sum.get()},
                                           {"dmon", dmon_sum.get()}});
    // Whole dictionaries are replaced, so no entry of a previous opponent survives. The locals are
    // not used after the moves.
    arena_in_deck_guardian_stat_data_dict = std::move(in_deck_guardian);
    arena_in_deck_invention_stat_data_dict = std::move(invention);
    arena_in_deck_dmon_stat_data_dict = std::move(in_deck_dmon);
}

}  // namespace game

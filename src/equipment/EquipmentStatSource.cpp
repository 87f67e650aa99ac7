// The equipment's stat source: each piece's effects, and the set effects of the pieces worn together.
#include "equipment/EquipmentDataSet.h"
#include "stats/StatManager.h"

namespace game {
namespace {

// Turns equipment into stats on two levels. A StatData made from one piece holds that piece's own
// effects; addEquipmentPart() adds these parts up and puts the set effects on top, which depend on
// how many pieces are worn together. updateEquipment() makes the parts of one piece or of all
// pieces anew and exchanges the equipment share in the summary, which needs the old share taken
// out before the new one goes in.
BigDouble equipmentStatValue(float v) {
    return BigDouble(static_cast<double>(v));
}

// The pieces in key order, then the effects of each set worn with 2, 4 and 6 of its pieces in deck.
void addEquipmentPart(StatData& sd, const StatManager::SdDict& items, std::optional<int> deck) {
    OrderedMap<int, int> counts;
    for (const auto& [name, s] : items) {
        sd.calculate(s.get());
        // Counts worn pieces by set id, in the given deck or, without one, by the piece's own
        // isEquipped(). Pieces not worn still had their part added above.
        if (s->equipment && (deck ? s->equipment->isEquipped(*deck) : s->equipment->isEquipped()))
            if (auto m = s->equipment->model()) ++counts[m->set_id];
    }
    for (const auto& [set_id, count] : counts) {
        auto set = EquipmentDataSet::getEquipmentSetModel(set_id);
        if (!set) continue;
        const std::pair<int, const std::string*> steps[] = {
            {2, &set->two_effect_id}, {4, &set->four_effect_id}, {6, &set->six_effect_id}};
        for (const auto& [need, id] : steps) {
            // The steps rise and add up: 5 worn pieces get the effects for 2 and for 4, then 5 < 6
            // ends the loop. A step without an effect row is merely skipped.
            if (count < need) break;
            auto row = EquipmentDataSet::getEquipmentEffectModel(*id);
            if (!row) continue;
            sd.calculateOption(row->effect_type, row->target_type, std::nullopt,
                               BigDouble(static_cast<double>(row->effect_value)), true,
                               std::to_string(set_id) + " 장비 세트 효과 " + std::to_string(need));
        }
    }
}

const bool kEquipmentStatSource = StatManager::addSource("equipment", {.add = addEquipmentPart, .followGuardian = nullptr});

}  // namespace

StatData::StatData(const std::shared_ptr<Equipment>& item, std::optional<int> equipment_deck) {
    if (!item) return;
    const auto model = item->model();
    if (!model) return;
    equipment = item;
    const std::string* ids[] = {&model->effect_one_id, &model->effect_two_id};
    // The log lines' reasons are written into one kept buffer, not a new text each.
    static std::string reason;
    for (int n = 1; n <= 2; ++n) {
        auto row = EquipmentDataSet::getEquipmentEffectModel(*ids[n - 1]);
        if (!row) continue;
        reason.assign(item->equipment_name).append(" 장비 효과").append(1, static_cast<char>('0' + n));
        // A possession effect counts whether the piece is worn or not, an equip effect only while
        // it is worn. Any other condition adds nothing.
        if (row->invoke_condition == "Possession") {
            calculateOption(row->effect_type, row->target_type, std::nullopt,
                            equipmentStatValue(item->getEquipmentEffectValue(*row, true)), true,
                            reason.append(" (보유효과)"));
        } else if (row->invoke_condition == "Equip" &&
                   (equipment_deck ? item->isEquipped(*equipment_deck) : item->isEquipped())) {
            calculateOption(row->effect_type, row->target_type, std::nullopt,
                            equipmentStatValue(item->getEquipmentEffectValue(*row, false)), true, reason);
        }
    }
}

void StatManager::updateEquipment(const std::shared_ptr<Equipment>& equipment) {
    if (equipment && !own(equipment->player_id)) return;
    bool exact = true;
    // Must run before equipment_stat_data is replaced below, as it needs the old share. If the
    // removal is not exact, the whole summary is built again instead of adding the new share.
    if (all_processed) exact = takeOut(*summarize_stat_data, equipment_stat_data.get());
    if (equipment) {
        equipment_stat_data_dict[equipment->equipment_name] = std::make_shared<StatData>(equipment);
    } else {
        for (const auto& [name, item] : EquipmentDataSet::equipment_dict)
            equipment_stat_data_dict[name] = std::make_shared<StatData>(item);
    }
    if (all_processed) {
        equipment_stat_data = procEquipment(equipment_stat_data_dict);
        if (exact)
            summarize_stat_data->calculate(equipment_stat_data.get());
        else
            summarize_stat_data = summarize();
    }
    resetEndResult("equipment");
}

}  // namespace game

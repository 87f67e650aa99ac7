// Field tables of the equipment rows and the equipment record's effect values.
#include "equipment/EquipmentModel.h"

#include <cmath>

#include "equipment/EquipmentDataSet.h"
#include "player/PlayerDataSet.h"

namespace game {

EquipmentModel::EquipmentModel() {
    static const bool kInit =
        Bean::initBean<EquipmentModel>({{"equipment_name", &EquipmentModel::equipment_name},
                                        {"equipment_type", &EquipmentModel::equipment_type},
                                        {"equipment_grade", &EquipmentModel::equipment_grade},
                                        {"set_id", &EquipmentModel::set_id},
                                        {"effect_one_id", &EquipmentModel::effect_one_id},
                                        {"effect_two_id", &EquipmentModel::effect_two_id}});
    (void)kInit;
}

EquipmentModel::EquipmentModel(std::string equipment_type_, int set_id_) : EquipmentModel() {
    equipment_type = std::move(equipment_type_);
    set_id = set_id_;
}

EquipmentEffectModel::EquipmentEffectModel() {
    static const bool kInit = Bean::initBean<EquipmentEffectModel>(
        {{"effect_id", &EquipmentEffectModel::effect_id},
         {"invoke_condition", &EquipmentEffectModel::invoke_condition},
         {"effect_type", &EquipmentEffectModel::effect_type},
         {"target_type", &EquipmentEffectModel::target_type},
         {"effect_value", &EquipmentEffectModel::effect_value},
         {"incre_per_levelup", &EquipmentEffectModel::incre_per_levelup}});
    (void)kInit;
}

EquipmentSetModel::EquipmentSetModel() {
    static const bool kInit =
        Bean::initBean<EquipmentSetModel>({{"set_id", &EquipmentSetModel::set_id},
                                           {"two_effect_id", &EquipmentSetModel::two_effect_id},
                                           {"four_effect_id", &EquipmentSetModel::four_effect_id},
                                           {"six_effect_id", &EquipmentSetModel::six_effect_id}});
    (void)kInit;
}

Equipment::Equipment() {
    static const bool kInit =
        Bean::initBean<Equipment>({{"player_id", &Equipment::player_id},
                                   {"equipment_name", &Equipment::equipment_name},
                                   {"count", &Equipment::count},
                                   {"equip_reinforcement", &Equipment::equip_reinforcement},
                                   {"equip_transcendence", &Equipment::equip_transcendence},
                                   {"equip_limitbreak", &Equipment::equip_limitbreak},
                                   {"deck_one", &Equipment::deck_one},
                                   {"deck_two", &Equipment::deck_two},
                                   {"deck_three", &Equipment::deck_three}});
    (void)kInit;
}

std::shared_ptr<const EquipmentModel> Equipment::model() const {
    if (!model_) model_ = EquipmentDataSet::getEquipmentModel(equipment_name);
    return model_;
}

bool Equipment::isEquipped() const {
    const auto player = PlayerDataSet::player;
    return player && isEquipped(player->current_equipment_deck);
}

bool Equipment::isEquipped(int deck) const {
    switch (deck) {
        case 1:
            return deck_one > 0;
        case 2:
            return deck_two > 0;
        case 3:
            return deck_three > 0;
        default:
            return false;
    }
}

float Equipment::getEquipmentEffectValue(const EquipmentEffectModel& eem, bool is_possess) const {
    const float base = eem.effect_value + static_cast<float>(equip_reinforcement) * eem.incre_per_levelup;
    const float trans = 1.0f + 0.5f * static_cast<float>(equip_transcendence);
    const float limit = is_possess ? 1.0f : std::pow(1.2f, static_cast<float>(equip_limitbreak));
    return base * trans * limit;
}

void Equipment::setEquipmentData(const Json& json) {
    Bean::setdata(json);
    model_.reset();
}

}  // namespace game

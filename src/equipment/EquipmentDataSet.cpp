// Equipment catalogue look-ups.
#include "equipment/EquipmentDataSet.h"

#include <cctype>

#include "platform/Reset.h"
#include "shell/assets/ResourceManager.h"

namespace game {
namespace {

const bool kReset = platform::onReset([] { EquipmentDataSet::reset(); });

}  // namespace

EquipmentModel::EquipmentModel() {
    static const bool kInit = Bean::initBean<EquipmentModel>({{"equipment_name", &EquipmentModel::equipment_name},
                                                              {"equipment_grade", &EquipmentModel::equipment_grade},
                                                              {"equipment_type", &EquipmentModel::equipment_type},
                                                              {"set_id", &EquipmentModel::set_id},
                                                              {"effect_one_id", &EquipmentModel::effect_one_id},
                                                              {"effect_two_id", &EquipmentModel::effect_two_id}});
    (void)kInit;
}

std::shared_ptr<platform::Sprite> EquipmentModel::icon() const {
    std::string name = "ui_icon_equip_";
    for (unsigned char c : equipment_name) name += static_cast<char>(std::tolower(c));
    return ResourceManager::getSpriteFromAtlas("equip_icon_atlas", name);
}

std::shared_ptr<const EquipmentModel> EquipmentDataSet::getEquipmentModel(const std::string& equipment_name) {
    const auto it = equipment_model_dict.find(equipment_name);
    return it == equipment_model_dict.end() ? nullptr : it->second;
}

void EquipmentDataSet::reset() {
    equipment_model_dict.clear();
}

}  // namespace game

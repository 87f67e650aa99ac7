// An equipment row of the static tables: the fields that name a piece of equipment.
#pragma once

#include <string>

namespace game {

struct EquipmentModel {
    std::string equipment_type;  // "Weapon", "Helmet", "Armor", "Boots", "Accessory1", "Accessory2"
    int set_id = 0;
};

}  // namespace game

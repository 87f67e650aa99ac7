// An equipment catalogue row of the static tables.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/foundation/Bean.h"

namespace platform {
struct Sprite;
}

namespace game {

struct EquipmentModel : public Bean {
    EquipmentModel();

    std::string equipment_name;  // the key
    int32_t equipment_grade = 0;
    std::string equipment_type;  // "Weapon", "Helmet", "Armor", "Boots", "Accessory1", "Accessory2"
    int32_t set_id = 0;
    std::string effect_one_id;
    std::string effect_two_id;

    // "ui_icon_equip_" and the lower-cased name, from the atlas "equip_icon_atlas"; none when not loaded.
    std::shared_ptr<platform::Sprite> icon() const;
};

}  // namespace game

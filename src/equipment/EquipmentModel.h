// Equipment rows of the static tables and the player's equipment record.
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
public:
    EquipmentModel();
    EquipmentModel(std::string equipment_type, int set_id);

    std::string equipment_type;  // "Weapon", "Helmet", "Armor", "Boots", "Accessory1", "Accessory2"
    int32_t set_id = 0;
    std::string equipment_name;  // the key
    int32_t equipment_grade = 0;
    std::string effect_one_id;  // effect rows of its two effects; the second may have none
    std::string effect_two_id;

    // "ui_icon_equip_" and the lower-cased name, from the atlas "equip_icon_atlas"; none when not loaded.
    std::shared_ptr<platform::Sprite> icon() const;
};

class EquipmentEffectModel : public Bean {
public:
    EquipmentEffectModel();

    std::string effect_id;
    std::string invoke_condition;  // "Possession" or "Equip"
    std::string effect_type;       // an option name
    std::string target_type;       // a target type
    float effect_value = 0;
    float incre_per_levelup = 0;
};

class EquipmentSetModel : public Bean {
public:
    EquipmentSetModel();

    int32_t set_id = 0;
    std::string two_effect_id;
    std::string four_effect_id;
    std::string six_effect_id;
};

// An owned equipment item.
class Equipment : public Bean, public std::enable_shared_from_this<Equipment> {
public:
    Equipment();

    int32_t player_id = 0;
    std::string equipment_name;  // the key
    int32_t count = 0;
    int32_t equip_reinforcement = 0;
    int32_t equip_transcendence = 0;
    int32_t equip_limitbreak = 0;
    int32_t deck_one = 0;  // placed in equipment deck 1 to 3 when above 0
    int32_t deck_two = 0;
    int32_t deck_three = 0;

    // The catalogue row, looked up by equipment_name on first use; none without one.
    std::shared_ptr<const EquipmentModel> model() const;
    // Whether the item sits in the current player's current equipment deck.
    bool isEquipped() const;
    // Whether the item sits in equipment deck 1 to 3; false for any other deck.
    bool isEquipped(int deck) const;
    // Single-precision value of one effect row for this item; without the limit-break factor for a
    // possession effect.
    float getEquipmentEffectValue(const EquipmentEffectModel& eem, bool is_possess) const;

    // Fills the fields; the data set rebuilds the stat source after storing the record.
    void setEquipmentData(const Json& json);

private:
    mutable std::shared_ptr<const EquipmentModel> model_;
};

}  // namespace game

// Equipment rows of the static tables and the player's equipment record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/foundation/Bean.h"
#include "core/foundation/BigDouble.h"

namespace platform {
struct Sprite;
}

namespace game {

// A catalogue row (key equipment_name).
struct EquipmentModel : public Bean {
public:
    EquipmentModel();
    EquipmentModel(std::string equipment_type, int set_id);

    std::string equipment_name;  // the key
    int32_t equipment_grade = 0;  // 1 to 9
    std::string equipment_type;  // "Weapon", "Helmet", "Armor", "Boots", "Accessory1", "Accessory2"
    int32_t set_id = 0;
    std::string effect_one_id;  // effect rows of its two effects; the second may have none
    std::string effect_two_id;
    std::string purchase_resource;
    std::string reinforce_resource_a;
    std::string reinforce_resource_b;  // "None" when the piece has one resource
    std::string material_one_type;
    std::string material_two_type;
    std::string material_three_type;
    std::string material_four_type;

    // "ui_icon_equip_" and the lower-cased name, from the atlas "equip_icon_atlas"; none when not loaded.
    std::shared_ptr<platform::Sprite> icon() const;
    // The part's display text ("HERO_TAB_1" to "HERO_TAB_6"); empty for any other part.
    std::string getTypeStr() const;
};

// Costs and caps of one grade.
struct EquipmentCostValueModel : public Bean {
    EquipmentCostValueModel();
    void setdata(const platform::json::Value& json) override;

    int32_t equipment_grade = 0;
    BigDouble purchase_cost;
    BigDouble init_reinforce_cost;
    BigDouble reinforce_cost_incre;
    int32_t max_reinforce = 0;
    int32_t max_transcendence = 0;  // 0: the grade cannot transcend
    int32_t transcendence_effect = 0;  // percent per step, for display
};

class EquipmentEffectModel : public Bean {
public:
    EquipmentEffectModel();

    std::string effect_id;
    std::string invoke_condition;  // "Possession" or "Equip"
    std::string effect_type;       // an option name
    std::string target_type;       // a target type
    float effect_value = 0;
    int32_t incre_per_levelup = 0;  // added per reinforcement level
};

// One limit-break step (key limitbreak_level, the level it reaches).
struct EquipmentLimitbreakModel : public Bean {
    EquipmentLimitbreakModel();
    void setdata(const platform::json::Value& json) override;

    int32_t limitbreak_level = 0;
    int32_t yellow_gem_cost = 0;
    BigDouble reinforce_cost_incre;    // grade 7
    BigDouble reinforce_cost_incre_2;  // grade 8
    BigDouble reinforce_cost_incre_3;  // grade 9
};

struct EquipmentLimitbreakCostValueModel : public Bean {
    EquipmentLimitbreakCostValueModel();

    int32_t equipment_grade = 0;
    int32_t max_limitbreak = 0;  // 0: no limit break
};

class EquipmentSetModel : public Bean {
public:
    EquipmentSetModel();

    int32_t set_id = 0;
    std::string set_effect_type;
    std::string two_effect_id;
    std::string four_effect_id;
    std::string six_effect_id;
};

// Material counts of one transcendence step (keys grade and the step reached).
struct EquipmentTranscendenceModel : public Bean {
    EquipmentTranscendenceModel();

    int32_t equipment_grade = 0;
    int32_t equipment_transcendence = 0;
    int32_t slot_one_material_count = 0;    // copies of the piece itself
    int32_t slot_two_material_count = 0;    // of one piece of the same grade and part
    int32_t slot_three_material_count = 0;  // of each of two pieces of grade - 1, same part
    int32_t slot_four_material_count = 0;
};

struct EquipmentConstModel : public Bean {
    EquipmentConstModel();

    int32_t accessory_one_open_level = 0;
    int32_t accessory_two_open_level = 0;
};

// An owned equipment item.
class Equipment : public Bean, public std::enable_shared_from_this<Equipment> {
public:
    Equipment();

    int32_t player_id = 0;
    std::string equipment_name;  // the key
    int32_t count = 0;           // spare copies
    int32_t equip_reinforcement = 0;
    int32_t equip_transcendence = 0;
    int32_t equip_limitbreak = 0;
    int32_t deck_one = 0;  // placed in equipment deck 1 to 3 when above 0
    int32_t deck_two = 0;
    int32_t deck_three = 0;
    bool lock_transcendence = false;  // the transcendence may not be reset

    bool isNew = false;  // arrived as a reward; cleared by the screen that shows the mark

    // The catalogue row, looked up by equipment_name on first use; none without one (retried next use).
    std::shared_ptr<const EquipmentModel> model() const;
    // reinforcement + limit break + 1.
    int level() const { return equip_reinforcement + equip_limitbreak + 1; }
    // "ui_icon_equip_" + the lower-cased name.
    std::string icon_key() const;
    // Whether the item sits in the current player's current equipment deck.
    bool isEquipped() const;
    // Whether the item sits in equipment deck 1 to 3; false for any other deck.
    bool isEquipped(int deck) const;
    // Single-precision value of one effect row for this item; without the limit-break factor for a
    // possession effect.
    float getEquipmentEffectValue(const EquipmentEffectModel& eem, bool is_possess) const;
    // The value as a short big-number text: setState 0 or below the grown value, 1 or above the bare
    // row value; every setState but 1 in the highlight colour.
    std::string getEquipmentEffectValueStr(const EquipmentEffectModel& eem, bool is_possess, int setState) const;

    // Fills the fields, then refreshes the record's stat contribution.
    void setdata(const platform::json::Value& json) override;
    // Fills the fields only.
    void setEquipmentData(const platform::json::Value& json);

private:
    friend class EquipmentDataSet;  // hands a list's pieces the rows it found for them
    mutable std::shared_ptr<const EquipmentModel> model_;
};

}  // namespace game

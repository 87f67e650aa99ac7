// Invention rows of the static tables and the player's invention record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/foundation/Bean.h"

namespace game {

class InventionModel : public Bean {
  public:
    InventionModel();

    int32_t id = 0;
    int32_t grade = 0;
    std::string type;
    std::string option_target;  // a target type
    std::string option_stat;    // an option name
    float option_value = 0;
    float incre_per_level_up = 0;
    int32_t option_key = 0;  // n of the fixed effect's text key "INVENTION_OPTION_<n>"

    // The text of "INVENTION_" and the model id.
    std::string getName() const;
    // The fixed effect at reinforcement 0: "INVENTION_OPTION_<option_key>" filled with the target's
    // name and the short form of option_value.
    std::string getOption() const;
};

// The invention constants: one row.
class InventionConstModel : public Bean {
  public:
    InventionConstModel();

    int32_t unlock_rank1 = 0;  // guardian rank from which invention slot 1 is open
    int32_t unlock_rank2 = 0;
    int32_t option_change_count = 0;
    int32_t inventory_base = 0;
    int32_t inventory_per_expand = 0;
    int32_t inventory_max_expand = 0;
    std::string inventory_expand_cost_key;
    int32_t four_star_invention_pick_weight = 0;  // hundredths of a percent
    int32_t five_star_invention_pick_weight = 0;
    int32_t six_star_invention_pick_weight = 0;
    int32_t five_star_invention_pick_weight_two = 0;
    int32_t six_star_invention_pick_weight_two = 0;
    int32_t three_star_invention_pick_weight_three = 0;
    int32_t four_star_invention_pick_weight_three = 0;
    int32_t five_star_invention_pick_weight_three = 0;
    int32_t six_star_invention_pick_weight_three = 0;

    // unlock_rank1 for slot 1, unlock_rank2 for slot 2, -1 for any other slot.
    int getUnlockRank(int slotId) const;
    // The text of "INVENTION_UNLOCK_1" or "INVENTION_UNLOCK_2"; empty for any other slot.
    std::string getUnlockText(int slotId) const;
};

// One invention grade: how many random options an invention of it carries.
class InventionGradeModel : public Bean {
  public:
    InventionGradeModel();

    int32_t grade = 0;
    int32_t option_count = 0;
};

// A random option an invention may carry.
class InventionOptionModel : public Bean {
  public:
    InventionOptionModel();

    int32_t id = 0;
    std::string target;
    std::string stat;  // an option name
    float value = 0;
};

class Invention : public Bean, public std::enable_shared_from_this<Invention> {
  public:
    Invention();

    int64_t id = 0;  // its decimal text is what a guardian's invention1 or invention2 matches
    int32_t player_id = 0;
    int32_t model_id = 0;
    std::string guardian;  // type of the guardian that carries it
    int32_t option1 = 0;   // confirmed random options
    int32_t option2 = 0;
    int32_t option3 = 0;
    int32_t changed_option1 = 0;  // pending re-roll results
    int32_t changed_option2 = 0;
    int32_t changed_option3 = 0;
    int32_t inven_reinforcement = 0;

    std::shared_ptr<const InventionModel> model() const;
    // Single-precision value of the fixed effect; 0 without a catalogue row.
    float getInventionEffectValue() const;
    // Fills the fields only; the data set rebuilds the stat source after storing the record.
    void setInventionData(const Json& json);
};

}  // namespace game

// Invention rows of the static tables, the player's inventions and the player's invention resources.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/Bean.h"
#include "core/foundation/BigDouble.h"

namespace game {

class InventionModel : public Bean {
  public:
    InventionModel();

    int32_t id = 0;
    std::string icon;
    int32_t grade = 0;
    std::string type;
    std::string option_target;  // a target type
    std::string option_stat;    // an option name
    float option_value = 0;
    float incre_per_level_up = 0;
    int32_t plus_option_pool = 0;  // 0: no random options to re-roll
    int32_t option_key = 0;        // n of the fixed effect's text key "INVENTION_OPTION_<n>"

    // The text of "INVENTION_" and the model id.
    std::string getName() const;
    // The fixed effect at reinforcement 0: "INVENTION_OPTION_<option_key>" filled with the target's
    // name and the short form of option_value.
    std::string getOption() const;
    bool canChangeOption() const { return plus_option_pool != 0; }
    // The coloured lines of the options the pool can roll, in pool order, equal lines once.
    std::vector<std::string> getChangeOptionListStr() const;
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

// One invention grade: random options carried and the workshop's material amounts.
class InventionGradeModel : public Bean {
  public:
    InventionGradeModel();

    int32_t grade = 0;
    int32_t option_count = 0;  // 0: none, no re-roll
    int32_t disassemble_earn = 0;
    int32_t fail_earn = 0;
    int32_t assemble_cost = 0;
};

// A random option an invention may carry.
class InventionOptionModel : public Bean {
  public:
    InventionOptionModel();

    int32_t id = 0;
    std::string target;
    std::string stat;  // an option name
    float value = 0;
    int32_t option_key = 0;  // n of "INVENTION_OPTION_<n>" and the colour of its line

    // "INVENTION_OPTION_<option_key>" with the target's name and the grouped value.
    std::string getOptionStr() const;
    // The same with a group target named as a group and the value highlighted, in the key's colour.
    std::string getOptionListStr() const;
};

class InventionOptionPoolModel : public Bean {
  public:
    InventionOptionPoolModel();

    int32_t pool_id = 0;
    int32_t option_id = 0;
};

// The material of one re-roll at a grade with left_count re-rolls left.
class InventionOptionChangeCostModel : public Bean {
  public:
    InventionOptionChangeCostModel();

    int32_t grade = 0;
    int32_t left_count = 0;
    int32_t cost = 0;
};

class InventionAssembleProbModel : public Bean {
  public:
    InventionAssembleProbModel();

    int32_t count = 0;  // inventions put into one assembly
    int32_t prob = 0;   // success chance in percent
};

// Reinforcement costs of a grade: init_reinforce_cost + done x reinforce_cost_incre.
class InventionCostValueModel : public Bean {
  public:
    InventionCostValueModel();

    int32_t invention_grade = 0;
    int32_t init_reinforce_cost = 0;
    int32_t reinforce_cost_incre = 0;
    int32_t max_reinforce = 0;
    int32_t max_transcendence = 0;
    int32_t transcendence_effect = 0;
};

// The soul station's constant rows, one per shop.
class InventionShopDisassembleConstModel : public Bean {
  public:
    InventionShopDisassembleConstModel();

    int32_t max_refresh = 0;
    int32_t refresh_tick = 0;  // seconds per free refresh
    int32_t soulstone_cost = 0;
    int32_t earn_shard = 0;
    int32_t daily_count = 0;
};

class InventionShopShardConstModel : public Bean {
  public:
    InventionShopShardConstModel();

    int32_t max_refresh = 0;
    int32_t refresh_tick = 0;
};

class InventionShopMaterialConstModel : public Bean {
  public:
    InventionShopMaterialConstModel();

    int32_t max_refresh = 0;
    int32_t refresh_tick = 0;
};

class Invention : public Bean, public std::enable_shared_from_this<Invention> {
  public:
    enum class Bookmark { None = 0, Patch = 1, Publi = 2, Cheat = 3, Stage = 4, ForceFight = 5 };

    Invention();

    int64_t id = 0;
    int32_t player_id = 0;
    int32_t model_id = 0;
    std::string guardian;  // type of the guardian that wears it; empty or "None": not worn
    int32_t option1 = 0;   // confirmed random options; 0: empty place
    int32_t option2 = 0;
    int32_t option3 = 0;
    int32_t option_change_count = 0;  // re-rolls left
    int64_t earn_at = 0;
    int32_t changed_option1 = 0;  // pending re-roll results
    int32_t changed_option2 = 0;
    int32_t changed_option3 = 0;
    int32_t inven_reinforcement = 0;
    Bookmark bookmark = Bookmark::None;

    // The fields, then the stat source (when the record is held by a shared pointer), then "bookmark"
    // (a number outside 0 to 5 reads as None).
    void setdata(const platform::json::Value& json) override;
    // The same with the object's "bookmark" found already (empty when it has none).
    void setdata(const platform::json::Value& json, const platform::json::Value& bookmark);
    // The fields only: no stat refresh, the bookmark stays None.
    void setInventionData(const platform::json::Value& json);

    std::shared_ptr<const InventionModel> getInventionModel() const;
    std::shared_ptr<const InventionModel> model() const { return getInventionModel(); }
    bool isEquipped() const { return !guardian.empty() && guardian != "None"; }
    std::shared_ptr<const InventionOptionModel> getOptionModel1() const;
    std::shared_ptr<const InventionOptionModel> getOptionModel2() const;
    std::shared_ptr<const InventionOptionModel> getOptionModel3() const;
    std::shared_ptr<const InventionOptionModel> getChangeOptionModel1() const;
    std::shared_ptr<const InventionOptionModel> getChangeOptionModel2() const;
    std::shared_ptr<const InventionOptionModel> getChangeOptionModel3() const;
    int level() const { return inven_reinforcement + 1; }
    // Single-precision value of the fixed effect; 0 without a catalogue row.
    float getInventionEffectValue() const;
    // The same over a catalogue row looked up already.
    float getInventionEffectValue(const InventionModel& row) const;
    // The fixed effect of a catalogue row at a reinforcement.
    static float effectValue(const InventionModel& row, int32_t reinforcement);
    // The fixed effect's text at the current reinforcement; empty without a catalogue row.
    std::string getInventionEffectValueStr() const;

    static Bookmark bookmarkOf(int value);
};

// The player's invention resources ("player_invention").
class PlayerInvention : public Bean {
  public:
    PlayerInvention();

    int32_t material = 0;
    BigDouble invention_fragment = BigDouble::Zero;  // sent in its text form
    int32_t shard = 0;
    int32_t inventory_expand = 0;

    // The fields, then "invention_fragment" from its text (an unreadable text keeps the value, logged).
    void setdata(const platform::json::Value& json) override;
    // inventory_base + inventory_expand x inventory_per_expand; 0 parts without constants.
    int currentInventory() const;
    // The owned inventions, worn ones included, fill the inventory.
    bool isFilledInvention() const;
};

}  // namespace game

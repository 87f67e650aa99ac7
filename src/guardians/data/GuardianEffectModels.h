// Guardian passive, promotion, transcendence and transforce rows of the static tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/foundation/Bean.h"

namespace game {

struct PassiveSkillModel : public Bean {
  public:
    PassiveSkillModel();
    PassiveSkillModel(std::string guardian_type, int passive_seq, std::string passive_type, float base_value,
                      float incre_per_level, std::string target);

    std::string guardian_type;
    int32_t passive_seq = 0;
    std::string passive_type;  // an option name: "Inc All Damage", "Inc Health", ...
    float base_value = 0;
    float incre_per_level = 0;
    std::string target;  // "Me", "All", "Patch", "Publi", "Cheat"

    // Sprite names in "skill_icon_atlas", each computed on first read and kept.
    const std::string& icon_key() const;
    const std::string& target_icon_key() const;

  private:
    mutable std::optional<std::string> icon_key_;
    mutable std::optional<std::string> target_icon_key_;
};

struct PromotionEffectModel : public Bean {
  public:
    PromotionEffectModel();
    PromotionEffectModel(int id, std::string effect_type, std::string invoke_condition, int invoke_chance,
                         float effect_value, std::string target);

    int32_t id = 0;
    std::string effect_type;       // an option name, or one of the "Skill Power ..." enhancer types
    std::string invoke_condition;  // a condition name, or the rank an enhancer raises
    int32_t invoke_chance = 0;     // whole percent
    float effect_value = 0;
    std::string target;
    int32_t skill_power_rank = 0;  // invoke_condition read as an integer; 0 for a plain effect

    void setdata(const platform::json::Value& json) override;
};

// The growth constants: one row.
class GuardianConstModel : public Bean {
  public:
    GuardianConstModel();

    int32_t level_up_effect_hundred_incre_value = 0;
    int32_t reinforce_cost_incre_rate = 0;
    int32_t reinforce_init_cost = 0;
    float reinforce_effect_base_rate = 0;
    float level_up_cost_incre_rate = 0;
    int32_t level_up_init_cost = 0;
    int32_t reinforce_cost_base_rate = 0;
    float level_up_effect_incre_rate = 0;
};

// The promotion of a guardian type from one rank: the soul stones of four guardian types it takes.
class PromotionModel : public Bean {
  public:
    PromotionModel();

    std::string guardian_type;
    int32_t rank = 0;
    std::string ingredient_one;
    int32_t ingredient_one_count = 0;
    std::string ingredient_two;
    int32_t ingredient_two_count = 0;
    std::string ingredient_three;
    int32_t ingredient_three_count = 0;
    std::string ingredient_four;
    int32_t ingredient_four_count = 0;
    int32_t effect_id = 0;
    int32_t possession_effect_id = 0;
};

// Bonuses of a guardian grade at its current rank, in percent.
class PromotionCostValueModel : public Bean {
  public:
    PromotionCostValueModel();

    int32_t guardian_grade = 0;
    int32_t current_rank = 0;
    int32_t dragon_gem_cost = 0;
    int32_t ticket_cost = 0;
    int32_t attack_bonus = 0;
    int32_t health_bonus = 0;
    int32_t defense_bonus = 0;
    int32_t magic_resist_bonus = 0;
};

class TranscendenceModel : public Bean {
  public:
    TranscendenceModel();

    int32_t guardian_grade = 0;
    int32_t transcendence = 0;
    int32_t soul_stone_cost = 0;
    int32_t attack_bonus = 0;  // percent
    int32_t health_bonus = 0;  // percent
};

class TransforceModel : public Bean {
  public:
    TransforceModel();

    int32_t guardian_grade = 0;
    int32_t transforce_grade = 0;
    int32_t required_transcendence = 0;
    int32_t soul_stone_cost = 0;
    int32_t transtone_cost = 0;
    int32_t passive_level_incre = 0;
    int32_t transforce_team_buff = 0;  // percent, for every guardian
};

// Soul stones and transtones given back by a transforce reset from one step.
class TransforceResetModel : public Bean {
  public:
    TransforceResetModel();

    int32_t transforce_grade = 0;
    int32_t soul_stone_return = 0;
    int32_t transtone_return = 0;
};

// Soul-stone assembly of a guardian opens at assemble_unlock_at (server seconds).
class GuardianExcludeModel : public Bean {
  public:
    GuardianExcludeModel();

    std::string guardian_type;
    int64_t assemble_unlock_at = 0;
    std::string assemble_unlock_at_string;
};

// A guardian's index number, which names its texts.
class GuardianIdModel : public Bean {
  public:
    GuardianIdModel();

    std::string guardian_type;
    int32_t idx = 0;
};

}  // namespace game

// Guardian passive and promotion-effect rows of the static tables.
#pragma once

#include <string>

namespace game {

struct PassiveSkillModel {
    std::string guardian_type;
    int passive_seq = 0;
    std::string passive_type;  // "Inc All Damage", "Inc Health", ...
    float base_value = 0;
    float incre_per_level = 0;
    std::string target;  // "Me", "All", "Patch", "Publi", "Cheat"
};

struct PromotionEffectModel {
    int id = 0;
    std::string effect_type;       // "Life Steal", "Stage Skip", ...
    std::string invoke_condition;  // a condition name, or an integer rank for the "Skill Power" types
    int invoke_chance = 0;         // whole percent
    float effect_value = 0;
    std::string target;
};

}  // namespace game

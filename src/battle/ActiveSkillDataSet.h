// Active-skill rows of the static tables and the look-ups of their crowd-control and buff rows.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/foundation/BigDouble.h"

namespace game {

struct ActiveSkillModel {
    std::string id;
    int skill_value = 0;
    int act_prob_count = 0;
    int exec_count = 0;
    std::string dmg_type;  // "P" physical, else ability
    int statusId = 0;      // crowd-control row
    int buffId = 0;        // buff row
    int is_size_up = 0;    // 1: the caster is drawn larger while casting
    int mainTargetId = 0;  // selector of where or at whom the skill is aimed; 0: none
    int hitTargetId = 0;   // selector of who is affected on impact; 0: none

    bool isSizeUp() const { return is_size_up == 1; }
};

struct ActiveSkillCCModel {
    enum class CCType { Stun = 0, Silence = 1, Knockback = 2, Slow = 3, Poison = 4 };

    int prob = 0;        // chance in percent points
    float duration = 0;  // seconds of game time; negative: no end
    float value = 0;     // slow amount (percent points), knockback distance or poison value
    int id = 0;
    CCType type = CCType::Stun;
};

// A target selector of a skill.
struct ActiveSkillTargetModel {
    enum class ApplyTargetType {
        None = -1, All = 0, Hero = 1, Patch = 2, Publi = 3, Cheat = 4, CloseAll = 5, CloseGround = 6,
        CloseSky = 7, Far = 8, LowHp = 9, HighHp = 10, Random = 11, Ground = 12, Sky = 13, Ability = 14,
        Physical = 15, Self = 16, Head = 17, Target = 18, HeadPos = 19, TargetPos = 20, TargetGround = 21
    };
    int id = 0;
    ApplyTargetType applyCond = ApplyTargetType::None;
};

// A projectile, explosion or visual effect row; also the normal shots of ranged units.
struct EffectObjectModel {
    int id = 0;
    std::string obj_type;  // "shot" or "bomb"
    std::string res_type;  // "fx", "sprite" or "skeleton"
    std::string res_key;
};

struct ActiveSkillBuffModel {
    float duration = 0;  // seconds of game time; negative: no end
    BigDouble value;     // the buff applies 100 + value
    int id = 0;          // the buff's identity on a unit: casting again refreshes it
    std::string buff_type;  // a stat option name
    int max_stack = 1;
};

class ActiveSkillDataSet {
public:
    static inline std::map<int, std::shared_ptr<const ActiveSkillCCModel>> cc_model_dict;
    static inline std::map<int, std::shared_ptr<const ActiveSkillBuffModel>> buff_model_dict;
    static inline std::map<int, std::shared_ptr<const ActiveSkillTargetModel>> target_model_dict;
    static inline std::map<int, std::shared_ptr<const EffectObjectModel>> effect_object_model_dict;

    // None when the table has no row of that id.
    static std::shared_ptr<const ActiveSkillCCModel> getCCModel(int id);
    static std::shared_ptr<const ActiveSkillBuffModel> getBuffModel(int id);
    static std::shared_ptr<const ActiveSkillTargetModel> getTargetModel(int id);
    static std::shared_ptr<const EffectObjectModel> getEffectObjectModel(int id);

    static void reset();
};

}  // namespace game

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
};

struct ActiveSkillCCModel {
    enum class CCType { Stun = 0, Silence = 1, Knockback = 2, Slow = 3, Poison = 4 };

    int prob = 0;        // chance in percent points
    float duration = 0;  // seconds of game time; negative: no end
    float value = 0;     // slow amount (percent points), knockback distance or poison value
    int id = 0;
    CCType type = CCType::Stun;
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

    // None when the table has no row of that id.
    static std::shared_ptr<const ActiveSkillCCModel> getCCModel(int id);
    static std::shared_ptr<const ActiveSkillBuffModel> getBuffModel(int id);

    static void reset();
};

}  // namespace game

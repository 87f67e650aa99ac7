// The static definition of a guardian type, one row of the guardian table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/foundation/Bean.h"

namespace game {

class GuardianModel : public Bean {
public:
    GuardianModel();

    std::string guardian_type;    // type key; unique
    int32_t grade = 0;            // base star grade
    std::string active_skill_id;  // the active skill row's id; empty or "0" for none
    std::string move_type;        // "G" ground, else sky
    std::string attack_type;      // "G", "S" or "G/S"
    bool is_large_unit = false;   // large body: shown at 0.9 scale in fixed-position slots
    float attack_speed = 0;
    float attack_range = 0;
    float move_speed = 0;
    int32_t critical_rate = 0;
    int32_t critical_damage = 0;
    std::string shot_obj;          // comma-separated projectile ids, or "0" for none
    std::string is_splash_attack;  // "flag,range"; the range is the splash radius
    std::string attack_attribute;  // damage kind: "P" physical, "A" ability power
    std::string group;             // faction: "Patch", "Publi" or "Cheat"
    std::string job;
    int32_t attack = 0;
    int32_t health = 0;
    int32_t defense = 0;
    int32_t magic_resist = 0;
    float evade = 0;
    int32_t id = 0;

    float splash_range = 0;          // derived from is_splash_attack by setData; 0: single target
    std::vector<int32_t> shot_list;  // derived from shot_obj by setData

    // Derives shot_list and splash_range; run once after loading.
    void setData();
    bool isMeleeGuardian() const { return shot_list.empty(); }
    // 0 for a melee guardian; else the entry at idx, clamped to the list.
    int getShotObjectId(int idx) const;
    // The skill icon key: "ui_icon_skill_active_" and the type in lower case from grade 4 on, else
    // "ui_icon_skill_active_common_" and the active skill's name in lower case without spaces (nothing
    // after the prefix without a skill row). Computed once and kept.
    const std::string& active_key() const;
    // The display name, through the guardian's index number.
    std::string getName() const;
    // Soul stones a duplicate yields: 5, 10, 15, 20, 30 for grades 1 to 5, else 0.
    int getSoulStoneCount() const;

  private:
    mutable std::optional<std::string> active_key_;
};

}  // namespace game

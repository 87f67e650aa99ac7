// Active-skill rows: the skill row's target selectors, buffs, crowd-control rows and effect objects (the
// "active_skill_data" table); the skill row itself is the guardians' (guardians/data/ActiveSkillModel.h).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/foundation/Bean.h"
#include "core/foundation/BigDouble.h"
#include "core/foundation/FlatMap.h"
#include "core/foundation/Log.h"
#include "core/foundation/UnitEnums.h"
#include "guardians/data/ActiveSkillModel.h"
#include "platform/Engine.h"

namespace game {

class UnitObject;

struct ActiveSkillCCModel {
    enum class CCType { Stun = 0, Silence = 1, Knockback = 2, Slow = 3, Poison = 4 };

    int prob = 0;        // chance in percent points
    float duration = 0;  // seconds of game time; negative: no end
    float value = 0;     // slow amount (percent points), knockback distance or poison value
    int id = 0;
    CCType type = CCType::Stun;

    // The row of a table element; the name of the first field that does not read is put in bad_field.
    static std::optional<ActiveSkillCCModel> read(const platform::json::Value& json, std::string& bad_field);
};

// The crowd-control type's name ("Stun", "Silence", "Knockback", "Slow", "Poison"), and the type a name
// stands for; none for another name.
std::string_view ccTypeName(ActiveSkillCCModel::CCType type);
std::optional<ActiveSkillCCModel::CCType> ccTypeOf(std::string_view name);

// A target selector of a skill.
struct ActiveSkillTargetModel : public Bean {
    enum class ApplyTargetType {
        None = -1, All = 0, Hero = 1, Patch = 2, Publi = 3, Cheat = 4, CloseAll = 5, CloseGround = 6,
        CloseSky = 7, Far = 8, LowHp = 9, HighHp = 10, Random = 11, Ground = 12, Sky = 13, Ability = 14,
        Physical = 15, Self = 16, Head = 17, Target = 18, HeadPos = 19, TargetPos = 20, TargetGround = 21
    };
    enum class TargetPartyType { None = -1, Ally = 0, Enemy = 1 };

    ActiveSkillTargetModel();

    int32_t id = 0;
    std::string target_party;  // "Ally" or "Enemy"
    int32_t max_count = 0;     // below 1: no limit
    std::string condition;
    TargetPartyType targetParty = TargetPartyType::None;
    ApplyTargetType applyCond = ApplyTargetType::None;
    bool is_pos_based = false;

    // Derives the side and the condition from their names; the first field that names nothing, or none.
    std::optional<std::string> init();

    // The units this selector chooses for caster.
    std::vector<UnitObject*> getTargetList(const UnitObject* caster) const;
    // Those of them whose x lies within range of x.
    std::vector<UnitObject*> getTargetInRange(const UnitObject* caster, float x, float y, float range) const;
    // The points a position-based selector aims at: the caster's skill's exec_count points,
    // exec_dist apart in the caster's direction.
    std::vector<platform::Vec3> getTargetPosList(const UnitObject* caster) const;
};

// A projectile, explosion or visual effect row; also the normal shots of ranged units.
struct EffectObjectModel : public Bean {
    EffectObjectModel();

    int32_t id = 0;
    std::string obj_type;  // "shot" or "bomb"
    std::string res_type;  // "fx", "sprite" or "skeleton"
    std::string res_key;
    std::string start_pos;
    std::string start_x, start_y, end_x, end_y;  // "n" or "min,max"
    float move_spd = 0;
    float start_spd = 0;
    float move_acc = 0;
    float move_limit = 2;  // 0 or less: no limit
    std::string curve_value;
    float rotate_value = 0;
    int32_t end_effect = 0;
    float scale = 1;
    int32_t hit_count = 0;
    float hit_interval = 0;
    float delay = 0;
    int32_t is_shake = 0;
    std::string start_sound, end_sound;
    int32_t flip_type = 0;

    float start_min_x = 0, start_max_x = 0, start_min_y = 0, start_max_y = 0;
    float end_min_x = 0, end_max_x = 0, end_min_y = 0, end_max_y = 0;
    float min_curve = 0, max_curve = 0;

    // Derives the number ranges; the first field that does not parse, or none.
    std::optional<std::string> init();

    platform::Vec3 getStartPos(const UnitObject& caster, const platform::Vec3& end_pos) const;
    float getStartSpd() const;
    float getCurveValue() const;
    platform::Vec3 getCorrectStartPos(int dir) const;
    platform::Vec3 getCorrectEndPos(int dir) const;
    void playStartSound() const;
    void playEndSound() const;
    bool isSpecialObject() const;
};

struct ActiveSkillBuffModel {
    float duration = 0;  // seconds of game time; negative: no end
    BigDouble value;     // the buff applies 100 + value
    int id = 0;          // the buff's identity on a unit: casting again refreshes it
    std::string buff_type;  // a stat option name
    int max_stack = 1;

    static std::optional<ActiveSkillBuffModel> read(const platform::json::Value& json, std::string& bad_field);
};

// Whether a resource key of the skill tables is safe to load: letters, digits, "_" and "-" only.
bool isSafeResourceKey(std::string_view key);

class ActiveSkillDataSet {
public:
    static inline FlatMap<int, std::shared_ptr<const ActiveSkillCCModel>> cc_model_dict;
    static inline FlatMap<int, std::shared_ptr<const ActiveSkillBuffModel>> buff_model_dict;
    static inline FlatMap<int, std::shared_ptr<const ActiveSkillTargetModel>> target_model_dict;
    static inline FlatMap<int, std::shared_ptr<const EffectObjectModel>> effect_object_model_dict;

    // Loader of the table set "active_skill_data" ("active_skill_data_set"); false when the set is
    // missing. Registers the effect keys the pools prepare.
    static bool initModel(const platform::json::Value& json);

    // None when the table has no row of that id.
    static std::shared_ptr<const ActiveSkillCCModel> getCCModel(int id);
    static std::shared_ptr<const ActiveSkillBuffModel> getBuffModel(int id);
    static std::shared_ptr<const ActiveSkillTargetModel> getTargetModel(int id);
    static std::shared_ptr<const EffectObjectModel> getEffectObjectModel(int id);

    static void reset();
};

}  // namespace game

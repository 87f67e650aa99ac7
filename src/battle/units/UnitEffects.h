// What a battle unit asks of the effect pools, the projectiles and the guardian records.
#pragma once

#include <memory>
#include <string>

#include "battle/stage/StageImgText.h"
#include "core/foundation/Provided.h"
#include "platform/Engine.h"

namespace game {

class Guardian;
class UnitObject;
struct ActiveSkillModel;
struct EffectObjectModel;

// A pooled instant effect at a world point.
void unitInstantEff(const std::string& key, const platform::Vec3& pos, float scale, int dir, int flip_type);
// A pooled floating text at a world point.
void unitStageImgTxt(StageImgText::TXT_TYPE type, const platform::Vec3& pos);
// A pooled skeleton effect at a world point.
void unitSpineFx(const std::string& key, const platform::Vec3& pos, int dir, float scale);
// Rents, sets up and plays a projectile of row from the unit's fire bone at target, with a hit action
// when withHit. False when no projectile could be fired (the caller ends its volley).
bool unitFireShot(UnitObject& from, const EffectObjectModel& row, UnitObject& target, bool withHit);

// The active skill row of a unit's skill id; none for an empty id or a missing row.
std::shared_ptr<const ActiveSkillModel> unitActiveSkill(const std::string& skill_id);
// The guardian's projectile row id, skeleton skin and clothes projectile picture for what it wears.
int guardianShotObjectId(const Guardian& guardian);
std::string guardianSkinName(const Guardian& guardian);
std::string guardianClothesShotKey(const Guardian& guardian, const std::string& skin);

// What the battle asks of the looks a guardian wears; the clothes' content gives them.
struct UnitLooks {
    // The skeleton skin of what the guardian wears now.
    static inline constinit Provided<std::string(const Guardian&)> guardianSkin{"UnitLooks.guardianSkin"};
    // The skeleton skin of a clothes id (a replayed unit's).
    static inline constinit Provided<std::string(int clothesId)> clothesSkin{"UnitLooks.clothesSkin"};
    // The projectile picture of a clothes id; empty for none.
    static inline constinit Provided<std::string(int clothesId)> clothesShotKey{"UnitLooks.clothesShotKey"};
};

}  // namespace game

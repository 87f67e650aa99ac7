// The battle unit's calls into the effect pools, projectiles and guardian records.
#include "battle/units/UnitEffects.h"

#include "battle/ActiveSkillDataSet.h"
#include "battle/CombatManager.h"
#include "battle/ObjectManager.h"
#include "battle/stage/StageShotBase.h"
#include "battle/units/UnitObject.h"
#include "core/foundation/Log.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianModel.h"
#include "platform/Reset.h"

namespace game {
// Forwards a unit's requests to the object pools, the combat code, the skill table and the
// clothes' content, so that unit code needs none of their headers. Most functions only pass their
// arguments on; unitFireShot also prepares the projectile and ties its hit to an attack.
void unitInstantEff(const std::string& key, const platform::Vec3& pos, float scale, int dir, int flip_type) {
    ObjectManager::setScoInstantEff(key, pos, scale, dir, flip_type);
}

void unitStageImgTxt(StageImgText::TXT_TYPE type, const platform::Vec3& pos) {
    ObjectManager::setStageImgTxt(type, pos);
}

void unitSpineFx(const std::string& key, const platform::Vec3& pos, int dir, float scale) {
    ObjectManager::setScoSpineFx(key, pos, dir, scale);
}

bool unitFireShot(UnitObject& from, const EffectObjectModel& row, UnitObject& target, bool withHit) {
    StageShotBase* shot = ObjectManager::getEffectObject(row);
    if (!shot) {
        Log::e("[UnitObject]", from.gameObject() ? from.gameObject()->name() : from.unit_type(),
               "got no projectile for shot", from.shot_obj_id, "row", row.id, row.res_key, row.res_type);
        return false;
    }
    // Start point, target and hit action are all in place before play starts the flight.
    shot->init(from.getBonePos(UnitSpineControl::BONE_PART::FIRE), row, from.dir, from.shotResourceKey);
    shot->setTarget(&target);
    if (withHit) {
        // The action keeps plain pointers, so both units have to exist until the projectile hits.
        // Without withHit the projectile gets no attack from here.
        UnitObject* attacker = &from;
        UnitObject* victim = &target;
        shot->addHitAction([attacker, victim] { CombatManager::doAttackTarget(attacker, victim, false); });
    }
    shot->play();
    return true;
}

std::shared_ptr<const ActiveSkillModel> unitActiveSkill(const std::string& skill_id) {
    // "0" means no skill just like an empty id and passes silently; any other id without a row is
    // logged and also gives null.
    if (skill_id.empty() || skill_id == "0") return nullptr;
    auto row = GuardianDataSet::getActiveModel(skill_id);
    if (!row) Log::w("[UnitObject]", "no active skill row", skill_id);
    return row;
}

int guardianShotObjectId(const Guardian& guardian) {
    return guardian.getShotObjectId();
}

std::string guardianSkinName(const Guardian& guardian) {
    return UnitLooks::guardianSkin(guardian);
}

// The skin argument is ignored: the picture depends on the clothes id alone.
std::string guardianClothesShotKey(const Guardian& guardian, const std::string&) {
    return UnitLooks::clothesShotKey(guardian.clothes_id);
}

}  // namespace game

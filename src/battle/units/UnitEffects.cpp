// The battle unit's calls into the effect pools, projectiles and guardian records.
#include "battle/units/UnitEffects.h"

#include <set>

#include "battle/ActiveSkillDataSet.h"
#include "battle/CombatManager.h"
#include "battle/ObjectManager.h"
#include "battle/stage/StageShotBase.h"
#include "battle/units/UnitObject.h"
#include "core/foundation/Log.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianModel.h"
#include "platform/Reset.h"

namespace game {
namespace {

std::set<std::string>& logged() {
    static std::set<std::string> names;
    return names;
}
const bool kReset = platform::onReset([] { logged().clear(); });

void notBuiltYet(const std::string& what) {
    if (logged().insert(what).second) Log::w("[UnitObject]", what + " not built yet");
}

}  // namespace

void unitInstantEff(const std::string& key, const platform::Vec3& pos, float scale, int dir, int flip_type) {
    ObjectManager::setScoInstantEff(key, pos, scale, dir, flip_type);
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
    shot->init(from.getBonePos(UnitSpineControl::BONE_PART::FIRE), row, from.dir, from.shotResourceKey);
    shot->setTarget(&target);
    if (withHit) {
        UnitObject* attacker = &from;
        UnitObject* victim = &target;
        shot->addHitAction([attacker, victim] { CombatManager::doAttackTarget(attacker, victim, false); });
    }
    shot->play();
    return true;
}

std::shared_ptr<const ActiveSkillModel> unitActiveSkill(const std::string& skill_id) {
    if (skill_id.empty() || skill_id == "0") return nullptr;
    notBuiltYet("active skill rows of the guardian table");
    return nullptr;
}

int guardianShotObjectId(const Guardian& guardian) {
    // Without clothes records every guardian wears its own look (clothes 0): the row's first shot.
    auto model = guardian.model();
    if (!model || model->shot_list.empty()) return 0;
    return model->shot_list.front();
}

std::string guardianSkinName(const Guardian&) {
    notBuiltYet("worn clothes of guardians");
    return "normal";
}

std::string guardianClothesShotKey(const Guardian&, const std::string&) {
    return std::string();
}

}  // namespace game

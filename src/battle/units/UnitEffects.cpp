// The battle unit's calls into the effect pools, projectiles and guardian records.
#include "battle/units/UnitEffects.h"

#include <set>

#include "battle/ActiveSkillDataSet.h"
#include "core/foundation/Log.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianModel.h"
#include "platform/Reset.h"
#include "recruit/ClothesInfo.h"
#include "recruit/GuardianClothesDataSet.h"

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

void unitInstantEff(const std::string& key, const platform::Vec3&, float, int, int) {
    notBuiltYet("instant effect pool (" + key + ")");
}

void unitStageImgTxt(StageImgText::TXT_TYPE, const platform::Vec3&) {
    notBuiltYet("floating text pool");
}

void unitSpineFx(const std::string& key, const platform::Vec3&, int, float) {
    notBuiltYet("skeleton effect pool (" + key + ")");
}

bool unitFireShot(UnitObject&, const EffectObjectModel&, UnitObject&, bool) {
    notBuiltYet("projectile pool");
    return false;
}

std::shared_ptr<const ActiveSkillModel> unitActiveSkill(const std::string& skill_id) {
    if (skill_id.empty() || skill_id == "0") return nullptr;
    auto row = GuardianDataSet::getActiveModel(skill_id);
    if (!row) Log::w("[UnitObject]", "no active skill row", skill_id);
    return row;
}

int guardianShotObjectId(const Guardian& guardian) {
    return guardian.getShotObjectId();
}

std::string guardianSkinName(const Guardian& guardian) {
    return ClothesInfo::getCurrentClothesSkeletonSkinName(guardian);
}

std::string guardianClothesShotKey(const Guardian& guardian, const std::string&) {
    const auto row = GuardianClothesDataSet::getGuardianClothesModel(guardian.clothes_id);
    return row ? row->shot_obj : std::string();
}

}  // namespace game

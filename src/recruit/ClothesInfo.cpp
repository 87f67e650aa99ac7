// The looks of a guardian and their skins.
#include "recruit/ClothesInfo.h"

#include "core/foundation/Log.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/widgets/GuardianLook.h"
#include "recruit/GuardianClothesDataSet.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

// Resolves a clothes id, a clothes row or a guardian grade into a ClothesInfo with its name, skin
// and the player's holding. Three built-in looks come from a table here, other ids from
// GuardianClothesDataSet. An unknown id falls back to the normal look where a worn look or a skin
// is wanted, and to the null value where the row itself is asked for. The skin lookup is also
// handed to GuardianLook when the program loads.
constexpr const char* kClothesInfoTag = "[ClothesInfo]";
using DS = GuardianClothesDataSet;

struct BuiltInLook {
    int id;
    const char* skin;
    const char* nameKey;
    int rank;  // from which the player may wear it
};
// The order matters: getGradeClothesInfo picks by index, 0 for the normal look, 1 and 2 for the
// awakened ones.
constexpr BuiltInLook kClothesInfoLooks[] = {
    {DS::BASE_SKIN_ID, "normal", "PROMOTION_GRADE_1", DS::BASE_SKIN_GRADE},
    {DS::PROMOTION_SKIN1_ID, "awaken_01", "PROMOTION_GRADE_2", DS::PROMOTION_SKIN1_GRADE},
    {DS::PROMOTION_SKIN2_ID, "awaken_02", "PROMOTION_GRADE_7", DS::PROMOTION_SKIN2_GRADE},
};

const BuiltInLook* builtInLook(int clothesId) {
    for (const auto& look : kClothesInfoLooks)
        if (look.id == clothesId) return &look;
    return nullptr;
}

// A type without a static row still gets a name, taken from the locale texts by its type.
std::string guardianNameOf(const std::string& guardianType) {
    if (auto model = GuardianDataSet::getGuardianModel(guardianType)) return model->getName();
    return Locale::getGuardianName(guardianType);
}

// Leaves isUnlock false, count and transcendence 0 and clothesModel null; the caller decides
// whether the look is unlocked.
ClothesInfo builtIn(const std::string& guardianType, const BuiltInLook& look) {
    ClothesInfo info;
    info.guardianType = guardianType;
    info.clothesId = look.id;
    info.skeletonSkinName = look.skin;
    info.clothesGrade = 1;
    info.nameStr = guardianNameOf(guardianType) + " : " + Locale::get(look.nameKey);
    return info;
}

const bool kClothesInfoSkin = GuardianLook::skinOfClothes.provide(&ClothesInfo::getSkeletonSkinNameWithClothesId);

}  // namespace

ClothesInfo ClothesInfo::getGradeClothesInfo(const std::string& guardianType, int guardianGrade) {
    const BuiltInLook& look = guardianGrade >= DS::PROMOTION_SKIN2_GRADE   ? kClothesInfoLooks[2]
                              : guardianGrade >= DS::PROMOTION_SKIN1_GRADE ? kClothesInfoLooks[1]
                                                                           : kClothesInfoLooks[0];
    ClothesInfo info = builtIn(guardianType, look);
    if (look.id == DS::BASE_SKIN_ID) {
        // The normal look counts as unlocked even when the player does not own the guardian.
        info.isUnlock = true;
    } else {
        auto g = GuardianDataSet::getGuardian(guardianType);
        // The passed grade only chooses the look; whether it is unlocked depends on the rank of
        // the player's own guardian. Asking for the second awakened look of a lower ranked
        // guardian therefore gives that look, locked.
        info.isUnlock = g && g->rank >= look.rank;
    }
    return info;
}

ClothesInfo ClothesInfo::getCurrentClothesInfo(const Guardian& guardian) {
    ClothesInfo info;
    const BuiltInLook* look = builtInLook(guardian.clothes_id);
    if (!look && !DS::getGuardianClothesModel(guardian.clothes_id)) {
        Log::w(kClothesInfoTag, "worn clothes id without a row, shown as the normal look", guardian.guardian_type,
               guardian.clothes_id);
        look = &kClothesInfoLooks[0];
    }
    if (look) {
        info = builtIn(guardian.guardian_type, *look);
    } else {
        info.setClothesModel(DS::getGuardianClothesModel(guardian.clothes_id));
    }
    // Set last, because setClothesModel clears the flag when it finds no owned record, while a
    // worn look has to show as wearable.
    info.isUnlock = true;
    return info;
}

ClothesInfo ClothesInfo::getClothesModelInfo(const std::shared_ptr<const GuardianClothesModel>& clothesModel) {
    ClothesInfo info;
    // A null row gives a default record with clothesId 0, which isNull does not take for the null
    // value.
    if (clothesModel) info.setClothesModel(clothesModel);
    return info;
}

ClothesInfo ClothesInfo::getClothesModelInfo(int modelId) {
    auto model = DS::getGuardianClothesModel(modelId);
    // Only the clothes table is asked here, not the built-in looks.
    return model ? getClothesModelInfo(model) : nullValue();
}

std::vector<ClothesInfo> ClothesInfo::getClothesInfoList(const std::string& guardianType) {
    std::vector<ClothesInfo> list;
    auto model = GuardianDataSet::getGuardianModel(guardianType);
    if (!model) {
        Log::w(kClothesInfoTag, "looks of a guardian type without a static row", guardianType);
    } else {
        // Static grade 5 lists awaken_02, awaken_01 and normal, grade 4 lists awaken_01 and
        // normal, grade 3 and below only normal.
        if (model->grade > 4) list.push_back(getGradeClothesInfo(guardianType, DS::PROMOTION_SKIN2_GRADE));
        if (model->grade > 3) list.push_back(getGradeClothesInfo(guardianType, DS::PROMOTION_SKIN1_GRADE));
        list.push_back(getGradeClothesInfo(guardianType, DS::BASE_SKIN_GRADE));
    }
    if (const auto* rows = DS::getGuardianTypeClothesList(guardianType)) {
        list.reserve(list.size() + rows->size());
        for (const auto& row : *rows) {
            ClothesInfo info;
            info.setClothesModel(row);
            list.push_back(std::move(info));
        }
    }
    return list;
}

std::string ClothesInfo::getCurrentClothesSkeletonSkinName(const Guardian& guardian) {
    return getSkeletonSkinNameWithClothesId(guardian.clothes_id);
}

std::string ClothesInfo::getSkeletonSkinNameWithClothesId(int clothesId) {
    // Built-in looks are tried first, so they need no row in the clothes table and are not logged
    // as unknown.
    if (const BuiltInLook* look = builtInLook(clothesId)) return look->skin;
    if (auto model = DS::getGuardianClothesModel(clothesId)) return model->getSkeletonSkinName();
    Log::w(kClothesInfoTag, "clothes id without a row, shown as the normal look", clothesId);
    return "normal";
}

ClothesInfo ClothesInfo::nullValue() {
    ClothesInfo info;
    // 0 cannot mark the null value, since it is the id of a built-in look.
    info.clothesId = -1;
    return info;
}

void ClothesInfo::setClothesModel(const std::shared_ptr<const GuardianClothesModel>& tempModel) {
    // A null row leaves the record as it was.
    if (!tempModel) return;
    clothesModel = tempModel;
    guardianType = tempModel->guardian_type;
    clothesId = tempModel->id;
    skeletonSkinName = tempModel->getSkeletonSkinName();
    clothesGrade = tempModel->grade;
    nameStr = tempModel->getName();
    // An owned record alone unlocks the look, whatever its count; without one the holding is
    // reset, so a reused record keeps nothing from an earlier row.
    if (auto owned = DS::getGuardianClothes(tempModel->id)) {
        count = owned->count;
        transcendence = owned->transcendence;
        isUnlock = true;
    } else {
        count = 0;
        transcendence = 0;
        isUnlock = false;
    }
}

bool ClothesInfo::isEquipped() const {
    // False as well when the player has no guardian of this type.
    auto g = GuardianDataSet::getGuardian(guardianType);
    return g && g->clothes_id == clothesId;
}

bool ClothesInfo::isBaseClothes() const {
    return builtInLook(clothesId) != nullptr;
}

}  // namespace game

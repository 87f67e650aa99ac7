// Clothes ids to skeleton skins.
#include "recruit/ClothesInfo.h"

#include "core/foundation/Log.h"
#include "guardians/data/Guardian.h"
#include "recruit/GuardianClothesDataSet.h"

namespace game {

std::string ClothesInfo::getSkeletonSkinNameWithClothesId(int clothes_id) {
    if (clothes_id == 0) return "normal";
    if (clothes_id == AWAKEN_01_CLOTHES_ID) return "awaken_01";
    if (clothes_id == AWAKEN_02_CLOTHES_ID) return "awaken_02";
    if (auto row = GuardianClothesDataSet::getGuardianClothesModel(clothes_id)) return row->getSkeletonSkinName();
    Log::w("[ClothesInfo]", "no clothes row", clothes_id, "showing normal");
    return "normal";
}

std::string ClothesInfo::getCurrentClothesSkeletonSkinName(const Guardian& g) {
    return getSkeletonSkinNameWithClothesId(g.clothes_id);
}

}  // namespace game

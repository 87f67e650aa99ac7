// Built-in looks by rank and skins by clothes id.
#include "recruit/ClothesInfo.h"

#include "guardians/data/GuardianDataSet.h"
#include "recruit/GuardianClothesDataSet.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

constexpr int kAwaken1Id = 1000001;
constexpr int kAwaken2Id = 1000002;

}  // namespace

ClothesInfo ClothesInfo::getGradeClothesInfo(const std::string& guardianType, int rank) {
    ClothesInfo info;
    int minRank = 1;
    if (rank > 6) {
        info.skeletonSkinName = "awaken_02";
        minRank = 7;
    } else if (rank >= 2) {
        info.skeletonSkinName = "awaken_01";
        minRank = 2;
    } else {
        info.skeletonSkinName = "normal";
    }
    info.name = Locale::getGuardianName(guardianType);
    auto g = GuardianDataSet::getGuardian(guardianType);
    info.isReached = g && g->rank >= minRank;
    return info;
}

std::string ClothesInfo::getSkeletonSkinNameWithClothesId(int clothesId) {
    if (clothesId == 0) return "normal";
    if (clothesId == kAwaken1Id) return "awaken_01";
    if (clothesId == kAwaken2Id) return "awaken_02";
    auto model = GuardianClothesDataSet::getGuardianClothesModel(clothesId);
    return model ? model->getSkeletonSkinName() : "normal";
}

std::string ClothesInfo::getCurrentClothesSkeletonSkinName(const Guardian& g) {
    return getSkeletonSkinNameWithClothesId(g.clothes_id);
}

}  // namespace game

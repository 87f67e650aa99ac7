// What the battle asks of the clothes a guardian wears: the skeleton skins and the projectile picture.
#include "battle/units/UnitEffects.h"
#include "recruit/ClothesInfo.h"
#include "recruit/GuardianClothesDataSet.h"

namespace game {
namespace {

const bool kClothesBattleLooks =
    UnitLooks::guardianSkin.provide(
        [](const Guardian& guardian) { return ClothesInfo::getCurrentClothesSkeletonSkinName(guardian); }) &&
    UnitLooks::clothesSkin.provide([](int clothesId) { return ClothesInfo::getSkeletonSkinNameWithClothesId(clothesId); }) &&
    UnitLooks::clothesShotKey.provide([](int clothesId) {
        const auto row = GuardianClothesDataSet::getGuardianClothesModel(clothesId);
        return row ? row->shot_obj : std::string();
    });

}  // namespace
}  // namespace game

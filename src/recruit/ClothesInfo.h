// The look of a guardian: a built-in promotion look or a clothes skin, by name.
#pragma once

#include <string>

namespace game {

class Guardian;

struct ClothesInfo {
    std::string skeletonSkinName;
    std::string name;        // display name of the look
    bool isReached = false;  // the player's guardian has reached the look's rank

    // The built-in look of a promotion rank: above 6 "awaken_02", 2 to 6 "awaken_01", else "normal".
    static ClothesInfo getGradeClothesInfo(const std::string& guardianType, int rank);
    // 0 "normal", 1000001 "awaken_01", 1000002 "awaken_02", any other id its clothes model's skin
    // ("normal" when the model is unknown).
    static std::string getSkeletonSkinNameWithClothesId(int clothesId);
    // The skin of the clothes the guardian wears now.
    static std::string getCurrentClothesSkeletonSkinName(const Guardian& g);
};

}  // namespace game

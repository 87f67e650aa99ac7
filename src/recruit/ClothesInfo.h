// The skeleton skin a guardian shows for the clothes it wears.
#pragma once

#include <string>

namespace game {

class Guardian;

class ClothesInfo {
  public:
    static constexpr int AWAKEN_01_CLOTHES_ID = 1000001;
    static constexpr int AWAKEN_02_CLOTHES_ID = 1000002;

    // 0 "normal", 1000001 "awaken_01", 1000002 "awaken_02", any other the skin of that clothes row
    // ("normal", with a warning, when the row is missing).
    static std::string getSkeletonSkinNameWithClothesId(int clothes_id);
    static std::string getCurrentClothesSkeletonSkinName(const Guardian& g);
};

}  // namespace game

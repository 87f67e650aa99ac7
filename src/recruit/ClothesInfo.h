// One look of one guardian (a built-in promotion look or a clothes row) with the player's holding of it;
// the one place that turns a clothes id into a skeleton skin.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace game {

class Guardian;
struct GuardianClothesModel;

struct ClothesInfo {
    std::string guardianType;
    int clothesId = 0;  // 0, 1000001, 1000002 for the built-in looks, else the clothes row's id; -1 null
    int count = 0;
    int transcendence = 0;
    std::string skeletonSkinName;
    int clothesGrade = 0;  // 1 for the built-in looks
    std::string nameStr;
    std::shared_ptr<const GuardianClothesModel> clothesModel;
    bool isUnlock = false;  // the player may wear it

    // guardianGrade 7 and above the second awakened look, 2 to 6 the first, else the normal look.
    static ClothesInfo getGradeClothesInfo(const std::string& guardianType, int guardianGrade);
    // The look the guardian wears now, always unlocked; an unknown clothes id gives the normal look (logged).
    static ClothesInfo getCurrentClothesInfo(const Guardian& guardian);
    static ClothesInfo getClothesModelInfo(const std::shared_ptr<const GuardianClothesModel>& clothesModel);
    // The null value when the id has no row.
    static ClothesInfo getClothesModelInfo(int modelId);
    // Built-in looks by the guardian's static grade (awaken_02, awaken_01, normal), then its clothes in
    // table order; only the clothes for a type without a static row (logged).
    static std::vector<ClothesInfo> getClothesInfoList(const std::string& guardianType);
    static std::string getCurrentClothesSkeletonSkinName(const Guardian& guardian);
    // "normal" for an id neither built-in nor in the table (logged).
    static std::string getSkeletonSkinNameWithClothesId(int clothesId);
    static ClothesInfo nullValue();
    static bool isNull(const ClothesInfo& info) { return info.clothesId == -1 && !info.clothesModel; }

    void setClothesModel(const std::shared_ptr<const GuardianClothesModel>& tempModel);
    // The player's guardian of guardianType wears this look.
    bool isEquipped() const;
    bool isBaseClothes() const;
};

}  // namespace game

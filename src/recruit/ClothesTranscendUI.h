// Clothes transcendence: the screen with the clothes, its bonus now and after the next level and four
// material places (the clothes' own copies and three chosen places), its material slot, and the
// result popup.
//
// ClothesTranscendUI layout elements (required): PopUp/Title, PopUp/MaterialTitle, PopUp/Desc, PopUp/Bonus,
// PopUp/Label1 .. Label4 (texts), PopUp/Base (clothes slot), PopUp/Material1 .. Material4 (material slots),
// PopUp/btn_Transcend, PopUp/btn_TranscendMulti (buttons with Text), PopUp/btn_Exit (button)
// GuardianClothesTranscendResultUI layout elements (required): PopUp/Title, PopUp/StatTitle,
// PopUp/Transcend, PopUp/BaseEffect, PopUp/PossessEffect (texts), PopUp/Slot (clothes slot), PopUp/Icon
// (image), PopUp/GradeBG/1 .. 5 (nodes), PopUp/btn_OK (button with Text)
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "recruit/ClothesInfo.h"
#include "recruit/GuardianClothesBaseSlot.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

struct GuardianClothesTranscendenceModel;

// One material place; its layout adds MaterialCount (text) to the clothes slot's parts.
class GuardianClothesTranscenMaterialSlot : public GuardianClothesBaseSlot {
  public:
    std::shared_ptr<const GuardianClothesTranscendenceModel> transceModel;
    platform::ui::Text* materialCountText = nullptr;
    std::vector<int> selectedList;
    int slotIdx = 0;
    int requireCount = 0;

    // Keys "clothes_info", "trans_model", "selected_list", "slot_idx" and "require_count".
    static UIParam makeParam(const ClothesInfo& clothesInfo,
                             std::shared_ptr<const GuardianClothesTranscendenceModel> transModel,
                             std::vector<int> selectedList, int slotIdx, int requireCount);

    void init() override;
    void build(const UIParam& param) override;
    // The grade images of the grade a place asks for.
    void buildSlotImage(int grade) { setGradeImages(grade); }
    void buildEmpty();
    void buildSlot();
    void buildMaterial();
    void updateSlot();
    void setContentActive(bool isActive);
    void setSelectedList(std::vector<int> list) { selectedList = std::move(list); }
    // Hides the slot unless the search text is empty or in its name or guardian type.
    void buildCondition(const std::string& searchCondition);
    void onClickThisBtn();
    void afterSelect(const ClothesInfo&) {}
    // The grade this place asks for: the clothes' grade for places 0 and 1, one less for 2 and 3.
    int gradeAsked() const;

  private:
    bool materialInit_ = false;
};

class ClothesTranscendUI : public UI {
  public:
    static constexpr int kPlaces = 4;

    ClothesInfo clothesInfo;
    ClothesInfo select1Info, select2Info, select3Info;
    std::shared_ptr<const GuardianClothesTranscendenceModel> transcendModel;
    GuardianClothesBaseSlot* baseSlot = nullptr;
    std::array<GuardianClothesTranscenMaterialSlot*, kPlaces> materialSlotArr{};

    // Key "clothesInfo".
    static UIParam makeParam(const ClothesInfo& clothesInfo);

    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

    void init();
    void initLocale();
    // Empties the chosen places and the next level's row.
    void clear();
    void refreshTranscend();
    void buildClothes();
    void buildMaterial();
    std::vector<int> getSelectedList() const;
    void refreshSelectedList();
    void onClickListSlot(const ObjectArray* param);
    void onClickTranscend();
    void onClickTranscendMulti();
    void transcendCb();
    void afterTranscend();
    void onClickExit();
    // The levels the clothes' own copies pay for, up to the grade's last level, stopping at a level
    // without its row.
    int multiAmount() const;

  private:
    void resetChosenPlaces();
    const ClothesInfo& lookOf(int index) const;
    int needOf(int index) const;
    void buildPlace(int index);

    bool onInit = false;
    platform::ui::Text *titleText = nullptr, *materialTitleText = nullptr, *transcendBtnText = nullptr,
                       *transcendMultiBtnText = nullptr, *descText = nullptr, *bonusText = nullptr;
    std::array<platform::ui::Text*, kPlaces> labelTexts{};  // fixedText, select1Text .. select3Text
    PopupButton transcendBtn, transcendMultiBtn, exitBtn;
};

class GuardianClothesTranscendResultUI : public UI {
  public:
    ClothesInfo clothesInfo;
    GuardianClothesBaseSlot* slot = nullptr;

    // Key "equip".
    static UIParam makeParam(const ClothesInfo& clothesInfo);

    void build(const UIParam& param) override;
    // The back key does not close it; only the OK button does.
    bool onBack() override { return true; }
    void reloadLocale() override { initLocale(); }
    void onDestroy() override { okBtn.release(); }

    void init();
    void initLocale();
    void clear();
    void onClickExit();

  private:
    bool onInit = false;
    platform::ui::Text *titleText = nullptr, *statTitleText = nullptr, *okBtnText = nullptr, *transcendText = nullptr,
                       *baseEffectText = nullptr, *possessEffectText = nullptr;
    platform::ui::Image* iconImg = nullptr;
    std::array<platform::GameObject*, 5> gradeBgObj{};
    PopupButton okBtn;
};

}  // namespace game

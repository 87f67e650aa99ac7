// The wardrobe: every look of one guardian, one shown large with its effects and a wear button, the
// others in a list below; tapping a list slot tries that look on, the wear button sends it.
//
// layout elements (required): PopUp/Portrait (clothes slot), PopUp/Name, PopUp/Effect/Title,
// PopUp/Effect/Line1 .. Line5 (texts), PopUp/Have, PopUp/CannotEquip, PopUp/NonHave, PopUp/Fitting (nodes,
// each with a Text), PopUp/btn_Equip (button with Text), Dim, PopUp/btn_Close, PopUp/btn_Closet (buttons),
// PopUp/List (recycling list)
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "recruit/ClothesInfo.h"
#include "recruit/GuardianClothesBaseSlot.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

class GuardianModel;

// A look in the wardrobe's list.
class GuardianClothesPopupSlot : public GuardianClothesBaseSlot, public ISlotUI {
  public:
    bool _isSelected = false;

    // Keys "clothes_info" and "is_selected" (the look shown above).
    static UIParam makeParam(const ClothesInfo& info, bool isSelected);

    platform::ui::RectTransform* rectTransform() const override;
    void init() override;
    void build(const UIParam& param) override;
    void buildDim() { setDimActive(!clothesInfo.isUnlock); }
    void buildSelected();
    void buildEquipIcon();
    // Raises guardian_clothes_selected with a copy of the look.
    void onClickThisBtn();

  private:
    bool slotInit_ = false;
    mutable platform::ui::RectTransform* _thisRect = nullptr;
};

class GuardianClothesPopup : public UI, public ILoopScroll {
  public:
    static constexpr int kEffectLines = 5;
    static constexpr int kPoolSize = 10;

    GuardianClothesBaseSlot* _currentSlot = nullptr;
    std::string _guardianType;
    std::vector<ClothesInfo> _clothesInfoList;
    ClothesInfo _currentClothesInfo;

    // Keys "guardian_type" and "clothes_id" (the look shown first).
    static UIParam makeParam(const std::string& guardianType, int clothesId);

    std::shared_ptr<const GuardianModel> guardianModel() const;

    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    void onDestroy() override;

    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;

    void init();
    void initLocale();
    void buildCurrentInfoClothes();
    void buildScroll(bool isRefresh);
    // The look the guardian wears now.
    void buildCurrentClothes();
    void clearCurrentClothes();
    void changeCurrentClothes(const ObjectArray* param);
    void onClickEquipBtn();
    void afterChange();
    void onClickCancelBtn();
    void onClickClosetBtn();

    RecycleScrollList* scroll() const { return _scroll; }

  private:
    bool _onInit = false;
    platform::ui::Text *_nameText = nullptr, *_effectTitleText = nullptr, *_haveCountText = nullptr,
                       *_cannotEquipObjText = nullptr, *_nonHaveText = nullptr, *_fittingObjText = nullptr,
                       *_equipBtnText = nullptr;
    std::array<platform::ui::Text*, kEffectLines> _effectTextArr{};
    platform::GameObject *_haveObj = nullptr, *_cannotEquipObj = nullptr, *_nonHaveObj = nullptr,
                         *_fittingObj = nullptr;
    PopupButton _equipBtn, _dimBtn, _closeBtn, _closetBtn;
    RecycleScrollList* _scroll = nullptr;
    std::vector<std::shared_ptr<platform::GameObject>> _slotPool;
};

}  // namespace game

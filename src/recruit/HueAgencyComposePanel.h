// The Compose tab of the clothes agency: four material places of one grade, the list of owned clothes
// with copies (other grades dimmed while a grade is chosen), the grade's two chances, auto fill and the
// composition request; and its tip popup. A panel inside the agency popup's layout (PopUP/frame/Compose).
//
// layout elements (required, below the panel): Text_Desc (text), btn_Info, btn_Auto, btn_Compose (buttons
// with Text), Middle/UpgradeSlot/Bottom/GuardianClothesSlot, " (1)" .. " (3)" (clothes slots),
// Middle/UpArrow/Text, Middle/DownArrow/Text (texts), Scroll (recycling list)
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/foundation/ObjectPool.h"
#include "recruit/ClothesInfo.h"
#include "recruit/GuardianClothesBaseSlot.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class RectTransform;
class Text;
}  // namespace platform::ui

namespace game {

// A clothes of the list; its tap raises hue_agency_compose_list_slot_clicked with the clothes id.
class HueAgencyComposeListSlot : public GuardianClothesBaseSlot, public ISlotUI {
  public:
    // Keys "clothes_info", "selected_grade", "is_selected", "cannot_select".
    static UIParam makeParam(const ClothesInfo& clothesInfo, int selectedGrade, bool isSelected, bool cannotSelect);

    platform::ui::RectTransform* rectTransform() const override;
    void init() override;
    void build(const UIParam& param) override;
    void buildSelected(bool isSelected);
    void buildDim(int selectedGrade, bool cannotSelect);
    void onClickThisBtn();

  private:
    mutable platform::ui::RectTransform* _rectTransform = nullptr;
    bool _listInit = false;
};

// A material place; a filled place's tap raises hue_agency_compose_material_slot_clicked with the id.
class HueAgencyComposeMaterialSlot : public GuardianClothesBaseSlot {
  public:
    void init() override;
    void build(const UIParam& param) override;
    void buildEmpty();
    void onClickThisBtn();

  private:
    bool _materialInit = false;
};

class HueAgencyComposePanel : public platform::Component, public ILoopScroll {
  public:
    static constexpr int kPlaces = 4;
    static constexpr int kPoolSize = 10;

    void init();
    void build();
    void unload();
    void initLocale();
    void reloadLocale();
    void initMaterialInfoArr();
    void buildMaterials();
    void buildScroll(bool isRefresh);
    void buildProbability();
    void onClickInfoBtn();
    void onClickAutoSetBtn();
    void onClickComposeBtn();
    void afterAssemble();
    void onClickListSlot(const ObjectArray* param);
    void onClickMaterialSlot(const ObjectArray* param);
    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;
    void onDestroy() override;

    RecycleScrollList* scroll() const { return _scroll; }
    std::array<ClothesInfo, kPlaces> _materialInfoArr{};
    std::array<HueAgencyComposeMaterialSlot*, kPlaces> _materialSlotArr{};
    int _selectedGrade = 0;

  private:
    void sendAssemble(const std::vector<int>& ids);

    platform::ui::Text *_descText = nullptr, *_upArrowText = nullptr, *_downArrowText = nullptr,
                       *_autoBtnText = nullptr, *_composeBtnText = nullptr;
    PopupButton _infoBtn, _autoBtn, _composeBtn;
    RecycleScrollList* _scroll = nullptr;
    bool _onInit = false;
    bool _listening = false;
    std::unique_ptr<ObjectPool<HueAgencyComposeListSlot>> _slotPool;
};

// The explanation of composing: two titled paragraphs; the dim closes it.
//
// layout elements (required): PopUP/Frame/Text1/Text_Title, PopUP/Frame/Text2/Text_Title,
// PopUP/Frame/Text1/Text_Explain, PopUP/Frame/Text2/Text_Explain (texts), dim (button)
class HueAgencyComposeTipPopup : public UI {
  public:
    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;
    void init();
    void initLocale();
    void onClickDimBtn();

  private:
    platform::ui::Text *_titleText1 = nullptr, *_titleText2 = nullptr, *_descText1 = nullptr, *_descText2 = nullptr;
    PopupButton _dimBtn;
    bool _isInit = false;
};

}  // namespace game

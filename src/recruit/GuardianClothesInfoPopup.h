// The clothes information popup: one clothes row with its effects, its collection (six places, the
// bonus) and the wear and transcend buttons; it follows transcendences while shown.
//
// layout elements (required): PopUp/Main (clothes slot), PopUp/Name, PopUp/Effect/Line1 .. Line5,
// PopUp/Collection/Title, PopUp/Collection/Name, PopUp/Collection/Effect (texts), PopUp/Collection/Slot1 ..
// Slot6 (clothes slots), PopUp/btn_Equip, PopUp/btn_Transcend (buttons with Text), PopUp/CannotEquip,
// PopUp/Equipped (nodes with Text), Dim, PopUp/btn_Close (buttons)
#pragma once

#include <array>
#include <memory>

#include "recruit/ClothesInfo.h"
#include "recruit/GuardianClothesBaseSlot.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

struct GuardianClothesModel;

class GuardianClothesInfoPopup : public UI {
  public:
    static constexpr int kEffectLines = 5;
    static constexpr int kCollectionPlaces = 6;

    GuardianClothesBaseSlot* _baseSlot = nullptr;
    std::array<GuardianClothesBaseSlot*, kCollectionPlaces> _collectionSlotArr{};
    int _clothesId = 0;
    ClothesInfo _clothesInfo;

    // Key "clothes_id": a clothes row's id.
    static UIParam makeParam(int clothesId);
    std::shared_ptr<const GuardianClothesModel> getModel() const;

    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

    void init();
    void initLocale();
    void clear();
    void buildCurrentInfo();
    void buildCollectionInfo();
    void BuildEquipBtn();
    void OnClickEquipBtn();
    void AfterChange();
    void OnClickTranscendenceBtn();
    void afterTranscend();
    void onClickDimBtn();
    void onClickCloseBtn();

  private:
    bool _isInit = false;
    platform::ui::Text *_nameText = nullptr, *_collectionTitleText = nullptr, *_collectionNameText = nullptr,
                       *_collectionEffectText = nullptr, *_equipText = nullptr, *_transcendText = nullptr,
                       *_cannotEquipText = nullptr, *_alreadyEquipText = nullptr;
    std::array<platform::ui::Text*, kEffectLines> _effectTextArr{};
    platform::GameObject *_cannotEquipObj = nullptr, *_alreadyEquipObj = nullptr;
    PopupButton _equipBtn, _transcendenceBtn, _dimBtn, _closeBtn;
};

}  // namespace game

// The material picker of a chosen transcendence place: the owned clothes of the grade asked, leaving
// out those in use and those short of the need; a tap reports the clothes and closes the picker.
//
// layout elements (required): PopUp/Title (text), PopUp/Scroll (scroll view with its content),
// PopUp/btn_Exit (button); entries from "guardian_clothes_list_slot" (the clothes slot's parts and
// MaterialCount)
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ScrollRect.h"
#include "recruit/GuardianClothesBaseSlot.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

class GuardianClohtesTranscendListSlot : public GuardianClothesBaseSlot, public ISlotUI {
  public:
    platform::ui::Text* materialCountText = nullptr;
    int slotIdx = 0;
    int requireCount = 0;

    platform::ui::RectTransform* rectTransform() const override;
    void build(const UIParam& param) override { GuardianClothesBaseSlot::build(param); }
    void init() override;
    void buildTranscend(const ClothesInfo& info, int slotIdx, int requireCount);
    void buildMaterial();
    // Raises clothes_transcend_list_slot_clicked with [clothes id, place], then without parameters.
    void setOnClickSlot();

  private:
    bool listInit_ = false;
    mutable platform::ui::RectTransform* _rectTransform = nullptr;
};

class GuardianClothesListUI : public UI {
  public:
    using SelectCallback = std::function<void(const ClothesInfo&)>;

    SelectCallback selectCb;
    std::map<int, GuardianClohtesTranscendListSlot*> curSlotDict;  // by clothes id, kept for the screen's life

    // Keys "title", "param" ([grade asked, place index]), "cb", "unable_equip_list", "need_count".
    static UIParam makeParam(const std::string& title, ObjectArray param, SelectCallback cb,
                             std::vector<int> unableList, int needCount);

    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;

    void init();
    void initLocale();
    // Hides every entry made so far.
    void initSlot();
    // Grade 0 lists every owned clothes without any test.
    void buildTranscendIngredient(int grade, int slotIdx, const std::vector<int>& selectedList, int needCount);
    void onClickExit();
    void selectSlotCb();
    // The entries shown, in their order under the content.
    std::vector<GuardianClohtesTranscendListSlot*> shownSlots() const;

  private:
    bool onInit = false;
    platform::ui::Text* titleText = nullptr;
    platform::ui::ScrollRect* screctScroll = nullptr;
    platform::GameObject* trContent = nullptr;
    PopupButton exitBtn;
};

}  // namespace game

// The deck screens' invention pick: the unworn inventions through the filter and one guardian's two
// slots; a row or a filled slot opens the read-only deck detail, which equips or unequips.
//
// InventionDeckPopup layout elements (required): dim; below PopUp: close_icon, Btn_filter (buttons),
// frame/ResourceBar_Grid/{MicroChip,Diamond}/Text (texts), frame/FrameScroll/LoopScroll (recycling
// list), frame/BG/InventionBigSlot, frame/BG/InventionBigSlot2 (equip slots)
// InventionDeckDetailPopup layout elements (required): dim; below PopUp: close_icon (button),
// frame/ResourceBar_Grid/{MicroChip,Flake,Diamond}/Text, frame/Info/Grid/Equip/{text_name,text1},
// frame/Info/Grid/Random/{text_name,text1,text2,text3}, frame/NameText, frame/CountText (texts),
// frame/InventionBigSlot (big slot), frame/GradeImage (image), frame/BtnGrid/btn_equip and
// frame/BtnGrid/btn_cancel (buttons with Text)
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/ObjectPool.h"
#include "inventions/IInventionFilter.h"
#include "inventions/widgets/InventionInfoView.h"
#include "inventions/widgets/InventionPopupParts.h"
#include "inventions/widgets/InventionSlot.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

class Guardian;

class InventionDeckPopup : public UI, public IInventionFilter, public ILoopScroll {
  public:
    static constexpr int POOL_SIZE = 10;
    using InventionList = std::vector<std::shared_ptr<Invention>>;

    std::string guardianType;
    InventionList inventionList;
    InventionList selectedInventionList;

    // {"guardian_type": type}
    static UIParam makeParam(const std::string& guardianType);
    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    void onDestroy() override;
    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;
    void completeInventionFilter() override { buildScroll(false); }

    void buildScroll(bool refresh);
    void buildSelected();
    void onClickCloseBtn();
    void onClickFilterBtn();

  private:
    void init();
    std::shared_ptr<Guardian> guardian() const;
    void openDetail(int64_t inventionId);
    void buildCash();
    void buildMaterial();
    void onCashChange();
    void onInventoryChange();
    void onEquipChange();

    bool onInit_ = false;
    InventionCounters counters_;
    InventionSlotList<InventionListSlot> list_;
    InventionEquipPair slots_;
    PopupButton dim_, close_, filter_;
};

class InventionDeckDetailPopup : public UI {
  public:
    std::string guardianType;
    int64_t inventionId = 0;

    // {"invention_id": id, "guardian_type": type}
    static UIParam makeParam(int64_t inventionId, const std::string& guardianType);
    void build(const UIParam& param) override;
    // Closes the popup opened for an invention that is not held.
    void afterActivate() override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    void onDestroy() override;

    void buildInvention();
    void buildBtn();
    void onClickEquipBtn();
    void onClickUnequipBtn();
    void onClickCloseBtn();

  private:
    void init();
    void initLocale();
    std::shared_ptr<Guardian> guardian() const;
    void buildCounters();
    void buildCash();
    void buildMaterial();

    bool onInit_ = false;
    bool missing_ = false;
    InventionCounters counters_;
    InventionInfoView info_;
    platform::ui::Text *equipBtnText_ = nullptr, *unequipBtnText_ = nullptr;
    PopupButton dim_, close_, equip_, unequip_;
};

}  // namespace game

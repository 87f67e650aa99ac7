// The assembly workshop: candidates from the inventory's list, up to five chosen inventions of one grade
// with the success chance above them, an automatic choice, the assembly after a cost question, and the
// failure result.
//
// InventionAssemblePopup layout elements (required): dim; below PopUp: close_icon (button),
// frame/ResourceBar_Grid/{MicroChip,Diamond}/Text, frame/Compose/Title/text (texts),
// frame/Compose/Grid/InventionSlot1 .. InventionSlot5 (invention slots), frame/FrameScroll/LoopScroll
// (recycling list), frame/Btn_select, frame/Btn_compose (buttons with Text)
// InventionAssembleFailedPopup layout elements (required), below failed: Icon_ribbon/text,
// Frame/Title/text, Frame/Grid/Text (texts), Btn_ok (button with Text)
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/foundation/ObjectPool.h"
#include "inventions/widgets/InventionPopupParts.h"
#include "inventions/widgets/InventionPressSlot.h"
#include "inventions/widgets/InventionSlot.h"
#include "platform/Routine.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

class InventionAssembleSlot : public InventionPressSlot {
  public:
    using ClickCb = std::function<void(std::shared_ptr<Invention>)>;

    bool isLock = false;
    ClickCb clickCb;

    // {"invention", "is_lock", "cb"}
    static UIParam makeParam(std::shared_ptr<Invention> invention, bool isLock, ClickCb cb);
    void build(const UIParam& param) override;
    void onClickThisBtn() override;
};

class InventionAssembleSelectedSlot : public InventionSlot {
  public:
    using ClickCb = std::function<void(std::shared_ptr<Invention>)>;

    std::shared_ptr<Invention> invention;
    ClickCb clickCb;

    // {"cb"}
    static UIParam makeParam(ClickCb cb);
    bool isEmpty() const { return !invention; }
    void build(const UIParam& param) override;
    void buildInvention(std::shared_ptr<Invention> invention);
    void buildEmpty();
    void onClickThisBtn() override;

  private:
    void hideAll();
};

class InventionAssemblePopup : public UI, public ILoopScroll {
  public:
    static constexpr int POOL_SIZE = 10;
    static constexpr int MAX_SELECT = 5;
    using InventionList = std::vector<std::shared_ptr<Invention>>;

    InventionList inventionList;
    InventionList selectedInventionList;
    int selectedGrade = 0;
    std::array<InventionAssembleSelectedSlot*, MAX_SELECT> selectedSlotArr{};

    // {"sorted_invention_list": the list}
    static UIParam makeParam(InventionList sortedInventionList);
    // The automatic choice over candidates sorted grade highest first: from the lowest grade up, the first
    // grade with two or more unreinforced inventions, up to five of them in walk order; else the last lone one.
    static InventionList autoSelect(const InventionList& candidates);
    // The inventory's new list, as candidates, before this popup's own listeners run.
    void setSelectedInventionList(const InventionList& list);

    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    void onDestroy() override;
    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;

    void onClickCandidate(std::shared_ptr<Invention> invention);
    void onClickSelected(std::shared_ptr<Invention> invention);
    void onClickAutoSelectBtn();
    void onClickAssembleBtn();
    void onClickCloseBtn();

  private:
    void init();
    void initLocale();
    void buildScroll(bool refresh);
    void buildSelected();
    void clearSelected();
    void buildMaterial();
    void afterAssemble();
    void onAssemble();
    void onInventionRefresh();

    bool onInit_ = false;
    InventionCounters counters_;
    platform::ui::Text* titleText_ = nullptr;
    platform::ui::Text *autoText_ = nullptr, *assembleText_ = nullptr;
    InventionSlotList<InventionAssembleSlot> list_;
    PopupButton dim_, close_, auto_, assemble_;
};

class InventionAssembleFailedPopup : public UI {
  public:
    void build(const UIParam& param) override;
    // The back key does nothing here.
    bool onBack() override { return true; }
    void reloadLocale() override { initLocale(); }
    void onDestroy() override { ok_.release(); }

  private:
    void init();
    void initLocale();

    bool onInit_ = false;
    platform::ui::Text *titleText_ = nullptr, *rewardTitle_ = nullptr, *amountText_ = nullptr, *okText_ = nullptr;
    PopupButton ok_;
};

}  // namespace game

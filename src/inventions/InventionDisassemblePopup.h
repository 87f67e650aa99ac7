// The disassembly workshop: the inventory's listed inventions, chosen one by one or all up to a grade,
// turned into material after a question with the sum to be earned; and the grade choice popup.
//
// InventionDisassemblePopup layout elements (required): dim; below PopUp: close_icon (button),
// frame/ResourceBar_Grid/{MicroChip,Diamond}/Text (texts), frame/FrameScroll/LoopScroll (recycling
// list), frame/Btn_decompose, frame/Btn_SelectGrade (buttons with Text)
// InventionDisassembleSelectGradePopup layout elements (required), below Popup: Frame/text_Dec,
// SlideFrame/title_frame/Text_grade (texts), SlideFrame/Slider (slider), SlideFrame/Btn_Minus,
// SlideFrame/Btn_Plus (buttons), btn_no, btn_ok (buttons with Text)
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/ObjectPool.h"
#include "inventions/widgets/InventionPopupParts.h"
#include "inventions/widgets/InventionPressSlot.h"
#include "inventions/widgets/InventionSlot.h"
#include "platform/Routine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

class InventionDisassembleSlot : public InventionPressSlot {
  public:
    using ClickCb = std::function<void(InventionDisassembleSlot*)>;

    int idx = 0;
    bool isSelected = false;
    ClickCb clickCb;

    // {"invention", "cb", "is_selected", "index"}
    static UIParam makeParam(std::shared_ptr<Invention> invention, ClickCb cb, bool isSelected, int index);
    void build(const UIParam& param) override;
    void onClickThisBtn() override;

  private:
    void buildOptionCount();
};

class InventionDisassemblePopup : public UI, public ILoopScroll {
  public:
    static constexpr int POOL_SIZE = 10;
    using InventionList = std::vector<std::shared_ptr<Invention>>;

    InventionList sortedInventionList;
    std::map<int64_t, std::shared_ptr<Invention>> selectedDic;
    ParamList paramList;

    // {"sorted_invention_list": the list}
    static UIParam makeParam(InventionList sortedInventionList);
    // The inventory's new list, taken before this popup's own listeners run.
    void setSelectedInventionList(InventionList list) { sortedInventionList = std::move(list); }

    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    void onDestroy() override;
    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;

    // Every listed unreinforced invention of grade up to grade, bookmarked ones left out.
    void selectGrade(int grade);
    void onClickSlot(InventionDisassembleSlot* slot);
    void onClickDisassembleBtn();
    void onClickSelectGradeBtn();
    void onClickCloseBtn();

  private:
    void init();
    void initLocale();
    void buildScroll(bool refresh);
    UIParam slotParam(size_t index);
    void buildCash();
    void buildMaterial();
    void afterDisassemble();
    void onSelectGrade(const ObjectArray* param);
    void onListChange();
    void onInventionRefresh();

    bool onInit_ = false;
    InventionCounters counters_;
    platform::ui::Text *disassembleText_ = nullptr, *selectGradeText_ = nullptr;
    InventionSlotList<InventionDisassembleSlot> list_;
    PopupButton dim_, close_, disassemble_, selectGrade_;
};

class InventionDisassembleSelectGradePopup : public UI {
  public:
    int currentGrade = 1;

    void build(const UIParam& param) override;
    void reloadLocale() override { buildInfo(); }
    void onDestroy() override;
    void buildInfo();
    void onClickMinusBtn();
    void onClickPlusBtn();
    void onClickOkBtn();
    void onClickNoBtn();

  private:
    void init();

    bool onInit_ = false;
    platform::ui::Text *questionText_ = nullptr, *gradeText_ = nullptr, *noText_ = nullptr, *okText_ = nullptr;
    platform::ui::Slider* slider_ = nullptr;
    std::weak_ptr<platform::GameObject> sliderObj_;
    int sliderListener_ = 0;
    PopupButton minus_, plus_, no_, ok_;
};

}  // namespace game

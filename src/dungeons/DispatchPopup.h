// The expedition board: the dispatch level, resources, the paid quest refresh and the list of slots
// (finished first, then the open ones, then the rest).
//
// layout elements (required): PopUp/frame/ResourceBar_Grid with MicroChip/Text, Flake/Text, Diamond/Text
// (texts), PopUp/frame/Info/grid/text (text), PopUp/frame/Info/grid/btn, PopUp/frame/Info/btn_refresh
// (buttons), PopUp/frame/Text (text), PopUp/frame/FrameScroll/LoopScroll (recycling list),
// PopUp/close_icon, dim (buttons)
#pragma once

#include <memory>
#include <vector>

#include "core/time/RemainTimer.h"
#include "dungeons/DispatchSlot.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

class DispatchPopup : public UI, public ILoopScroll {
  public:
    RemainTimer resetTimer;

    // Sends the dispatch page and opens the board on its reply (the research island's dispatch button).
    static void open();

    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    void onDestroy() override;
    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;

    void buildDispatchLv();
    void buildScroll(bool refresh);
    void buildMaterial();
    void buildShard();
    void buildCash();
    void buildReset();
    void updateDispatchScroll();

    void onClickInfoBtn();
    void onClickRefreshBtn();
    void onClickRefreshPopupConfirmBtn();
    void afterRefresh();
    void completeResetTimer();
    void afterPage();
    void onClickCloseBtn();

    // The slots in list order, for the board and its tests.
    static std::vector<std::shared_ptr<Dispatch>> listedSlots();
    // The rows the list shows.
    std::vector<DispatchSlot*> shownRows() const;

  private:
    void init();
    bool onInit_ = false;
    bool open_ = false;  // shown by its own build and not closed since
    platform::ui::Text *materialValueText_ = nullptr, *shardValueText_ = nullptr, *cashValueText_ = nullptr,
                       *dispatchLvText_ = nullptr, *descText_ = nullptr;
    PopupButton infoBtn_, refreshBtn_, closeBtn_, dimBtn_;
    RecycleScrollList* scroll_ = nullptr;
    std::vector<std::shared_ptr<platform::GameObject>> slotPool_;
};

}  // namespace game

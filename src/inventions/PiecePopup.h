// The piece bag: every piece kind with its owned count, a gauge towards the count one assembly needs and
// the assemble button; refreshed in place on piece_changed.
//
// layout elements (required): PopUp/Title (text), PopUp/LoopScroll (recycling list with Viewport/Content),
// PopUp/close_icon, dim (buttons)
#pragma once

#include <memory>
#include <vector>

#include "core/foundation/ObjectPool.h"
#include "inventions/PieceSlot.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

class PiecePopup : public UI, public ILoopScroll {
  public:
    static constexpr int kPieceSlotPoolSize = 10;

    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    void onDestroy() override;
    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;

    // One dictionary per piece row, in table order.
    static ParamList pieceParams();
    void refreshList();
    void onClickCloseBtn();
    // The rows the list shows, first to last.
    std::vector<PieceSlot*> shownRows() const;

  private:
    void init();
    bool onInit_ = false;
    platform::ui::Text* titleText_ = nullptr;
    RecycleScrollList* scroll_ = nullptr;
    PopupButton closeBtn_, dimBtn_;
    std::unique_ptr<ObjectPool<PieceSlot>> slotPool_;
};

}  // namespace game

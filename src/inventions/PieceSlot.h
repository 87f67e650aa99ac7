// One row of the piece bag: the reward icon and name, the gauge of owned against needed pieces, and the
// assemble button (or the disabled one while pieces are short).
//
// layout elements (required): Reward (an invention slot, InventionSlot.h), Text_name (text),
// Gauge (slider) with Gauge/Text (text), Btn_assemble (button) with Btn_assemble/Text (text),
// Disabled (node) with Disabled/Text (text)
#pragma once

#include <memory>

#include "dungeons/DispatchDataSet.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

class PieceInventionSlot;

class PieceSlot : public UI, public ISlotUI {
  public:
    PieceModel pm;
    std::shared_ptr<PlayerPiece> pPiece;  // none while the kind is not owned

    // {"piece": piece}.
    static UIParam makeParam(const PieceModel& piece);
    platform::ui::RectTransform* rectTransform() const override;
    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;

    void buildItem();
    void buildGauge();
    void onClickAssembleBtn();
    // The assembly's result by the granted reward's kind, then piece_changed.
    void afterAssemble();

  private:
    void init();
    void setTexts();
    bool onInit_ = false;
    PieceInventionSlot* rewardSlot_ = nullptr;
    platform::ui::Text *nameText_ = nullptr, *gaugeText_ = nullptr, *assembleText_ = nullptr,
                       *disabledText_ = nullptr;
    platform::ui::Slider* gauge_ = nullptr;
    platform::GameObject* disabledObj_ = nullptr;
    PopupButton assembleBtn_;
    mutable platform::ui::RectTransform* rect_ = nullptr;
};

}  // namespace game

// An invention slot that shows a reward: an invention's picture on its grade, a random invention's icon
// on the grade of its catalogue row, or any other reward's picture with its amount.
//
// layout elements: those of InventionSlot (InventionSlot.h)
#pragma once

#include <functional>

#include "inventions/widgets/InventionSlot.h"
#include "player/Reward.h"

namespace game {

class PieceInventionSlot : public InventionSlot {
  public:
    Reward reward;
    std::function<void()> clickCb;

    // {"reward": reward, "click_cb": callback (may be empty)}.
    static UIParam makeParam(const Reward& reward, std::function<void()> callback);
    void build(const UIParam& param) override;
    void onClickThisBtn() override;

  private:
    void buildReward();
};

}  // namespace game

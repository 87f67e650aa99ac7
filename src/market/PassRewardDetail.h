// The detail popup of a pass reward.
//
// layout elements: PopUp/btn_close (button, required)
#pragma once

#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class PassRewardDetail : public UI {
  public:
    void build(const UIParam& param) override;
    void onDestroy() override;

    void onClickClose();

  private:
    void init();
    bool onInit_ = false;
    PopupButton close_;
};

}  // namespace game

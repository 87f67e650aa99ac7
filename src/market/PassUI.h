// The pass screen: the player's growth and season passes, opened on one growth pass.
//
// layout elements: PopUp/btn_close (button, required)
#pragma once

#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class PassUI : public UI {
  public:
    // Key "pass_contents_id": the growth pass shown first.
    static UIParam makeParam(int passContentsId);

    void build(const UIParam& param) override;
    void onDestroy() override;
    void onClickClose();

    int passContentsId = 0;  // 0: none asked for

  private:
    void init();
    bool onInit_ = false;
    PopupButton close_;
};

}  // namespace game

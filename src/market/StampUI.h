// The ad-stamp card: the player's stamps, the newest one earned with its animation.
//
// layout elements: PopUp/btn_close (button), PopUp/txt_stamp (text), PopUp/earn_effect (node, optional)
#pragma once

#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class StampUI : public UI {
  public:
    // Key "is_earn": true plays the earning of the newest stamp.
    static UIParam makeParam(bool isEarn);

    void build(const UIParam& param) override;
    void onDestroy() override;
    void onClickClose();

    bool isEarn = false;

  private:
    void init();
    bool onInit_ = false;
    PopupButton close_;
    platform::ui::Text* stampText_ = nullptr;
    platform::GameObject* earnEffect_ = nullptr;
};

}  // namespace game

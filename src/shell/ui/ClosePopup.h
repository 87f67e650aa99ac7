// A popup whose one control is its close button: "PopUp/btn_close" closes the popup's own screen.
//
// layout elements: PopUp/btn_close (button, required)
#pragma once

#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"
#include "shell/ui/UIManager.h"

namespace game {

template <UI::Type Own>
class ClosePopup : public UI {
  public:
    void build(const UIParam&) override {
        if (onInit_) return;
        close_.bind(gameObject(), "PopUp/btn_close", [this] { onClickClose(); });
        onInit_ = true;
    }
    void onDestroy() override { close_.release(); }

    void onClickClose() { UIManager::unload(Own, false); }

  private:
    bool onInit_ = false;
    PopupButton close_;
};

}  // namespace game

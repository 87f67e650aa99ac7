// The world-tour reward, shown once at the arena screen's next build after the eighth country fell.
//
// layout "PvP/UI-PvPWorld", elements (each logged when missing): World/Frame_result/text,
// World/Icon_ribbon/text, World/Title_result/text, World/Text, World/Btn_ok/text (texts); World/Btn_ok
// (button).
#pragma once

#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Text;
}

namespace game {

class PvPWorldPopup : public UI {
  public:
    platform::ui::Text* textCount = nullptr;
    bool onInit = false;

    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override { ok_.release(); }

    // Closes the popup and clears the pending reward.
    void onClickOk();

  private:
    void init();
    void initLocale();
    PopupButton ok_;
};

}  // namespace game

// The sound popup: music and effect volumes in percent on two sliders; the complete button applies and
// stores them ("BGM", "SFX", 0..100, default 100), raises change_sound and closes.
//
// layout elements (all required): Popup/BGM/Slider, Popup/SFX/Slider (sliders); Popup/btn_complete
// (button)
#pragma once

#include "platform/ui/Slider.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class SettingSoundSliderPopup : public UI {
  public:
    platform::ui::Slider* sliderBgm = nullptr;
    platform::ui::Slider* sliderSfx = nullptr;
    bool onInit = false;

    // Shows the stored volumes.
    void build(const UIParam& param) override;
    void onDestroy() override;

    void init();
    void onClickCompleteBtn();

  private:
    PopupButton complete_;
};

}  // namespace game

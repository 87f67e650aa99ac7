// The dispatch level information: resources, level with its experience bar, the level's slot count and
// the chance of each quest grade.
//
// layout elements (required): PopUp/frame/ResourceBar_Grid with MicroChip/Text, Flake/Text, Diamond/Text
// (texts), PopUp/frame/Text_level, PopUp/frame/Text_exp (texts), PopUp/frame/Exp (slider, 0 to 1),
// PopUp/frame/InfoTitle/text, PopUp/frame/Info/Level/1/text, PopUp/frame/Info/Level/1/text_count (texts),
// PopUp/frame/Info/Grade/1 .. 8 with ProbText (texts), PopUp/close_icon, dim (buttons)
#pragma once

#include <array>

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class DispatchLevelPopup : public UI {
  public:
    struct GradeSlot {
        platform::GameObject* obj = nullptr;
        platform::ui::Text* _probText = nullptr;
    };

    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

    void buildResource();
    void buildCash();
    void buildExp();
    void buildProb();
    void onClickCloseBtn();

    // The chance text of a grade weight over the sum: two decimals at most and "%".
    static std::string chanceText(int weight, int sum);

  private:
    void init();
    void initLocale();
    bool _onInit = false;
    platform::ui::Text *_materialValueText = nullptr, *_shardValueText = nullptr, *_cashValueText = nullptr,
                       *_lvText = nullptr, *_remainExpText = nullptr, *_infoTitleText = nullptr,
                       *_infoLevelText = nullptr, *_infoCountText = nullptr;
    platform::ui::Slider* _lvBarSlider = nullptr;
    std::array<GradeSlot, 8> _slotArr{};
    PopupButton _closeBtn, _dimBtn;
};

}  // namespace game

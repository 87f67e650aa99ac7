// The legend of the dmon dungeon's entry-limit icons.
//
// layout elements (required): dim (button); Popup/Title and Popup/Icons/<Patch|Publi|Cheat|Star3|Star4|Star5|
// LimitA|LimitP>/Text (texts)
#pragma once

#include <array>

#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class DmonDungeonIconInfoPopup : public UI {
  public:
    static constexpr int kIcons = 8;
    bool onInit = false;

    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;
    void onClickDim();

  private:
    void init();
    PopupButton dim_;
    platform::ui::Text* title_ = nullptr;
    std::array<platform::ui::Text*, kIcons> texts_{};
};

}  // namespace game

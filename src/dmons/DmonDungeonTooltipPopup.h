// The dmon dungeon's help text.
//
// layout elements (required): dim (button); Popup/Title, Popup/Text (texts)
#pragma once

#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class DmonDungeonTooltipPopup : public UI {
  public:
    bool onInit = false;

    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;
    void onClickDim();

  private:
    void init();
    PopupButton dim_;
    platform::ui::Text* title_ = nullptr;
    platform::ui::Text* text_ = nullptr;
};

}  // namespace game

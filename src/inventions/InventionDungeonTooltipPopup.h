// The invention dungeon's tip popup.
// layout elements: PopUP/Frame/Title/Text, PopUP/Frame/Text_desc (texts), dim (button)
#pragma once

#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class InventionDungeonTooltipPopup : public UI {
  public:
    bool onInit = false;
    platform::ui::Text* titleText = nullptr;
    platform::ui::Text* contentText = nullptr;

    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;

  private:
    void init();
    PopupButton dim_;
};

}  // namespace game

// The popup that explains welfare.
//
// layout "Dept/UI-Popup-DeptMoneyInfo", elements (each logged when missing): Popup/grade/subject/Text,
// Popup/grade/content/1/text to Popup/grade/content/4/text (texts); dim (button).
#pragma once

#include <array>

#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Text;
}

namespace game {

class GuildWelfareInfoPopup : public UI {
  public:
    platform::ui::Text* titleText = nullptr;
    std::array<platform::ui::Text*, 4> descText{};
    bool onInit = false;

    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;
    void init();
    void initLocale();
    void onClickCloseBtn();

  private:
    PopupButton closeBtn_;
};

}  // namespace game

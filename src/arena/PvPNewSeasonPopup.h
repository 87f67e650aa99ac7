// The previous arena season's result, shown once at the arena screen's next build: the season, the league
// then and now, and the honor coins and diamonds it paid.
//
// layout "PvP/UI-PopUp-PvPSeason", elements (each logged when missing), under PopUP/: Title/Text,
// Frame/Grid/Text, Frame/Result_title/Text, Frame/Result_frame/Text_previous/Text,
// Frame/Result_frame/Text_previous/text_quantity, Frame/Result_frame/Text_current/Text,
// Frame/Result_frame/Text_current/text_quantity, Frame/Reward_title/Text,
// Frame/Reward_frame/Reward_Honor/text, Frame/Reward_frame/Reward_Diamond/text, Frame/Btn_Yellow/Text
// (texts); Frame/Btn_Yellow (button).
#pragma once

#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Text;
}

namespace game {

class PvPNewSeasonPopup : public UI {
  public:
    platform::ui::Text* textTitle = nullptr;
    platform::ui::Text* textPrevLeague = nullptr;
    platform::ui::Text* textCurLeague = nullptr;
    platform::ui::Text* textHonor = nullptr;
    platform::ui::Text* textDiamond = nullptr;
    bool onInit = false;

    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override { confirm_.release(); }

    // Closes the popup and clears the pending result.
    void onClickConfirm();

  private:
    void init();
    void initLocale();
    PopupButton confirm_;
};

}  // namespace game

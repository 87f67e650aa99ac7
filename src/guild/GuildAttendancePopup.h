// The guild attendance popup: today's attendance reward was earned and arrives by mail; one confirm
// button, no data changed.
//
// layout elements (all required): PopUp/frame/title/Text, PopUp/frame/Text, PopUp/frame/Text_sub (texts);
// PopUp/frame/btn/btn_ok (button) with its Text (text)
#pragma once

#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class GuildAttendancePopup : public UI {
  public:
    platform::ui::Text* textLocaleTitle = nullptr;
    platform::ui::Text* textLocaleBtn = nullptr;
    platform::ui::Text* textLocaleReward1 = nullptr;
    platform::ui::Text* textLocaleReward2 = nullptr;
    PopupButton btnOk;
    bool onInit = false;

    // Parameters are not read.
    void build(const UIParam& param) override;
    // Closes without the button sound; handled.
    bool onBack() override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

    void init();
    void initLocale();
    void onClickYes();
};

}  // namespace game

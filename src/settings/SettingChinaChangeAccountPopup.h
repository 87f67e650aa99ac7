// The China edition's account change (screen "setting_change_account"); once the account is altered the
// game starts over at the title.
//
// layout elements: none bound
#pragma once

#include "shell/ui/UI.h"

namespace game {

class SettingChinaChangeAccountPopup : public UI {
  public:
    // Closes this popup and the settings popup, then loads the title scene, which runs the title
    // sequence again.
    void afterAlterAccount();
};

}  // namespace game

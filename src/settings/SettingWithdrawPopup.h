// The settings' withdrawal popup (screen "setting_withdraw"): a screen of its own row, opened and closed
// through the screen manager.
//
// layout elements: none bound
#pragma once

#include "shell/ui/UI.h"

namespace game {

class SettingWithdrawPopup : public UI {};

}  // namespace game

// The settings' server popup (screen "setting_server"): a screen of its own row, opened and closed through
// the screen manager.
//
// layout elements: none bound
#pragma once

#include "shell/ui/UI.h"

namespace game {

class SettingServerPopup : public UI {};

}  // namespace game

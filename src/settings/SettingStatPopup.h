// The settings' stat popup (screen "setting_stat"): a screen of its own row, opened and closed through the
// screen manager.
//
// layout elements: none bound
#pragma once

#include "shell/ui/UI.h"

namespace game {

class SettingStatPopup : public UI {};

}  // namespace game

// The settings' stat tooltip popup (screen "setting_stat_tooltip"): a screen of its own row, opened and
// closed through the screen manager.
//
// layout elements: none bound
#pragma once

#include "shell/ui/UI.h"

namespace game {

class SettingStatTooltipPopup : public UI {};

}  // namespace game

// The settings' replay popup (screen "setting_replay"): a screen of its own row, opened and closed through
// the screen manager.
//
// layout elements: none bound
#pragma once

#include "shell/ui/UI.h"

namespace game {

class SettingReplayPopup : public UI {};

}  // namespace game

// The settings' nickname popup (screen "setting_nickname"): a screen of its own row, opened and closed
// through the screen manager.
//
// layout elements: none bound
#pragma once

#include "shell/ui/UI.h"

namespace game {

class SettingNicknamePopup : public UI {};

}  // namespace game

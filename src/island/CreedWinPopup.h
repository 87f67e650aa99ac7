// The island's win popup (screen "creed_win"): a screen of its own row, opened and closed through the
// screen manager.
//
// layout elements: none bound
#pragma once

#include "shell/ui/UI.h"

namespace game {

class CreedWinPopup : public UI {};

}  // namespace game

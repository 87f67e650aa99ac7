// The island's loss popup (screen "creed_lose"): a screen of its own row, opened and closed through the
// screen manager.
//
// layout elements: none bound
#pragma once

#include "shell/ui/UI.h"

namespace game {

class CreedLosePopup : public UI {};

}  // namespace game

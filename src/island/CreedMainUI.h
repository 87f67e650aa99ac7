// The island's main frame (screen "creed_main"): a screen of its own row, opened and closed through the
// screen manager.
//
// layout elements: none bound
#pragma once

#include "shell/ui/UI.h"

namespace game {

class CreedMainUI : public UI {};

}  // namespace game

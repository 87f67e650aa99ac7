// The island's tooltip popup (screen "creed_tooltip"): a screen of its own row, opened and closed through the
// screen manager.
//
// layout elements: none bound
#pragma once

#include "shell/ui/UI.h"

namespace game {

class CreedTooltipPopup : public UI {};

}  // namespace game

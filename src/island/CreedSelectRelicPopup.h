// The island's relic choice popup (screen "creed_select_relic"): a screen of its own row, opened and closed
// through the screen manager.
//
// layout elements: none bound
#pragma once

#include "shell/ui/UI.h"

namespace game {

class CreedSelectRelicPopup : public UI {};

}  // namespace game

// The island's battle popup (screen "creed_battle"): a screen of its own row, opened and closed through the
// screen manager.
//
// layout elements: none bound
#pragma once

#include "shell/ui/UI.h"

namespace game {

class CreedBattlePopup : public UI {};

}  // namespace game

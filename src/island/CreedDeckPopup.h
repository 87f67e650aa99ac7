// The island's deck popup (screen "creed_deck"): a screen of its own row, opened and closed through the
// screen manager.
//
// layout elements: none bound
#pragma once

#include "shell/ui/UI.h"

namespace game {

class CreedDeckPopup : public UI {};

}  // namespace game

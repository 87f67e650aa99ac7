// The island's clear popup (screen "creed_clear"): a screen of its own row, opened and closed through the
// screen manager.
//
// layout elements: none bound
#pragma once

#include "shell/ui/UI.h"

namespace game {

class CreedClearPopup : public UI {};

}  // namespace game

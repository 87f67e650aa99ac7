// The island's clear result popup (screen "creed_clear_result"): a screen of its own row, opened and closed
// through the screen manager.
//
// layout elements: none bound
#pragma once

#include "shell/ui/UI.h"

namespace game {

class CreedClearResultPopup : public UI {};

}  // namespace game

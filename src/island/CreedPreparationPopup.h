// The island's preparation popup (screen "creed_preperation"): a screen of its own row, opened and closed
// through the screen manager.
//
// layout elements: none bound
#pragma once

#include "shell/ui/UI.h"

namespace game {

class CreedPreparationPopup : public UI {};

}  // namespace game

// The island's battle log popup (screen "creed_log"): a screen of its own row, opened and closed through the
// screen manager.
//
// layout elements: none bound
#pragma once

#include "shell/ui/UI.h"

namespace game {

class CreedLogPopup : public UI {};

}  // namespace game

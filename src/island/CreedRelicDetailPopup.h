// The island's relic detail popup (screen "creed_relic_detail"): a screen of its own row, opened and closed
// through the screen manager.
//
// layout elements: none bound
#pragma once

#include "shell/ui/UI.h"

namespace game {

class CreedRelicDetailPopup : public UI {};

}  // namespace game

// The island's battle log entry popup (screen "creed_log_info"): a screen of its own row, opened and closed
// through the screen manager.
//
// layout elements: none bound
#pragma once

#include "shell/ui/UI.h"

namespace game {

class CreedLogInfoPopup : public UI {};

}  // namespace game

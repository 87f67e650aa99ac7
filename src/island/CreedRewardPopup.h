// The island's reward popup (screen "creed_reward"): a screen of its own row, opened and closed through the
// screen manager.
//
// layout elements: none bound
#pragma once

#include "shell/ui/UI.h"

namespace game {

class CreedRewardPopup : public UI {};

}  // namespace game

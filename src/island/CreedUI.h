// The island's screen on the below layer (screen "creed"); the back key leaves the island for the stage
// loop.
//
// layout elements: none bound
#pragma once

#include "shell/ui/UI.h"

namespace game {

class CreedUI : public UI {
  public:
    // Switches the game scene to the stage loop, which closes the island's screens; handled. Without a
    // game scene the screen manager closes it.
    bool onBack() override;
};

}  // namespace game

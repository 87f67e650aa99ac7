// Base of the elements a player acts on (buttons, toggles, sliders, input fields).
#pragma once

#include "platform/Engine.h"

namespace platform::ui {

class Selectable : public Component {
public:
    bool interactable = true;

    // Its own flag and every canvas group above allow interaction.
    bool isInteractable() const;
    // A player can act on it now: enabled, on an object active in the hierarchy, interactable, and
    // reached by pointer input (no canvas group above lets it pass through).
    bool canBeUsed() const;
};

}  // namespace platform::ui

// A button: listeners run when the player clicks it.
#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class Button : public Selectable {
public:
    Event<> onClick;

    // The player's click: runs the listeners when the button can be used (see canBeUsed) and returns
    // whether it did.
    bool click();
};

}  // namespace platform::ui

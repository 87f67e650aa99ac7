// A button: listeners run when the player clicks it.
#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class Button : public Selectable {
public:
    Event<> onClick;
    Event<> onPointerDown;  // the pointer went down on the button
    Event<> onPointerUp;    // the pointer that went down on it was lifted

    // The player's click: runs the listeners when the button can be used (see canBeUsed) and returns
    // whether it did.
    bool click();
    // The pointer goes down on the button and is lifted again (a click follows the lift when the
    // pointer stayed on it); each tells its listeners when the button can be used.
    bool pointerDown();
    bool pointerUp();
};

}  // namespace platform::ui

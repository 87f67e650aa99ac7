// The button's click.
#include "platform/ui/Button.h"

#include <memory>

namespace platform::ui {

bool Button::click() {
    if (!canBeUsed()) return false;
    auto keep = gameObject()->shared_from_this();  // a listener may release the button's object
    onClick.invoke();
    return true;
}

bool Button::pointerDown() {
    if (!canBeUsed()) return false;
    auto keep = gameObject()->shared_from_this();
    onPointerDown.invoke();
    return true;
}

bool Button::pointerUp() {
    if (!canBeUsed()) return false;
    auto keep = gameObject()->shared_from_this();
    onPointerUp.invoke();
    return true;
}

}  // namespace platform::ui

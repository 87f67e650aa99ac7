// Interaction rules of selectable elements.
#include "platform/ui/Selectable.h"

#include "platform/ui/Canvas.h"

namespace platform::ui {

// Combines the element's own flags with the canvas groups and the state of its object; canBeUsed
// adds the stricter conditions on top of isInteractable.
bool Selectable::isInteractable() const {
    return interactable && CanvasGroup::allowsInteraction(gameObject());
}

bool Selectable::canBeUsed() const {
    const GameObject* go = gameObject();
    return enabled && go && go->activeInHierarchy() && isInteractable() && CanvasGroup::receivesPointer(go);
}

}  // namespace platform::ui

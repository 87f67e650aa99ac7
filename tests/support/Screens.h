// Lookups of the screen manager's screens for tests: a screen's view, its component and whether it
// is shown now.
#pragma once

#include "shell/ui/UIManager.h"

namespace testing_support {

// The view of a screen that has been made (null when it has not).
inline platform::GameObject* screenView(game::UI::Type type) {
    auto* d = game::UIManager::data(type);
    return d && d->ui ? d->ui->gameObject() : nullptr;
}

// The screen's component as its class (null when not made or of another class).
template <class T>
T* screenAs(game::UI::Type type) {
    auto* d = game::UIManager::data(type);
    return d ? dynamic_cast<T*>(d->ui) : nullptr;
}

// True when the screen's layout instance is active in the hierarchy.
inline bool screenShown(game::UI::Type type) {
    auto* d = game::UIManager::data(type);
    return d && d->obj && d->obj->activeInHierarchy();
}

}  // namespace testing_support

// A popup's button bound by path with one click handler, removable again while the button exists, and
// the running of a popup callback.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/ui/Find.h"
#include "shell/ui/UI.h"

namespace game {

class PopupButton {
public:
    platform::ui::Button* button = nullptr;

    // Finds the required button below root and adds the handler; false when it is missing.
    bool bind(platform::ui::Root root, std::string_view path, std::function<void()> onClick) {
        button = platform::ui::requireElement<platform::ui::Button>(root, path);
        if (!button) return false;
        obj_ = button->gameObject()->weak_from_this();
        listener_ = button->onClick.addListener(std::move(onClick));
        return true;
    }
    // Removes the handler; a button destroyed already took it with it.
    void release() {
        if (button && obj_.lock()) button->onClick.removeListener(listener_);
        button = nullptr;
    }

private:
    std::weak_ptr<platform::GameObject> obj_;
    int listener_ = 0;
};

// Runs a popup callback with its array. Both are taken by value: the callback may open the same popup
// again, which replaces the popup's kept callback while this one runs.
inline void runPopupCallback(UICallback callback, UICallbackParam param) {
    if (callback) callback(param.get());
}

}  // namespace game

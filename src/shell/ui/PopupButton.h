// A popup's button bound by path with one click handler, removable again while the button exists, and
// the running of a popup callback.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/Find.h"
#include "platform/ui/Toggle.h"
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

// Listeners added to a popup's toggles, removable again together while the toggles exist.
class ToggleListeners {
public:
    // Adds onChange to the toggle's value changes; nothing for a missing toggle.
    void add(platform::ui::Toggle* toggle, std::function<void(bool)> onChange) {
        if (!toggle) return;
        const int id = toggle->onValueChanged.addListener(std::move(onChange));
        hooks_.push_back({toggle, toggle->gameObject()->weak_from_this(), id});
    }
    // Removes every listener; a toggle destroyed already took its own with it.
    void release() {
        for (auto& h : hooks_)
            if (h.obj.lock()) h.toggle->onValueChanged.removeListener(h.id);
        hooks_.clear();
    }

private:
    struct Hook {
        platform::ui::Toggle* toggle;
        std::weak_ptr<platform::GameObject> obj;
        int id;
    };
    std::vector<Hook> hooks_;
};

// Runs a popup callback with its array. Both are taken by value: the callback may open the same popup
// again, which replaces the popup's kept callback while this one runs.
inline void runPopupCallback(UICallback callback, UICallbackParam param) {
    if (callback) callback(param.get());
}

}  // namespace game

// The toggle text-colour styles.
#include "shell/ui/ZorvToggleType.h"

#include <functional>

namespace game {
namespace {

// The first text below obj, depth first.
platform::ui::Text* firstText(const platform::GameObject& obj) {
    // Each child is asked before its own children, so a text on the first child wins over a deeper
    // or later one; obj's own text is not considered.
    for (auto& child : obj.children()) {
        if (auto* t = child->getComponent<platform::ui::Text>()) return t;
        if (auto* t = firstText(*child)) return t;
    }
    return nullptr;
}

}  // namespace

void ZorvToggleStyle::init() {
    if (onInit) return;
    auto* obj = gameObject();
    if (!obj) return;
    // Set only once an object exists, so a call made too early can be repeated.
    onInit = true;
    toggle = obj->getComponent<platform::ui::Toggle>();
    text = firstText(*obj);
    // The listener captures this, so onDestroy removes it by the kept handle.
    if (toggle) listener_ = toggle->onValueChanged.addListener([this](bool isOn) { setTextColor(isOn); });
}

void ZorvToggleStyle::onDestroy() {
    if (toggle) toggle->onValueChanged.removeListener(listener_);
    toggle = nullptr;
}

void ZorvToggleStyle::setTextColor(bool isOn) {
    if (!text) return;
    text->color = isOn ? on_ : off_;
}

}  // namespace game

// Toggles and toggle groups.
#include "platform/ui/Toggle.h"

#include <algorithm>
#include <memory>

namespace platform::ui {

// Keeps toggles and their groups in step. Each side holds plain pointers to the other, and each
// destructor clears the other side's link, so either may go first. A toggle turning on has its
// group turn the others off before its own listeners hear of it.
Toggle::~Toggle() {
    if (group_) std::erase(group_->toggles_, this);
}

void Toggle::setGroup(ToggleGroup* g) {
    if (g == group_) return;
    if (group_) std::erase(group_->toggles_, this);
    group_ = g;
    if (!g) return;
    g->toggles_.push_back(this);
    if (isOn_) g->notifyToggleOn(this, true);
}

void Toggle::set(bool on, bool notify) {
    if (on == isOn_) return;
    auto* g = group_;
    // A click on such a toggle changes nothing and tells nobody, yet click still returns true.
    if (!on && g && !g->allowSwitchOff) return;
    // Set before the group is told, so listeners of the toggles going off already see this one on.
    isOn_ = on;
    if (on && g) g->notifyToggleOn(this, notify);
    if (notify) onValueChanged.invoke(isOn_);
}

bool Toggle::click() {
    if (!canBeUsed()) return false;
    auto keep = gameObject()->shared_from_this();  // a listener may release the toggle's object
    setIsOn(!isOn_);
    return true;
}

ToggleGroup::~ToggleGroup() {
    for (auto* t : toggles_) t->group_ = nullptr;
}

bool ToggleGroup::anyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn_; });
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> out;
    for (auto* t : toggles_)
        if (t->isOn_) out.push_back(t);
    return out;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
    for (auto* t : std::vector<Toggle*>(toggles_)) {
        if (!t->isOn_) continue;
        // Written directly, because set would refuse when the group does not allow switching off.
        t->isOn_ = false;
        if (notify) t->onValueChanged.invoke(false);
    }
}

void ToggleGroup::notifyToggleOn(Toggle* on, bool notify) {
    for (auto* t : std::vector<Toggle*>(toggles_)) {
        if (t == on || !t->isOn_) continue;
        t->isOn_ = false;
        if (notify) t->onValueChanged.invoke(false);
    }
}

}  // namespace platform::ui

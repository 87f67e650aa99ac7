// A toggle (on or off) and the group that keeps at most one of its toggles on.
#pragma once

#include <vector>

#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class ToggleGroup;

class Toggle : public Selectable {
public:
    Toggle() = default;
    ~Toggle() override;

    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Tells the listeners when the value changes. Turning a toggle on turns the other toggles of its group
    // off (they tell theirs first). The on toggle of a group that does not allow switching off stays on.
    void setIsOn(bool on) { set(on, true); }
    void setIsOnWithoutNotify(bool on) { set(on, false); }

    ToggleGroup* group() const { return group_; }
    // Joins g (null leaves the group); an on toggle joining turns the group's other toggles off.
    void setGroup(ToggleGroup* g);

    // The player's click: flips the value when the toggle can be used (see canBeUsed); returns whether
    // the click reached it.
    bool click();

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;  // kept in step with the group's list by both sides
};

class ToggleGroup : public Component {
public:
    ToggleGroup() = default;
    ~ToggleGroup() override;

    bool allowSwitchOff = false;

    // The toggles of the group, in joining order.
    const std::vector<Toggle*>& toggles() const { return toggles_; }
    bool anyTogglesOn() const;
    // The toggles that are on (at most one).
    std::vector<Toggle*> activeToggles() const;
    // Turns every toggle off, also when switching off is not allowed.
    void setAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    // Turns every toggle but t off.
    void notifyToggleOn(Toggle* t, bool notify);
    std::vector<Toggle*> toggles_;
};

}  // namespace platform::ui

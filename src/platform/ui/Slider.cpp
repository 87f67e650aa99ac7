// Slider values kept in their range.
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace platform::ui {

// Keeps a slider's value in its range by passing each change through set, which clamps, rounds,
// drops changes without effect and then tells the listeners. Changing a bound or the whole-number
// rule sends the current value down the same path.
float Slider::clampValue(float v) const {
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (whole_) v = std::nearbyint(v);
    return v;
}

void Slider::set(float v, bool notify) {
    // Not-a-number compares unequal to everything, so the equality test below would not stop it
    // from being stored.
    if (std::isnan(v)) return;
    float next = clampValue(v);
    if (next == value_) return;
    // Stored before the listeners run, so value() already gives them the new value.
    value_ = next;
    if (notify) onValueChanged.invoke(value_);
}

void Slider::setMinValue(float v) {
    if (std::isnan(v) || v == min_) return;
    min_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    if (std::isnan(v) || v == max_) return;
    max_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    if (on == whole_) return;
    whole_ = on;
    set(value_, true);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    return (value_ - min_) / (max_ - min_);
}

void Slider::setNormalizedValue(float f) {
    if (std::isnan(f)) return;
    // With bounds 10 and 20, f 0.25 gives 12.5; fractions outside 0 .. 1 are clamped by set.
    setValue(min_ + (max_ - min_) * f);
}

bool Slider::slideTo(float v) {
    if (!canBeUsed()) return false;
    auto keep = gameObject()->shared_from_this();  // a listener may release the slider's object
    setValue(v);
    return true;
}

}  // namespace platform::ui

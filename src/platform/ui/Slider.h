// A slider: a value between a minimum and a maximum, optionally whole numbers.
#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class Slider : public Selectable {
public:
    Event<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    // Changing a bound or the whole-number rule brings the value back into the range (telling the
    // listeners when it changes). With the bounds given the wrong way round the range lies between them.
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool on);

    float value() const { return value_; }
    // Clamped into the range and, with whole numbers, rounded (halves to even); not-a-number is ignored.
    // The listeners hear of a change only.
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    // The value as a fraction of the range: 0 at the minimum, 1 at the maximum (0 for an empty range).
    float normalizedValue() const;
    void setNormalizedValue(float f);

    // The player's drag of the handle to v: sets the value when the slider can be used; returns whether
    // the drag reached it.
    bool slideTo(float v);

private:
    void set(float v, bool notify);
    float clampValue(float v) const;
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

}  // namespace platform::ui

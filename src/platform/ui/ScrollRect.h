// A scroll view: moves its content rectangle inside a viewport by drags, with inertia and bounds.
#pragma once

#include "platform/ui/ComponentRef.h"
#include "platform/ui/Event.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

// The normalised position runs on each axis from 0 to 1 over the part of the content that does not fit
// the viewport: x 0 shows the left edge, 1 the right; y 0 shows the bottom, 1 the top. The content should
// lie below the viewport in the tree. Time is the frame loop's unscaled time.
class ScrollRect : public Component {
public:
    enum class MovementType {
        Unrestricted,  // the content may stay anywhere
        Elastic,       // the content may leave its bounds while dragged and returns when let go
        Clamped,       // the content never leaves its bounds
    };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    bool inertia = true;
    float decelerationRate = 0.135f;  // the fraction of the velocity left after one second of coasting
    Vec2 velocity;                    // canvas units per second
    Event<Vec2> onValueChanged;       // the normalised position, when it moved
    Event<> onBeginDrag;              // a drag began
    Event<> onEndDrag;                // a drag that began ended

    RectTransform* viewRect() const;
    Vec2 normalizedPosition() const;
    // Moves the content; Clamped keeps each value within 0 .. 1. An axis whose content fits the
    // viewport does not move.
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float v);
    void setVerticalNormalizedPosition(float v);
    // Stops the coasting of the content.
    void stopMovement() { velocity = {}; }

    // The player's drag: begins (when the view is active and reached by pointer input; returns whether
    // it began), moves the content by delta canvas units on the enabled axes, and ends (the content
    // coasts on with inertia).
    virtual bool beginDrag();
    virtual void drag(Vec2 delta);
    virtual void endDrag();
    bool dragging() const { return dragging_; }

    // Each frame from the first: coasting, the return into bounds and onValueChanged for moves made
    // elsewhere.
    void start() override { update(0); }
    void update(double dt) override;

protected:
    // Tells onValueChanged when the normalised position changed since it last told (or since the first
    // change through this view, or its first frame).
    void notifyIfMoved();
    // Notes the position to compare with, once.
    void baseline();

private:
    struct Bounds {
        Vec2 contentMin, contentSize, viewMin, viewSize;
    };
    bool bounds(Bounds& b) const;
    float normalized(int axis) const;
    void setNormalized(int axis, float v);
    void keepInBounds();

    bool dragging_ = false;
    bool reported_ = false;
    Vec2 lastReported_;
};

}  // namespace platform::ui

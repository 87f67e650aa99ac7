// The layout rectangle of a UI node: anchors in the parent's rectangle, pivot, anchored position and size.
#pragma once

#include "platform/Engine.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

// Anchors and pivot are fractions of the parent's rectangle (0,0 lower left, 1,1 upper right). A node whose
// anchors meet has sizeDelta as its size; stretched anchors add sizeDelta to the parent's span. A root
// rectangle has sizeDelta as its size, except a canvas with a scaler, which has the scaled screen size.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;  // the pivot's offset from the anchors' reference point
    Vec2 sizeDelta{100, 100};
    float rotationZ = 0;  // degrees about the pivot, counter-clockwise

    // The rectangle of the nearest scene object above that has one; null for a root.
    RectTransform* parentRect() const;
    Vec2 size() const;
    // The rectangle in its own space: the pivot at the origin.
    Rect rect() const;
    // The pivot's position in the parent's own space.
    Vec2 localPosition() const;

    // Keeps the anchors and sets sizeDelta so that the size becomes s.
    void setSize(Vec2 s);
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
    // Stretches over the whole parent: anchors (0,0) to (1,1), zero offsets.
    void stretch();
};

// The rectangle of a scene object; null when it has none.
RectTransform* rectOf(const GameObject* go);

// The pivot of a UI node as a screen point: its position in the root rectangle, from that rectangle's
// lower-left corner, times the root's canvas scale (1 without a scaler). A node without a rectangle
// answers (0, 0).
ScreenPoint screenPointOf(const GameObject* go);

}  // namespace platform::ui

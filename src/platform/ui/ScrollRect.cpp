// Scroll view movement and normalised positions.
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/ui/Canvas.h"

namespace platform::ui {
namespace {

// Position of node's pivot in the own space of space, an ancestor rectangle; the position in the
// parent's space when space is not above node.
Vec2 positionIn(const RectTransform* node, const RectTransform* space) {
    Vec2 p;
    // Each step adds the node's pivot offset within its parent, so the sum is complete on reaching
    // space; a node equal to space gives zero.
    for (const RectTransform* r = node; r; r = r->parentRect()) {
        if (r == space) return p;
        p = p + r->localPosition();
    }
    return node->localPosition();
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (auto* v = viewport.get()) return v;
    return rectOf(gameObject());
}

// Puts both rectangles into the viewport's own space, so that their corners can be subtracted
// directly. When it returns false, b has not been filled.
bool ScrollRect::bounds(Bounds& b) const {
    auto* c = content.get();
    auto* v = viewRect();
    if (!c || !v) return false;
    Rect cr = c->rect(), vr = v->rect();
    b.contentMin = positionIn(c, v) + cr.min();
    b.contentSize = cr.size();
    b.viewMin = vr.min();
    b.viewSize = vr.size();
    return true;
}

float ScrollRect::normalized(int axis) const {
    Bounds b;
    if (!bounds(b)) return 0;
    float hidden = b.contentSize[axis] - b.viewSize[axis];
    // Content that fits has no range to divide by, so the answer is only 0 or 1: 1 when its lower
    // edge lies below the viewport's.
    if (hidden <= 0) return b.viewMin[axis] > b.contentMin[axis] ? 1.0f : 0.0f;
    // With content 300 and view 100, 200 is hidden; a content edge 50 below the view's edge gives
    // 0.25.
    return (b.viewMin[axis] - b.contentMin[axis]) / hidden;
}

void ScrollRect::setNormalized(int axis, float v) {
    Bounds b;
    if (std::isnan(v) || !bounds(b)) return;
    float hidden = b.contentSize[axis] - b.viewSize[axis];
    if (hidden <= 0) return;
    // Other movement types accept values outside 0 .. 1 here; for Elastic, the next update without
    // a drag brings the content back.
    if (movementType == MovementType::Clamped) v = std::clamp(v, 0.0f, 1.0f);
    // The inverse of normalized: v 0.25 with 200 hidden puts the content's edge 50 before the
    // view's. The content then shifts by the difference from where it is now.
    float targetMin = b.viewMin[axis] - v * hidden;
    content->anchoredPosition[axis] += targetMin - b.contentMin[axis];
}

Vec2 ScrollRect::normalizedPosition() const {
    return {normalized(0), normalized(1)};
}
float ScrollRect::horizontalNormalizedPosition() const {
    return normalized(0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return normalized(1);
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
    // The old position must be noted before the move; otherwise the first move would become its
    // own baseline and go unreported.
    baseline();
    setNormalized(0, p.x);
    setNormalized(1, p.y);
    notifyIfMoved();
}

void ScrollRect::setHorizontalNormalizedPosition(float v) {
    baseline();
    setNormalized(0, v);
    notifyIfMoved();
}

void ScrollRect::setVerticalNormalizedPosition(float v) {
    baseline();
    setNormalized(1, v);
    notifyIfMoved();
}

// Moves content that is out of range to the nearer end in one step and stops its coasting on that
// axis. Axes whose content fits are left as they are.
void ScrollRect::keepInBounds() {
    Bounds b;
    if (movementType == MovementType::Unrestricted || !bounds(b)) return;
    for (int a = 0; a < 2; ++a) {
        if (b.contentSize[a] - b.viewSize[a] <= 0) continue;
        float n = normalized(a);
        if (n >= 0 && n <= 1) continue;
        setNormalized(a, std::clamp(n, 0.0f, 1.0f));
        velocity[a] = 0;
    }
}

bool ScrollRect::beginDrag() {
    const GameObject* go = gameObject();
    if (!enabled || !go || !go->activeInHierarchy() || !CanvasGroup::receivesPointer(go)) return false;
    dragging_ = true;
    // Taking hold of the content cancels any coasting left from an earlier drag.
    velocity = {};
    onBeginDrag.invoke();
    return true;
}

void ScrollRect::drag(Vec2 delta) {
    auto* c = content.get();
    if (!dragging_ || !c) return;
    baseline();
    Vec2 before = c->anchoredPosition;
    if (horizontal) c->anchoredPosition.x += delta.x;
    if (vertical) c->anchoredPosition.y += delta.y;
    if (movementType == MovementType::Clamped) keepInBounds();
    // A frame time of zero would break the division below, so the fixed step stands in for it.
    double dt = FrameLoop::unscaledDeltaTime() > 0 ? FrameLoop::unscaledDeltaTime() : FrameLoop::fixedStep();
    // Measured after clamping, so the velocity reflects the distance really travelled and not the
    // requested delta; content held at its edge gets none.
    Vec2 moved = c->anchoredPosition - before;
    velocity = {static_cast<float>(moved.x / dt), static_cast<float>(moved.y / dt)};
    notifyIfMoved();
}

void ScrollRect::endDrag() {
    if (!dragging_) return;
    dragging_ = false;
    onEndDrag.invoke();
}

void ScrollRect::update(double) {
    baseline();
    auto* c = content.get();
    // The whole block is skipped during a drag, which lets Elastic content stay outside its bounds
    // until it is let go.
    if (c && !dragging_) {
        double dt = FrameLoop::unscaledDeltaTime();
        for (int a = 0; a < 2; ++a) {
            bool axisOn = a == 0 ? horizontal : vertical;
            if (!inertia || !axisOn) {
                velocity[a] = 0;
                continue;
            }
            if (velocity[a] == 0) continue;
            c->anchoredPosition[a] += static_cast<float>(velocity[a] * dt);
            // Raising the rate to dt makes the decay independent of the frame rate: at 0.135, a
            // velocity of 1000 is about 135 after one second, however many frames that took.
            velocity[a] *= static_cast<float>(std::pow(decelerationRate, dt));
            // The decay alone only creeps towards zero, so speeds under one unit per second count
            // as stopped.
            if (std::abs(velocity[a]) < 1) velocity[a] = 0;
        }
        keepInBounds();
    }
    notifyIfMoved();
}

void ScrollRect::baseline() {
    if (reported_) return;
    reported_ = true;
    lastReported_ = normalizedPosition();
}

void ScrollRect::notifyIfMoved() {
    baseline();
    Vec2 now = normalizedPosition();
    if (now == lastReported_) return;
    // Stored before the call, so a listener that moves the view again is compared with the
    // position it was just told.
    lastReported_ = now;
    onValueChanged.invoke(now);
}

}  // namespace platform::ui

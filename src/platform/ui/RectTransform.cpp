// Rectangle geometry of UI nodes.
#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"

namespace platform::ui {

// Works out where a UI rectangle lies from its anchors, pivot, anchored position and sizeDelta, on
// demand and without caching. Sizes recurse upwards through parentRect until a root or a canvas
// with a scaler gives a fixed size. Positions are measured between pivots, which screenPointOf
// adds up to the root and scales. The setters write only anchors, sizeDelta and anchoredPosition,
// so the geometry follows on the next query.
RectTransform* rectOf(const GameObject* go) {
    return go ? go->getComponent<RectTransform>() : nullptr;
}

ScreenPoint screenPointOf(const GameObject* go) {
    RectTransform* rect = rectOf(go);
    if (!rect) return {};
    Vec2 pos;
    RectTransform* root = rect;
    for (RectTransform* r = rect; r; r = r->parentRect()) {
        if (!r->parentRect()) {
            root = r;
            break;
        }
        pos = pos + r->localPosition();
    }
    // The sum so far counts from the root's pivot. For an 800 x 600 root with a central pivot, min
    // is (-400, -300), so a node at (0, 0) becomes (400, 300).
    pos = pos - root->rect().min();
    const auto* scaler = root->gameObject() ? root->gameObject()->getComponent<CanvasScaler>() : nullptr;
    const double scale = scaler ? scaler->scaleFactor() : 1.0;
    return {pos.x * scale, pos.y * scale};
}

RectTransform* RectTransform::parentRect() const {
    if (!gameObject()) return nullptr;
    // Objects without a rectangle are skipped, so their children are laid out against the next
    // rectangle above.
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (auto* r = rectOf(p)) return r;
    return nullptr;
}

Vec2 RectTransform::size() const {
    if (gameObject())
        if (auto* scaler = gameObject()->getComponent<CanvasScaler>()) return scaler->canvasSize();
    auto* parent = parentRect();
    if (!parent) return sizeDelta;
    Vec2 ps = parent->size();
    // In a parent 200 wide, anchors 0 and 1 with sizeDelta.x -20 give 180; anchors that meet leave
    // sizeDelta alone.
    return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::localPosition() const {
    auto* parent = parentRect();
    if (!parent) return anchoredPosition;
    Rect pr = parent->rect();
    Vec2 ref;
    for (int a = 0; a < 2; ++a)
        ref[a] = pr.min()[a] + pr.size()[a] * (anchorMin[a] + (anchorMax[a] - anchorMin[a]) * pivot[a]);
    return ref + anchoredPosition;
}

void RectTransform::setSize(Vec2 s) {
    // Without a parent the span counts as zero, so sizeDelta becomes s itself.
    Vec2 ps = parentRect() ? parentRect()->size() : Vec2{};
    sizeDelta = {s.x - ps.x * (anchorMax.x - anchorMin.x), s.y - ps.y * (anchorMax.y - anchorMin.y)};
}

Vec2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
            anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::setOffsetMin(Vec2 v) {
    // The opposite corner stays put: with pivot 0.5 and d 10, the size shrinks by 10 and the pivot
    // moves by 5, which leaves offsetMax unchanged.
    Vec2 d = v - offsetMin();
    sizeDelta = sizeDelta - d;
    anchoredPosition = {anchoredPosition.x + d.x * (1 - pivot.x), anchoredPosition.y + d.y * (1 - pivot.y)};
}

void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    sizeDelta = sizeDelta + d;
    anchoredPosition = {anchoredPosition.x + d.x * pivot.x, anchoredPosition.y + d.y * pivot.y};
}

void RectTransform::stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

}  // namespace platform::ui

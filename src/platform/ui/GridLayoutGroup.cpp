// Placement of grid cells.
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace platform::ui {

// Turns a child count into columns and rows, then places the children in those cells. setLayout
// and preferredSize both start from activeChildren and cellsFor, so the reported size matches the
// cells used; start and update run setLayout.
GridLayoutGroup::Cells GridLayoutGroup::cellsFor(int n) const {
    Cells c;
    if (n <= 0) return c;
    int count = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            c.columns = count;
            c.rows = (n + count - 1) / count;
            return c;
        case Constraint::FixedRowCount:
            c.rows = count;
            c.columns = (n + count - 1) / count;
            return c;
        case Constraint::Flexible: {
            auto* rt = rectOf(gameObject());
            float width = rt ? rt->size().x : 0;
            float step = cellSize.x + spacing.x;
            // The last column needs no spacing after it, so one spacing is added to the width: 320
            // wide with cells of 100 and spacing 10 gives 330.001 / 110, 3 columns. The 0.001
            // absorbs float rounding.
            int fit = step > 0 ? static_cast<int>(std::floor((width + spacing.x + 0.001f) / step)) : n;
            c.columns = std::clamp(fit, 1, n);
            break;
        }
    }
    c.rows = (n + c.columns - 1) / c.columns;
    return c;
}

int GridLayoutGroup::activeChildren() const {
    int n = 0;
    if (!gameObject()) return 0;
    for (auto& child : gameObject()->children())
        if (child->activeSelf() && rectOf(child.get())) ++n;
    return n;
}

void GridLayoutGroup::setLayout() {
    if (!gameObject()) return;
    Cells c = cellsFor(activeChildren());
    int i = 0;
    for (auto& child : gameObject()->children()) {
        auto* rt = rectOf(child.get());
        if (!child->activeSelf() || !rt) continue;
        // The skip above matches the filter in activeChildren, so a child that gets here means
        // columns is at least 1.
        int col = i % c.columns, row = i / c.columns;
        ++i;
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->sizeDelta = cellSize;
        rt->anchoredPosition = {col * (cellSize.x + spacing.x) + cellSize.x * rt->pivot.x,
                                -(row * (cellSize.y + spacing.y) + cellSize.y * (1 - rt->pivot.y))};
    }
}

Vec2 GridLayoutGroup::preferredSize() const {
    Cells c = cellsFor(activeChildren());
    if (c.columns == 0) return {};
    return {c.columns * cellSize.x + (c.columns - 1) * spacing.x,
            c.rows * cellSize.y + (c.rows - 1) * spacing.y};
}

void GridLayoutGroup::update(double) {
    setLayout();
}

}  // namespace platform::ui

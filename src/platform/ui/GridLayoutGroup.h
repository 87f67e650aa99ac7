// A grid that places the active children of its node in cells, row by row from the upper left.
#pragma once

#include "platform/Engine.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class GridLayoutGroup : public Component {
public:
    enum class Constraint {
        Flexible,          // as many columns as fit the node's width
        FixedColumnCount,  // constraintCount columns
        FixedRowCount,     // constraintCount rows
    };
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // at least 1 is used

    struct Cells {
        int columns = 0, rows = 0;
    };
    // Columns and rows for n cells (a fixed count holds also when fewer cells would do).
    Cells cellsFor(int n) const;
    // Places the active children with a rectangle: each is anchored at the upper left, cellSize big.
    // Runs every frame; call it to place children added since.
    void setLayout();
    // The size the placed children cover.
    Vec2 preferredSize() const;

    void start() override { setLayout(); }
    void update(double dt) override;

private:
    int activeChildren() const;
};

}  // namespace platform::ui

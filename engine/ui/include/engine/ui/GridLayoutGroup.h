#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {

/// Empty space inside a layout container, in local units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;

    static void Describe(FieldList<Padding>& fields);
};

/// A container that places its active children in a grid of equal cells, in child order.
/// Each child's anchors are moved to the container's upper-left corner and its size becomes
/// the cell size; its pivot is kept.
class GridLayoutGroup : public Component {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    /// Size of every cell.
    Vec2 cellSize{100, 100};
    /// Gap between cells.
    Vec2 spacing{0, 0};
    Padding padding;
    /// The corner of the first cell.
    Corner startCorner = Corner::UpperLeft;
    /// Fill along rows (horizontal) or columns (vertical) first.
    Axis startAxis = Axis::Horizontal;
    /// Where the grid sits in the container when it does not fill it.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    /// Columns or rows for the fixed constraints (at least 1).
    int constraintCount = 2;

    /// Places the children now (the canvas also does it before hit-testing and drawing).
    void SetLayout();
    /// Columns and rows of the last layout.
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }

    /// The designer fields content files set.
    static void Describe(FieldList<GridLayoutGroup>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { SetLayout(); }

private:
    int columns_ = 0;
    int rows_ = 0;
};

}  // namespace engine::ui

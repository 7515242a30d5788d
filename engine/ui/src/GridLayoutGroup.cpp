/*
 * Arranges the active children of a container in a grid of equal cells. SetLayout settles how many
 * cells lie along each axis, trims those counts to what the children fill, aligns the used block
 * inside the padding and places the children in order. It runs at once on enabling, and the
 * component stays listed in the world's UI registry until it is disabled.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "UiRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : a;
}

/// Cells that fit along one axis of `available` (at least 1).
int FittingCells(float available, float cell, float gap) {
    if (cell + gap <= 0) {
        return INT_MAX;
    }
    // The last cell needs no gap after it, so one gap is added to the space: 320 wide with cells
    // of 100 and gaps of 10 gives 330 / 110 = 3. The small addend keeps rounding from losing a
    // cell that fits exactly.
    return std::max(1, static_cast<int>(std::floor((available + gap + 0.001f) / (cell + gap))));
}

/// Places a child along one axis, from the container's upper-left corner.
void Place(RectTransform& child, Vec2 offset, Vec2 size) {
    // Both anchors sit at the parent's upper-left corner, so the size delta is the full size. The
    // position refers to the pivot and y points up: offset 10, height 40 and pivot 0.5 give y =
    // -10 - 20 = -30.
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    Vec2 pivot = child.Pivot();
    child.SetAnchoredPosition({offset.x + size.x * pivot.x, -offset.y - size.y * (1 - pivot.y)});
}

}  // namespace

void GridLayoutGroup::SetLayout() {
    RectTransform* container = Owner().GetTransformAs<RectTransform>();
    if (!container) {
        return;
    }
    std::vector<RectTransform*> children;
    for (Transform* t : container->Children()) {
        RectTransform* rt = RectTransform::Of(t);
        if (rt && rt->Owner().ActiveSelf() && !rt->Owner().IsBeingDestroyed()) {
            children.push_back(rt);
        }
    }
    const int n = static_cast<int>(children.size());
    const Vec2 size = container->Size();
    const int count = std::max(1, constraintCount);

    int cellsX = 0;
    int cellsY = 0;
    switch (constraint) {
        case Constraint::FixedColumnCount:
            cellsX = count;
            cellsY = std::max(1, CeilDiv(n, cellsX));
            break;
        case Constraint::FixedRowCount:
            cellsY = count;
            cellsX = std::max(1, CeilDiv(n, cellsY));
            break;
        case Constraint::Flexible:
            cellsX = FittingCells(size.x - padding.left - padding.right, cellSize.x, spacing.x);
            cellsY = FittingCells(size.y - padding.top - padding.bottom, cellSize.y, spacing.y);
            break;
    }

    const bool horizontal = startAxis == Axis::Horizontal;
    const int perMainAxis = horizontal ? cellsX : cellsY;
    // Lines needed when each is filled before the next: 7 children at 3 per line need 3.
    const int lines = std::max(1, CeilDiv(n, perMainAxis));
    // Alignment and mirroring work on the occupied block, not on the capacity: room for 5 columns
    // with 3 children in a row counts as 3.
    const int usedX =
        horizontal ? std::clamp(cellsX, 1, std::max(1, n)) : std::clamp(cellsX, 1, lines);
    const int usedY =
        horizontal ? std::clamp(cellsY, 1, lines) : std::clamp(cellsY, 1, std::max(1, n));
    columns_ = n > 0 ? usedX : 0;
    rows_ = n > 0 ? usedY : 0;

    Vec2 required{
        static_cast<float>(usedX) * cellSize.x + static_cast<float>(usedX - 1) * spacing.x,
        static_cast<float>(usedY) * cellSize.y + static_cast<float>(usedY - 1) * spacing.y};
    // Relies on the alignment values running row by row, three to a row: 5 gives column 2 and row
    // 1, so all the free width and half the free height go before the block.
    const int column = static_cast<int>(childAlignment) % 3;
    const int row = static_cast<int>(childAlignment) / 3;
    Vec2 start{padding.left + (size.x - required.x - padding.left - padding.right) *
                                  (static_cast<float>(column) / 2),
               padding.top + (size.y - required.y - padding.top - padding.bottom) *
                                 (static_cast<float>(row) / 2)};

    const int corner = static_cast<int>(startCorner);
    for (int i = 0; i < n; ++i) {
        int x = horizontal ? i % perMainAxis : i / perMainAxis;
        int y = horizontal ? i / perMainAxis : i % perMainAxis;
        // Odd corner values mirror the columns, and 2 and 3 mirror the rows: with 3 columns used,
        // column 0 becomes 2.
        if (corner % 2 == 1) {
            x = usedX - 1 - x;
        }
        if (corner / 2 == 1) {
            y = usedY - 1 - y;
        }
        Place(*children[static_cast<std::size_t>(i)],
              {start.x + (cellSize.x + spacing.x) * static_cast<float>(x),
               start.y + (cellSize.y + spacing.y) * static_cast<float>(y)},
              cellSize);
    }
}

void GridLayoutGroup::OnEnable() {
    RegisterIn(UiRegistry::Of(Owner().GetWorld()).layouts, this);
    SetLayout();
}

void GridLayoutGroup::OnDisable() {
    UnregisterFrom(UiRegistry::Of(Owner().GetWorld()).layouts, this);
}

}  // namespace engine::ui

/*
 * Checks where a grid layout puts its children and what size it gives them. The fixture makes a
 * 400 x 300 container with five cells, and positions are read relative to its upper-left corner
 * with y pointing down. Settings are plain fields, so they take effect at the next layout pass;
 * Corner runs one before it measures, and the last test relies on the pass made for a tap.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/GridLayoutGroup.h"

namespace engine::ui {
namespace {

class GridTest : public testing::UiTest {
protected:
    GridTest() {
        container = &MakeRect("Grid", {0, 0}, {400, 300});
        container->SetPivot({0, 1});  // upper-left corner at (960, 540)
        container->SetAnchoredPosition({0, 0});
        grid = &container->Owner().AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 5};
        for (int i = 0; i < 5; ++i) {
            // The cells start at 1 x 1, so a size of 100 x 50 later can only come from the layout.
            cells.push_back(&MakeRect("Cell" + std::to_string(i), {0, 0}, {1, 1}, container));
        }
    }
    /// The upper-left corner of a cell, from the container's upper-left corner (y down).
    Vec2 Corner(int i) {
        // Lays out on each call, so Columns, Rows and the cell sizes are up to date only after a
        // Corner call that follows a change of settings.
        grid->SetLayout();
        Rect r = cells[static_cast<std::size_t>(i)]->WorldRect();
        return {r.x - 960, 540 - r.YMax()};
    }

    RectTransform* container = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<RectTransform*> cells;
};

TEST_F(GridTest, FixedColumnsFillRowsInChildOrder) {
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    EXPECT_EQ(Corner(0), (Vec2{0, 0}));
    // Neighbouring columns are 100 + 10 = 110 apart and rows 50 + 5 = 55 apart. Cell 3 therefore
    // opens the second row at (0, 55).
    EXPECT_EQ(Corner(2), (Vec2{220, 0}));
    EXPECT_EQ(Corner(3), (Vec2{0, 55}));
    EXPECT_EQ(grid->Columns(), 3);
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(cells[4]->Size(), (Vec2{100, 50}));
}

TEST_F(GridTest, FlexibleFitsAsManyColumnsAsTheWidthAllows) {
    // 400 wide: 3 cells of 100 with gaps of 10 take 320; a fourth needs 430.
    EXPECT_EQ(Corner(3), (Vec2{0, 55}));
    EXPECT_EQ(grid->Columns(), 3);
    // The first value insets from the left and the third from the top.
    grid->padding = {20, 0, 10, 0};
    EXPECT_EQ(Corner(0), (Vec2{20, 10}));
}

TEST_F(GridTest, StartCornerAxisAndAlignmentChangeThePlaces) {
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->startCorner = GridLayoutGroup::Corner::UpperRight;
    // The start corner reverses the filling order inside the 320-wide block, which itself stays at
    // the left: 320 - 100 = 220, not 400 - 100 = 300.
    EXPECT_EQ(Corner(0), (Vec2{220, 0}));
    grid->startCorner = GridLayoutGroup::Corner::UpperLeft;
    grid->startAxis = GridLayoutGroup::Axis::Vertical;
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 2;
    // Filling now runs down each column of two, so cell 1 lies below cell 0 and cell 2 starts the
    // next column.
    EXPECT_EQ(Corner(1), (Vec2{0, 55}));
    EXPECT_EQ(Corner(2), (Vec2{110, 0}));
    grid->childAlignment = TextAnchor::MiddleCenter;  // grid 320 x 105 in 400 x 300
    // The leftover space is halved on both axes: (400 - 320) / 2 = 40 and (300 - 105) / 2 = 97.5.
    EXPECT_EQ(Corner(0), (Vec2{40, 97.5f}));
}

TEST_F(GridTest, InactiveChildrenTakeNoCell) {
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    cells[0]->Owner().SetActive(false);
    EXPECT_EQ(Corner(1), (Vec2{0, 0}));
    // With cell 0 left out, cell 4 is the fourth one placed and opens the second row.
    EXPECT_EQ(Corner(4), (Vec2{0, 55}));
}

TEST_F(GridTest, CanvasLaysContainersOutBeforeHitTesting) {
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    int clicks = 0;
    Button& late = MakeButton("Late", {0, 0}, {1, 1}, clicks, container);
    // No explicit layout call comes first. The button is still 1 x 1 here, so the tap can hit only
    // if the canvas lays out the grid before testing.
    Tap({960 + 220 + 10, 540 - 55 - 10});  // where the sixth cell goes
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(late.Owner().GetTransformAs<RectTransform>()->Size(), (Vec2{100, 50}));
}

}  // namespace
}  // namespace engine::ui

/*
 * Checks how anchors, pivot, size and anchored position combine into a rectangle on the screen,
 * and which of these values survive later changes. A rectangle's size is its size delta plus the
 * part of the parent that the anchors span, and its pivot lies at the anchored position measured
 * from the anchors. The anchored position is the value kept when the parent or the pivot changes,
 * while the local position is recomputed from it. The canvas tests set the screen size first and
 * then update the layout, because the scale factor is derived there.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
namespace {

using testing::UiTest;

// Allows a small error, since positions pass through several float transforms on the way to the
// screen. Where a test uses EXPECT_EQ instead, it compares a value stored or derived with less
// arithmetic.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// One row of the placement table. In the "stretched" row the anchors span the whole parent, so a
// size delta of -40 gives 400 - 40 = 360 by 300 - 40 = 260. In "upper_right" the pivot lies at
// (700 - 10, 550 - 10) = (690, 540), and taking off the full size of 80 x 60 gives the corner
// (610, 480).
struct PlacementCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Rect expectedScreen;  // worked out by hand in a 400 x 300 parent centred at (500, 400)
};

// Joins the fixture with the table, so each row runs as its own test in a fresh world, named after
// the row.
class Placement : public UiTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, WorldRectFollowsAnchorsPivotAndAnchoredPosition) {
    const PlacementCase& c = GetParam();
    // MakeRect places objects relative to the canvas centre, so the centre is subtracted to put
    // the parent at (500, 400).
    RectTransform& parent = MakeRect("Parent", {500 - 960, 400 - 540}, {400, 300});
    RectTransform& rt = MakeRect("Child", {}, {}, &parent);
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.anchored);
    ExpectRect(rt.WorldRect(), c.expectedScreen);
    EXPECT_EQ(rt.AnchoredPosition(), c.anchored);
}

// Parent spans x 300..700, y 250..550.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        // Centre anchors, centre pivot: pivot at 500 + 10, 400 + 20.
        PlacementCase{"centred",
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {100, 50},
                      {10, 20},
                      {460, 395, 100, 50}},
        // Lower-left anchor and pivot: corner 5 units in from the parent's corner.
        PlacementCase{"lower_left", {0, 0}, {0, 0}, {0, 0}, {50, 40}, {5, 5}, {305, 255, 50, 40}},
        // Upper-right anchor, pivot (1, 1), pulled in by (-10, -10).
        PlacementCase{
            "upper_right", {1, 1}, {1, 1}, {1, 1}, {80, 60}, {-10, -10}, {610, 480, 80, 60}},
        // Stretched both ways with a 20-unit inset on each side.
        PlacementCase{
            "stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {320, 270, 360, 260}},
        // Stretched horizontally across the top, 50 high, pivot on the top edge.
        PlacementCase{"top_bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 50}, {0, 0}, {300, 500, 400, 50}},
        // Stretched vertically with pivot at the left: x from the anchored position.
        PlacementCase{
            "left_column", {0, 0}, {0, 1}, {0, 0.5f}, {30, 0}, {12, 0}, {312, 250, 30, 300}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, ScaledParentScalesTheChildAroundTheParentPivot) {
    RectTransform& parent = MakeRect("Parent", {0, 0}, {400, 300});
    // The parent's scale applies to the child's offset as well as its size, each axis on its own.
    parent.SetLocalScale({2, 0.5f, 1});
    RectTransform& child = MakeRect("Child", {50, 100}, {100, 40}, &parent);
    // Pivot at 960 + 2 * 50, 540 + 0.5 * 100; size 200 x 20.
    ExpectRect(child.WorldRect(), {960, 580, 200, 20});
}

TEST_F(UiTest, VerticalScaleZeroCollapsesTheRectangle) {
    RectTransform& panel = MakeRect("Panel", {0, 0}, {400, 300});
    // A zero scale must give a flat rectangle and leave the other axis untouched.
    panel.SetLocalScale({1, 0, 1});
    Rect r = panel.WorldRect();
    EXPECT_FLOAT_EQ(r.height, 0);
    EXPECT_FLOAT_EQ(r.width, 400);
}

TEST_F(UiTest, ResizingTheParentKeepsAnchoredPositionsAndStretchesChildren) {
    RectTransform& parent = MakeRect("Parent", {0, 0}, {400, 300});
    RectTransform& corner = MakeRect("Corner", {}, {20, 20}, &parent);
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetAnchoredPosition({-5, -5});
    RectTransform& fill = MakeRect("Fill", {}, {}, &parent);
    fill.SetAnchors({0, 0}, {1, 1});
    fill.SetSizeDelta({-10, -10});
    // Hangs below a child that is itself stretched, so the parent's resize has to pass through two
    // levels to reach it.
    RectTransform& grandchild = MakeRect("Grand", {}, {10, 10}, &fill);
    grandchild.SetAnchors({0, 0}, {0, 0});
    grandchild.SetAnchoredPosition({3, 4});

    parent.SetSizeDelta({600, 500});

    EXPECT_EQ(corner.AnchoredPosition(), (Vec2{-5, -5}));
    ExpectRect(corner.WorldRect(), {960 + 300 - 5 - 20, 540 + 250 - 5 - 20, 20, 20});
    // The fill follows the parent's new size with its inset of 10 in total: 600 - 10 by 500 - 10.
    EXPECT_EQ(fill.Size(), (Vec2{590, 490}));
    // The grandchild follows its stretched parent's lower-left corner.
    ExpectRect(grandchild.WorldRect(), {960 - 295 + 3 - 5, 540 - 245 + 4 - 5, 10, 10});
}

TEST_F(UiTest, ChangingThePivotKeepsTheAnchoredPositionAndMovesTheRectangle) {
    RectTransform& rt = MakeRect("R", {100, 0}, {200, 100});
    // The pivot point stays at (1060, 540) and the rectangle shifts around it. Its lower-left
    // corner moves there from (960, 490).
    rt.SetPivot({0, 0});
    EXPECT_EQ(rt.AnchoredPosition(), (Vec2{100, 0}));
    ExpectRect(rt.WorldRect(), {1060, 540, 200, 100});
}

TEST_F(UiTest, LocalPositionWrittenDirectlyIsSeenAsTheAnchoredPosition) {
    RectTransform& parent = MakeRect("Parent", {0, 0}, {400, 300});
    RectTransform& rt = MakeRect("R", {}, {10, 10}, &parent);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetLocalPosition({-150, -100, 0});  // what a position tween writes
    // The anchor is the parent's lower-left corner, at (-200, -150) from its centre, so a local
    // (-150, -100) reads as (50, 50).
    EXPECT_EQ(rt.AnchoredPosition(), (Vec2{50, 50}));
    parent.SetSizeDelta({800, 300});
    EXPECT_EQ(rt.AnchoredPosition(), (Vec2{50, 50})) << "kept through the parent's resize";
    // Widening the parent to 800 moves its left edge to -400, and -400 + 50 = -350.
    EXPECT_EQ(rt.LocalPosition().x, -350);
}

TEST_F(UiTest, TweenedLocalPositionMovesTheWorldRect) {
    RectTransform& rt = MakeRect("R", {0, 0}, {10, 10});
    Tween::LocalPosition(rt, {100, 0, 0}, 0.5f);
    world.Step(0.5f);
    // A second step leaves time to spare beyond the 0.5 s duration, so the end value is certain to
    // be written.
    world.Step(0.5f);
    ExpectRect(rt.WorldRect(), {1055, 535, 10, 10});
    // The tween writes only the local position; the anchored position is worked out from it, and
    // both agree because the anchors are centred.
    EXPECT_EQ(rt.AnchoredPosition(), (Vec2{100, 0}));
}

TEST_F(UiTest, ReparentingKeepsWorldPlaceOrAnchoredPositionAsAsked) {
    RectTransform& a = MakeRect("A", {-300, 0}, {200, 200});
    RectTransform& b = MakeRect("B", {300, 0}, {200, 200});
    RectTransform& moved = MakeRect("Moved", {10, 10}, {20, 20}, &a);
    Rect before = moved.WorldRect();
    moved.SetParent(&b, true);
    ExpectRect(moved.WorldRect(), before);
    // Keeping the world place changes the anchored position: the centre stays at x 670, and the
    // new parent's centre is at 1260, so 670 - 1260 = -590.
    EXPECT_EQ(moved.AnchoredPosition(), (Vec2{-590, 10}));

    RectTransform& kept = MakeRect("Kept", {10, 10}, {20, 20}, &a);
    // The opposite choice: the anchored position stays as it was and the rectangle jumps to the
    // new parent.
    kept.SetParent(&b, false);
    EXPECT_EQ(kept.AnchoredPosition(), (Vec2{10, 10}));
    ExpectRect(kept.WorldRect(), {960 + 300 + 10 - 10, 540 + 10 - 10, 20, 20});
}

TEST_F(UiTest, CanvasScalesTheReferenceResolutionToTheScreen) {
    world.screenWidth = 1280;
    world.screenHeight = 720;
    RectTransform& badge = MakeRect("Badge", {}, {120, 60});
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetPivot({1, 1});
    canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f / 3.0f);
    // The canvas keeps its size in reference units while world rectangles are in screen pixels, so
    // the 120 x 60 badge covers 80 x 40.
    EXPECT_EQ(CanvasRect().Size(), (Vec2{1920, 1080}));
    ExpectRect(badge.WorldRect(), {1280 - 80, 720 - 40, 80, 40});
}

TEST_F(UiTest, CanvasMatchingHeightOnAWideScreenKeepsTheHeight) {
    world.screenWidth = 2400;
    world.screenHeight = 1080;
    // At 1 only the height ratio counts: 1080 / 1080 = 1, whereas the width ratio would be 2400 /
    // 1920 = 1.25. The extra screen width goes into a wider canvas, not into larger content.
    canvas->matchWidthOrHeight = 1;
    canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);
    EXPECT_EQ(CanvasRect().Size(), (Vec2{2400, 1080}));
}

TEST_F(UiTest, RotatedRectangleReportsItsBounds) {
    RectTransform& rt = MakeRect("R", {0, 0}, {100, 20});
    rt.SetLocalEulerAngles({0, 0, 90});
    // The result is the upright box around the turned rectangle, so a quarter turn swaps the width
    // and height about the centre (960, 540).
    ExpectRect(rt.WorldRect(), {950, 490, 20, 100});
}

}  // namespace
}  // namespace engine::ui

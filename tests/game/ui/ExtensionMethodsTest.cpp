/*
 * Checks the small interface helpers for range tests, weekday bits and rectangles measured in
 * world space. The first two tests are pure arithmetic, while the others place rectangles on the
 * fixture's canvas and compare the results with coordinates worked out by hand.
 */
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "game/ui/ExtensionMethods.h"

namespace game {
namespace {

using namespace ExtensionMethods;
using testing::RectTransform;

TEST(ExtensionMethods, IsBetweenHonoursExcludeLast) {
    struct Case {
        int a, b, c;
        bool excludeLast, expected;
    };
    for (const Case& t :
         {Case{5, 0, 5, true, false}, Case{5, 0, 5, false, true}, Case{-1, 0, 5, false, false},
          Case{0, 0, 5, true, true}, Case{3, 0, 5, true, true}}) {
        // The last flag decides whether the upper bound counts: 5 in 0..5 fails with it set and
        // passes without it, while the lower bound 0 counts even when it is set. The float
        // overload has to give the same answers.
        EXPECT_EQ(isBetween(t.a, t.b, t.c, t.excludeLast), t.expected)
            << t.a << " in " << t.b << ".." << t.c << (t.excludeLast ? " excl" : " incl");
        EXPECT_EQ(isBetween(static_cast<float>(t.a), static_cast<float>(t.b),
                            static_cast<float>(t.c), t.excludeLast),
                  t.expected);
    }
    EXPECT_TRUE(isBetween(4.99f, 0.0f, 5.0f, true));
}

TEST(ExtensionMethods, ToDaysBinaryGivesTheSevenLowestBits) {
    using Days = std::array<int, 7>;
    EXPECT_EQ(toDaysBinary(5), (Days{1, 0, 1, 0, 0, 0, 0}));
    // 200 is 128 + 64 + 8, so bits 3 and 6 appear at those indexes, lowest bit first.
    EXPECT_EQ(toDaysBinary(200), (Days{0, 0, 0, 1, 0, 0, 1})) << "bit 7 is dropped";
    EXPECT_EQ(toDaysBinary(127), (Days{1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(toDaysBinary(0), (Days{}));
    // The sign survives because remainders truncate towards zero: -5 % 2 is -1, then -2 % 2 is 0,
    // then -1 % 2 is -1.
    EXPECT_EQ(toDaysBinary(-5), (Days{-1, 0, -1, 0, 0, 0, 0}));
}

class WorldRects : public testing::UiWorld {};

TEST_F(WorldRects, CentredOnTheWorldPositionAndScaled) {
    RectTransform& parent = MakeRect("Field", canvas, {0, 0}, {700, 700});
    parent.SetLocalScale({0.5f, 0.5f, 1});
    RectTransform& tile = MakeRect("Tile", &parent, {140, -70}, {70, 70});
    tile.SetPivot({0, 1});  // ignored: the rectangle is centred on the position
    engine::Rect r = WorldRect(tile);
    // The parent's scale halves both offset and size: (140, -70) becomes (70, -35) and 70 becomes
    // 35. Subtracting half of 35 from the centre gives the corner (1012.5, 487.5).
    EXPECT_EQ(r, (engine::Rect{960 + 70 - 17.5f, 540 - 35 - 17.5f, 35, 35}));
    engine::Rect reduced = WorldRectReduced(tile, 10);
    // The reduction is taken from each side, so the size falls by twice its value: 35 - 2 * 10 =
    // 15.
    EXPECT_EQ(reduced, (engine::Rect{r.x + 10, r.y + 10, 15, 15}));
}

TEST_F(WorldRects, OverlapIsStrictAndReductionShrinksTheFirstRectangle) {
    RectTransform& a = MakeRect("A", canvas, {0, 0}, {100, 100});
    RectTransform& touching = MakeRect("B", canvas, {100, 0}, {100, 100});
    RectTransform& near = MakeRect("C", canvas, {90, 0}, {100, 100});
    EXPECT_FALSE(rectOverlaps(a, touching));
    EXPECT_TRUE(rectOverlaps(a, near));
    // Relative to the canvas centre, A ends at 50 and C starts at 40. A reduction of 9 moves A's
    // edge to 41, still inside C; 10 moves it to 40, where they merely touch.
    EXPECT_TRUE(rectOverlapsWithReduction(a, near, 9));
    EXPECT_FALSE(rectOverlapsWithReduction(a, near, 10)) << "the reduced edge only touches";
}

TEST_F(WorldRects, AllowInverseNormalisesMirroredRectangles) {
    RectTransform& a = MakeRect("A", canvas, {0, 0}, {100, 100});
    RectTransform& mirrored = MakeRect("M", canvas, {50, 0}, {100, 100});
    // A scale of -1 makes the width -100, so the rectangle runs backwards from 100 to 0.
    // Normalised it covers 0 to 100, which meets A's -50 to 50.
    mirrored.SetLocalScale({-1, 1, 1});
    EXPECT_FALSE(rectOverlaps(a, mirrored)) << "negative width never overlaps";
    EXPECT_TRUE(rectOverlaps(a, mirrored, true));
}

}  // namespace
}  // namespace game

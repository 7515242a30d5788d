/*
 * Checks the easing curves against a table of reference values. The parameterised tests run once
 * per table row, comparing three inner points, the two ends and progress outside 0 to 1. A
 * separate test covers the points where the bounce curve touches its end value.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

// One row of the table; the name also becomes part of the test's name, so it must be unique and
// alphanumeric.
struct CurveCase {
    const char* name;
    Ease ease;
    std::array<float, 3> atQuarters;  // values at 0.25, 0.5 and 0.75
};

// Reference values of the standard formulas (back overshoot 1.70158, in-out back 1.70158 x
// 1.525, bounce 7.5625 / 2.75).
const CurveCase kCurves[] = {
    {"Linear", Ease::Linear, {0.25f, 0.5f, 0.75f}},
    {"InQuad", Ease::InQuad, {0.0625f, 0.25f, 0.5625f}},
    {"OutQuad", Ease::OutQuad, {0.4375f, 0.75f, 0.9375f}},
    {"InOutQuad", Ease::InOutQuad, {0.125f, 0.5f, 0.875f}},
    {"InCubic", Ease::InCubic, {0.015625f, 0.125f, 0.421875f}},
    {"OutCubic", Ease::OutCubic, {0.578125f, 0.875f, 0.984375f}},
    {"InOutCubic", Ease::InOutCubic, {0.0625f, 0.5f, 0.9375f}},
    {"InBack", Ease::InBack, {-0.0641366f, -0.0876975f, 0.1825903f}},
    {"OutBack", Ease::OutBack, {0.8174097f, 1.0876975f, 1.0641366f}},
    {"InOutBack", Ease::InOutBack, {-0.0996818f, 0.5f, 1.0996818f}},
    {"InBounce", Ease::InBounce, {0.0273438f, 0.234375f, 0.5273438f}},
    {"OutBounce", Ease::OutBounce, {0.4726562f, 0.765625f, 0.9726562f}},
    {"InOutBounce", Ease::InOutBounce, {0.1171875f, 0.5f, 0.8828125f}},
};

class Curves : public ::testing::TestWithParam<CurveCase> {};

TEST_P(Curves, MatchTheStandardFormulasAtKnownPoints) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0.25f), c.atQuarters[0], 1e-5f);
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.atQuarters[1], 1e-5f);
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0.75f), c.atQuarters[2], 1e-5f);
}

TEST_P(Curves, StartAtZeroEndAtOneAndClampProgressOutsideTheRange) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0), 0, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(c.ease, 1), 1, 1e-6f);
    // Compared exactly, since clamped progress is the same input as the end itself.
    EXPECT_EQ(Easing::Evaluate(c.ease, -0.5f), Easing::Evaluate(c.ease, 0));
    EXPECT_EQ(Easing::Evaluate(c.ease, 1.5f), Easing::Evaluate(c.ease, 1));
}

INSTANTIATE_TEST_SUITE_P(AllEases, Curves, ::testing::ValuesIn(kCurves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Curves, OutBounceTouchesTheEndAtEachBounce) {
    // The bounces land at 1/2.75, 2/2.75 and 2.5/2.75 of the way.
    for (float landing : {1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f}) {
        // For the first landing, 7.5625 x (1 / 2.75)^2 is 1. Rounding may put a landing on either
        // side of a bounce's edge, but the curve is continuous there, so both sides give nearly 1.
        EXPECT_NEAR(Easing::Evaluate(Ease::OutBounce, landing), 1, 1e-5f) << landing;
    }
}

}  // namespace
}  // namespace engine

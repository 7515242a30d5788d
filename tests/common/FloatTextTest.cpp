/*
 * Checks that a float's shortest text is the expected one and that the matching double narrows
 * back to the same float.
 */
#include "common/FloatText.h"

#include <gtest/gtest.h>

#include <limits>

namespace dermaga {
namespace {

TEST(FloatText, TheShortestTextReadsBackAsTheSameFloat) {
    struct Case {
        float value;
        const char* text;
        double number;
    };
    const Case cases[] = {
        {0.01f, "0.01", 0.01},
        {0.1f, "0.1", 0.1},
        {-2.5f, "-2.5", -2.5},
        {100.0f, "100", 100.0},
        {1e-7f, "1e-07", 1e-7},
        {std::numeric_limits<float>::max(), "3.4028235e+38", 3.4028235e+38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShortestFloatText(c.value), c.text);
        // Compared with the double literal, not with c.value: 0.01f widened directly is about
        // 0.00999999978, not 0.01.
        EXPECT_EQ(ShortestFloatDouble(c.value), c.number);
        EXPECT_EQ(static_cast<float>(ShortestFloatDouble(c.value)), c.value);
    }
}

}  // namespace
}  // namespace dermaga

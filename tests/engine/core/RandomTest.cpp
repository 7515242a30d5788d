/*
 * Checks that reseeding the generator with one value replays the same run of integer and float
 * draws, and that the draws keep to their ranges.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace engine {
namespace {

TEST(Random, SameSeedGivesTheSameSequenceWithinTheBounds) {
    World world;
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 200; ++i) {
            int n = Random::Range(3, 7);
            EXPECT_GE(n, 3);
            EXPECT_LT(n, 7) << "the upper bound of an integer range is excluded";
            float f = Random::Range(-1.0f, 2.0f);
            EXPECT_GE(f, -1.0f);
            EXPECT_LE(f, 2.0f);
            // Folds both draws into one number, so one comparison covers them: n = 4 with f = 0.5
            // gives 9.
            values.push_back(static_cast<float>(n) + f * 10);
        }
        return values;
    };
    Random::InitState(42);
    auto first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its lower end";
}

}  // namespace
}  // namespace engine

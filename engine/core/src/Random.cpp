/*
 * Draws every number from the current world's single generator, so each call shifts the results of
 * later ones.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace engine::Random {

int Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // The distribution includes both its ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(World::Current().Rng());
}

float Range(float min, float max) {
    if (max <= min) {
        return min;
    }
    // Closed interval: scale a [0, 1] draw rather than use the half-open distribution.
    std::uint32_t bits = World::Current().Rng()();
    float t = static_cast<float>(bits) / 4294967295.0f;
    return min + (max - min) * t;
}

float Value() {
    return Range(0.0f, 1.0f);
}

void InitState(std::uint32_t seed) {
    World::Current().Rng().seed(seed);
}

}  // namespace engine::Random

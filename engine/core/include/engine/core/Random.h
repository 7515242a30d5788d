#pragma once

#include <cstdint>

namespace engine {

/// Uniform random numbers for game logic, one generator per process, seedable for tests.
namespace Random {
/// An integer in [min, max); returns min when max <= min.
int Range(int min, int max);
/// A float in [min, max].
float Range(float min, float max);
/// A float in [0, 1].
float Value();
/// Restarts the sequence: the same seed gives the same numbers.
void InitState(std::uint32_t seed);
}  // namespace Random

}  // namespace engine

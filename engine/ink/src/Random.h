#pragma once

#include <cstdint>

#include "engine/ink/Story.h"

namespace engine::ink::detail {

/// The first number a freshly seeded generator yields, as RANDOM, shuffles and
/// LIST_RANDOM use it (each draw seeds a new generator).
int32_t FirstRandom(RandomAlgorithm algorithm, int64_t seed);

/// A seeded sequence of non-negative 31-bit numbers (for shuffles, which draw several).
class RandomSequence {
public:
    /// The seed is taken as the runtime of `algorithm` would: wrapped to 32 bits by the
    /// reference, unwrapped by the JavaScript runtime.
    RandomSequence(RandomAlgorithm algorithm, int64_t seed);
    int32_t Next();

private:
    RandomAlgorithm algorithm_;
    // System.Random's subtractive generator state.
    int32_t seedArray_[56] = {};
    int32_t inext_ = 0;
    int32_t inextp_ = 21;
    // Park-Miller state of the JavaScript runtime.
    int64_t parkMiller_ = 1;
};

}  // namespace engine::ink::detail

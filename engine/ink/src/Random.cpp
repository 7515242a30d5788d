/*
 * Produces repeatable pseudo-random integers with one of two generators. The constructor fills the
 * state for the chosen algorithm, and each Next steps it: one multiplied number for InkJs,
 * otherwise a table of 55 numbers walked by two indexes. FirstRandom seeds a throwaway sequence
 * for a single draw, so equal arguments give equal results.
 */
#include "Random.h"

#include <climits>

namespace engine::ink::detail {

namespace {
constexpr int32_t kBig = INT32_MAX;
constexpr int32_t kSeed = 161803398;

// Wrapping int32 arithmetic, as the reference generator's C# code has it.
int32_t Sub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
}  // namespace

RandomSequence::RandomSequence(RandomAlgorithm algorithm, int64_t seed64) : algorithm_(algorithm) {
    if (algorithm_ == RandomAlgorithm::InkJs) {
        int64_t s = seed64 % 2147483647;
        if (s <= 0) {
            s += 2147483646;
        }
        parkMiller_ = s;
        return;
    }
    auto seed = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(seed64)));
    // INT32_MIN has no positive counterpart in 32 bits, so INT32_MAX is used. Seeds 5 and -5 give
    // the same sequence.
    int32_t subtraction = seed == INT32_MIN ? INT32_MAX : (seed < 0 ? -seed : seed);
    int32_t mj = Sub(kSeed, subtraction);
    seedArray_[55] = mj;
    int32_t mk = 1;
    // 21 and 55 share no factor, so the loop fills slots 21, 42, 8 and so on, each once; slot 55
    // is already set and slot 0 is unused.
    for (int i = 1; i < 55; ++i) {
        int ii = (21 * i) % 55;
        seedArray_[ii] = mk;
        mk = Sub(mj, mk);
        if (mk < 0) {
            mk = static_cast<int32_t>(static_cast<uint32_t>(mk) + static_cast<uint32_t>(kBig));
        }
        mj = seedArray_[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            seedArray_[i] = Sub(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
            if (seedArray_[i] < 0) {
                seedArray_[i] = static_cast<int32_t>(static_cast<uint32_t>(seedArray_[i]) +
                                                     static_cast<uint32_t>(kBig));
            }
        }
    }
    inext_ = 0;
    inextp_ = 21;
}

int32_t RandomSequence::Next() {
    if (algorithm_ == RandomAlgorithm::InkJs) {
        // The product can pass 10^14, so the state needs more than 32 bits. A state of 1 gives
        // 48271.
        parkMiller_ = (parkMiller_ * 48271) % 2147483647;
        return static_cast<int32_t>(parkMiller_);
    }
    int32_t locINext = inext_ + 1;
    int32_t locINextp = inextp_ + 1;
    if (locINext >= 56) {
        locINext = 1;
    }
    if (locINextp >= 56) {
        locINextp = 1;
    }
    int32_t ret = Sub(seedArray_[locINext], seedArray_[locINextp]);
    if (ret == kBig) {
        --ret;
    }
    // A difference of -5 becomes 2147483642.
    if (ret < 0) {
        ret = static_cast<int32_t>(static_cast<uint32_t>(ret) + static_cast<uint32_t>(kBig));
    }
    // The result replaces its slot, so later draws depend on earlier ones.
    seedArray_[locINext] = ret;
    inext_ = locINext;
    inextp_ = locINextp;
    return ret;
}

int32_t FirstRandom(RandomAlgorithm algorithm, int64_t seed) {
    return RandomSequence(algorithm, seed).Next();
}

}  // namespace engine::ink::detail

/*
 * Draws uniform integers, floating-point numbers and random strings from OpenSSL's generator.
 * Randomness enters through Fill as 64-bit words; Below reduces a word to a range without bias,
 * and Unit turns one into a fraction. A generator failure travels up as an error Result, so
 * callers must check before using a value.
 */
#include "protocol/Random.h"

#include <openssl/rand.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace protocol {
namespace {

// RAND_bytes takes its size as an int, so callers must keep the span within INT_MAX bytes.
Status Fill(std::span<std::uint64_t> values) {
    if (RAND_bytes(reinterpret_cast<unsigned char*>(values.data()),
                   static_cast<int>(values.size_bytes())) != 1) {
        return Status::Error("the random generator failed");
    }
    return {};
}

Result<std::uint64_t> Draw() {
    std::uint64_t value = 0;
    Status status = Fill({&value, 1});
    if (!status) {
        return status;
    }
    return value;
}

// Draws at or above the limit are redrawn, so that value % bound favours no value.
std::uint64_t RejectionLimit(std::uint64_t bound) {
    // The limit is a multiple of bound, so each remainder occurs equally often below it. For bound
    // 10, kMax ends in 615 and kMax % 10 is 5, so the limit ends in 610 and the six draws from
    // there up are rejected. A bound of 0 would divide by zero; callers rule it out first.
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    return kMax - kMax % bound;
}

// Uniform in [0, bound), starting from a draw already made.
Result<std::uint64_t> Below(std::uint64_t bound, std::uint64_t draw) {
    const std::uint64_t limit = RejectionLimit(bound);
    while (draw >= limit) {
        Result<std::uint64_t> again = Draw();
        if (!again) {
            return again;
        }
        draw = again.Value();
    }
    return draw % bound;
}

// Uniform in [0, 1) with the given number of random bits.
template <class Float>
Result<Float> Unit(int bits) {
    Result<std::uint64_t> value = Draw();
    if (!value) {
        return value.ToStatus();
    }
    // The top bits become an integer that is divided by 2^bits. With 24 bits the largest result is
    // (2^24 - 1) / 2^24, just under 1. The 24 and 53 passed in match the precision of float and
    // double, so the conversion is exact.
    return static_cast<Float>(value.Value() >> (64 - bits)) /
           static_cast<Float>(std::uint64_t{1} << bits);
}

}  // namespace

Result<int> Random::Range(int min, int max) {
    if (min > max) {
        return Result<int>::Error("Random::Range: min " + std::to_string(min) +
                                  " is greater than max " + std::to_string(max));
    }
    // Normally max is excluded: Range(1, 4) gives 1, 2 or 3. Equal ends return that value here,
    // since a width of 0 cannot be a bound for Below.
    if (min == max) {
        return min;
    }
    Result<std::uint64_t> draw = Draw();
    if (!draw) {
        return draw.ToStatus();
    }
    // Widened before subtracting, because INT_MAX - INT_MIN is 4294967295 and would overflow an
    // int.
    Result<std::uint64_t> offset =
        Below(static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min), draw.Value());
    if (!offset) {
        return offset.ToStatus();
    }
    return static_cast<int>(min + static_cast<std::int64_t>(offset.Value()));
}

Result<float> Random::Range(float min, float max) {
    Result<float> unit = Unit<float>(24);
    if (!unit) {
        return unit;
    }
    return min + (max - min) * unit.Value();
}

Result<double> Random::Range(double min, double max) {
    Result<double> unit = Unit<double>(53);
    if (!unit) {
        return unit;
    }
    return min + (max - min) * unit.Value();
}

Result<std::string> Random::GetRandomString(int stringType, int length) {
    std::string alphabet;
    if (stringType & StringTypeNumeric) {
        alphabet += _numeric;
    }
    if (stringType & StringTypeLowerCase) {
        alphabet += _lowerCase;
    }
    if (stringType & StringTypeUpperCase) {
        alphabet += _upperCase;
    }
    if (stringType & StringTypeSymbolic) {
        alphabet += _symbolic;
    }
    return GetRandomString(alphabet, length);
}

Result<std::string> Random::GetRandomString(std::string_view allowedChar, int length) {
    // Tested before the alphabet, so a length of zero or less gives an empty text even when no
    // characters are allowed.
    if (length <= 0) {
        return std::string();
    }
    if (allowedChar.empty()) {
        return Result<std::string>::Error("Random::GetRandomString: the alphabet is empty");
    }
    // Each character takes an 8-byte draw, and this keeps the byte count within the int that Fill
    // casts to.
    if (length > INT_MAX / 8) {
        return Result<std::string>::Error("Random::GetRandomString: the length is too large");
    }
    // One call to the generator for the whole text: each call has a fixed cost.
    std::vector<std::uint64_t> draws(static_cast<std::size_t>(length));
    Status status = Fill(draws);
    if (!status) {
        return status;
    }
    std::string text;
    text.reserve(draws.size());
    for (const std::uint64_t draw : draws) {
        // The prepared draw is used up first; Below goes back to the generator only if that draw
        // is rejected.
        Result<std::uint64_t> index = Below(allowedChar.size(), draw);
        if (!index) {
            return index.ToStatus();
        }
        text += allowedChar[index.Value()];
    }
    return text;
}

}  // namespace protocol

#pragma once

#include <string>
#include <string_view>

#include "protocol/Result.h"

namespace protocol {

/// Random numbers and strings for request ids and envelope IVs. Every draw comes from OpenSSL's
/// generator, so IVs are unpredictable and calls are safe from any thread.
class Random {
public:
    /// String type flags; they combine by addition (7 = digits and both letter cases).
    static constexpr int StringTypeNumeric = 1;
    static constexpr int StringTypeLowerCase = 2;
    static constexpr int StringTypeUpperCase = 4;
    static constexpr int StringTypeSymbolic = 8;

    /// The alphabets, in the order a combined type concatenates them.
    static constexpr std::string_view _numeric = "1234567890";
    static constexpr std::string_view _lowerCase = "abcdefghijklmnopqrstuvwxyz";
    static constexpr std::string_view _upperCase = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr std::string_view _symbolic = "!#$%^&*_+=/,.<>;:";

    /// A whole number uniformly in [min, max); min when min equals max; an error when min > max.
    static Result<int> Range(int min, int max);
    /// min + (max - min) * u with u uniform in [0, 1).
    static Result<float> Range(float min, float max);
    /// min + (max - min) * u with u uniform in [0, 1).
    static Result<double> Range(double min, double max);
    /// length characters from the alphabets selected by the flags of stringType.
    static Result<std::string> GetRandomString(int stringType, int length);
    /// length characters, each drawn uniformly from allowedChar (single-byte characters).
    /// An empty alphabet with a positive length is an error; a length of 0 or less gives "".
    static Result<std::string> GetRandomString(std::string_view allowedChar, int length);
};

}  // namespace protocol

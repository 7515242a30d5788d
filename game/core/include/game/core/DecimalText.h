#pragma once

#include <string>
#include <string_view>

namespace game {

/// The integer written in `text` (decimal, optional sign, surrounding spaces allowed); text
/// that is not a number, or one out of range, counts as 0.
int ParseDecimal(std::string_view text);

/// `a + b`, held at the limits of int instead of overflowing.
int SaturatingAdd(int a, int b);

/// `text` with the ASCII letters in upper case.
std::string ToUpperAscii(std::string_view text);
/// `text` with the ASCII letters in lower case.
std::string ToLowerAscii(std::string_view text);

}  // namespace game

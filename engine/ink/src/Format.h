#pragma once

#include <cstdint>
#include <string>

namespace engine::ink::detail {

/// Appends a 32-bit float as the reference runtime prints it: the shortest digits that
/// read back as the same float, in the general format (exponent form past 9 integral
/// digits or below 1E-04), so 2/3 gives "0.6666667" and 1E10 gives "1E+10".
void AppendFloat(std::string& out, float value);
/// Appends an int in decimal.
void AppendInt(std::string& out, int32_t value);
/// Appends a number as JavaScript prints it (shortest round-trip digits of the double,
/// exponent form from 1e21 and below 1e-6).
void AppendJsNumber(std::string& out, double value);
/// A float for a saved state: like AppendFloat, with ".0" added to whole numbers so that it
/// reads back as a float, and the non-finite values JSON cannot hold replaced.
void AppendJsonFloat(std::string& out, float value);
/// The JavaScript-mode counterpart of AppendJsonFloat().
void AppendJsonJsNumber(std::string& out, double value);

}  // namespace engine::ink::detail

/*
 * Appends numbers to a string in .NET's notation for floats and JavaScript's for doubles, with a
 * variant of each for saved states. Both printers let to_chars find the shortest round-trip digits
 * in scientific form, split these into digits and exponent, and then place the decimal point by
 * their own rules. The saved-state variants call the plain printers and add ".0" where the result
 * would read as an integer.
 */
#include "Format.h"

#include <charconv>
#include <cmath>

namespace engine::ink::detail {

namespace {
/// Writes NaN and the infinities as both runtimes print them; false for finite values.
bool AppendNonFinite(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    return false;
}
}  // namespace

void AppendInt(std::string& out, int32_t value) {
    char buf[16];
    // The longest int, "-2147483648", takes 11 characters, so the buffer always suffices and the
    // error code needs no check.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, end);
}

void AppendFloat(std::string& out, float value) {
    if (AppendNonFinite(out, value)) {
        return;
    }
    // Tests the sign bit instead of `< 0` so that negative zero prints as "-0".
    if (std::signbit(value)) {
        out += '-';
        value = -value;
    }
    if (value == 0.0f) {
        out += '0';
        return;
    }
    // Shortest round-trip digits in scientific form: d[.ddd]e[+-]XX.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    char digits[16];
    int count = 0;
    const char* p = buf;
    for (; p != end && *p != 'e'; ++p) {
        if (*p != '.') {
            digits[count++] = *p;
        }
    }
    int exponent = 0;
    // from_chars accepts a minus but not a plus, so a plus is skipped along with the 'e': "e+10"
    // is read from "10", "e-05" from "-05".
    std::from_chars(p + (p != end && p[1] == '+' ? 2 : 1), end, exponent);
    while (count > 1 && digits[count - 1] == '0') {
        --count;
    }
    // .NET's "G" format with the shortest digits: the position of the decimal point
    // decides between fixed and exponent notation.
    int scale = exponent + 1;
    // `scale` is the number of digits before the point. 1E9 has scale 10 and prints as "1E+09";
    // 0.0001 has scale -3 and stays fixed, while 0.00001 has -4 and becomes "1E-05".
    int maxDigits = count > 9 ? count : 9;
    if (scale > maxDigits || scale < -3) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits + 1, count - 1);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        int e = exponent < 0 ? -exponent : exponent;
        if (e < 10) {
            out += '0';
        }
        AppendInt(out, e);
        return;
    }
    if (scale > 0) {
        for (int i = 0; i < scale; ++i) {
            out += i < count ? digits[i] : '0';
        }
        if (count > scale) {
            out += '.';
            out.append(digits + scale, count - scale);
        }
    } else {
        out += "0.";
        // For 0.05 the digits are "5" and the scale is -1, so one zero goes in between.
        out.append(static_cast<size_t>(-scale), '0');
        out.append(digits, count);
    }
}

void AppendJsNumber(std::string& out, double value) {
    if (AppendNonFinite(out, value)) {
        return;
    }
    // Handled before the sign, so negative zero loses its minus here, unlike in AppendFloat.
    if (value == 0.0) {
        out += '0';
        return;
    }
    if (value < 0) {
        out += '-';
        value = -value;
    }
    char buf[40];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    char digits[24];
    int k = 0;
    const char* p = buf;
    for (; p != end && *p != 'e'; ++p) {
        if (*p != '.') {
            digits[k++] = *p;
        }
    }
    while (k > 1 && digits[k - 1] == '0') {
        --k;
    }
    int n = 0;
    std::from_chars(p + (p != end && p[1] == '+' ? 2 : 1), end, n);
    ++n;  // position of the decimal point
    // With k digits and the point after position n, 1500 has k = 2 and n = 4 and gets two zeros;
    // 12.5 has k = 3 and n = 2 and is split by a point below.
    if (k <= n && n <= 21) {
        out.append(digits, k);
        out.append(static_cast<size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out.append(digits, n);
        out += '.';
        out.append(digits + n, k - n);
    } else if (-6 < n && n <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-n), '0');
        out.append(digits, k);
    } else {
        out += digits[0];
        if (k > 1) {
            out += '.';
            out.append(digits + 1, k - 1);
        }
        out += 'e';
        out += n - 1 < 0 ? '-' : '+';
        AppendInt(out, n - 1 < 0 ? 1 - n : n - 1);
    }
}

void AppendJsonJsNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += std::isnan(value) ? "0.0" : (value < 0 ? "-3.4e+38" : "3.4e+38");
        return;
    }
    size_t start = out.size();
    AppendJsNumber(out, value);
    if (out.find_first_of(".e", start) == std::string::npos) {
        out += ".0";
    }
}

void AppendJsonFloat(std::string& out, float value) {
    if (std::isnan(value)) {
        out += "0.0";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-3.4E+38" : "3.4E+38";
        return;
    }
    // Only the text added from here on is searched, since `out` may already hold other points or
    // letters. "3" becomes "3.0", while "1E+10" stays as it is.
    size_t start = out.size();
    AppendFloat(out, value);
    if (out.find_first_of(".E", start) == std::string::npos) {
        out += ".0";
    }
}

}  // namespace engine::ink::detail

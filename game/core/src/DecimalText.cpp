/*
 * Number and text helpers that report no errors: an unreadable number becomes 0, a sum stops at
 * the limits of int, and case changes touch ASCII letters only, whatever the locale.
 */
#include "game/core/DecimalText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace game {

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
}  // namespace

int ParseDecimal(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars takes a minus sign but no plus, so one plus is dropped. "+-5" keeps its plus and
    // therefore gives 0 instead of -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits an int: " 42 " gives 42, while "42x" and
    // 2147483648 give 0.
    if (error != std::errc() || end != text.data() + text.size()) {
        return 0;
    }
    return value;
}

int SaturatingAdd(int a, int b) {
    // Added in 64 bits because int overflow is undefined; 2147483647 + 1 stays 2147483647.
    std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

std::string ToUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

}  // namespace game

/*
 * Prepares a value for one log line by copying at most its first 64 bytes and escaping those that
 * could break the line.
 */
#include "LogText.h"

namespace gameserver {
namespace {

// Longer than any employee number or device id the game sends.
constexpr std::size_t kLoggedBytes = 64;

}  // namespace

std::string LogText(std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    const std::string_view shown = value.substr(0, kLoggedBytes);
    std::string text;
    text.reserve(shown.size());
    for (const char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        // Escaping the backslash keeps the text unambiguous: a typed \x0a comes out as \x5cx0a, a
        // real newline as \x0a.
        if (byte < 0x20 || byte == 0x7f || byte == '\\') {
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 0xf];
        } else {
            text += c;
        }
    }
    if (value.size() > shown.size()) {
        text += "... (" + std::to_string(value.size()) + " bytes)";
    }
    return text;
}

}  // namespace gameserver

/*
 * Classifies bytes as ASCII or UTF-8 and converts text to the ASCII form used before hashing and
 * encryption. ToAscii lets FirstNonAscii find the clean prefix, then steps through the rest by the
 * lengths Utf8CharacterLength reports. The view it returns points into either the input or the
 * caller's storage, so both must outlive it.
 */
#include "Text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace protocol {
namespace {

// The bounds narrow the second byte after certain leads; running past the end of the text counts
// as no match.
bool IsContinuation(std::string_view text, std::size_t at, unsigned char low = 0x80,
                    unsigned char high = 0xBF) {
    if (at >= text.size()) {
        return false;
    }
    const auto byte = static_cast<unsigned char>(text[at]);
    return byte >= low && byte <= high;
}

}  // namespace

std::size_t Utf8CharacterLength(std::string_view text, std::size_t at) {
    // Reads text[at] unchecked, so at must be less than text.size().
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return 1;
    }
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return IsContinuation(text, at + 1) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        // After E0 a second byte below A0 would be overlong, and after ED one above 9F would
        // encode a surrogate: ED A0 80 gives 0.
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return IsContinuation(text, at + 1, low, high) && IsContinuation(text, at + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // After F0 a second byte below 90 is overlong; after F4 one above 8F passes U+10FFFF.
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return IsContinuation(text, at + 1, low, high) && IsContinuation(text, at + 2) &&
                       IsContinuation(text, at + 3)
                   ? 4
                   : 0;
    }
    return 0;
}

std::size_t FirstNonAscii(std::string_view text) {
    // Eight bytes at a time: envelope texts are long and almost always pure ASCII.
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        // memcpy reads the word at any alignment. The mask is the same in each byte, so byte order
        // does not matter.
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, 8);
        if (word & kHighBits) {
            break;
        }
    }
    // Finds the exact byte within the word that stopped the loop above, and covers a tail shorter
    // than eight bytes.
    while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) {
        ++at;
    }
    return at;
}

std::string_view ToAscii(std::string_view text, std::string& storage) {
    std::size_t at = FirstNonAscii(text);
    if (at == text.size()) {
        return text;
    }
    storage.assign(text.substr(0, at));
    while (at < text.size()) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            storage += text[at];
            ++at;
        } else {
            // One "?" per character, or per byte that is not part of one.
            storage += '?';
            // The minimum of 1 keeps the loop moving when the length is 0. The two bytes C3 A9
            // give one "?", while a lone C3 before "x" gives "?x".
            at += std::max<std::size_t>(Utf8CharacterLength(text, at), 1);
        }
    }
    return storage;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        };
        return lower(x) == lower(y);
    });
}

}  // namespace protocol

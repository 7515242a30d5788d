/*
 * Writes JSON values as ASCII-only text at the end of the caller's string. AppendAsciiJson walks a
 * value recursively and sends member names and string values through AppendString, which escapes
 * them by a table built at compile time. The first failure ends the walk and is passed up.
 * AppendString takes back its own partial text, but the enclosing containers do not, so after an
 * error the output may hold an unfinished value.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

#include "Text.h"
#include "protocol/JsonUtility.h"

namespace protocol::json_detail {
namespace {

// How each byte is written: as itself, as a backslash and one letter, or (for control
// characters, DEL and everything outside ASCII) as \uXXXX escapes.
struct ByteClass {
    char written = '\0';
    // Serves AppendString as both an index and an extra length, so it must be 0 or 1.
    std::uint8_t backslashed = 0;
    bool unicodeEscape = false;
};

constexpr auto kBytes = [] {
    std::array<ByteClass, 256> bytes{};
    for (int c = 0; c < 256; ++c) {
        ByteClass& b = bytes[static_cast<std::size_t>(c)];
        b.written = static_cast<char>(c);
        b.unicodeEscape = c < 0x20 || c >= 0x7F;
    }
    const std::pair<char, char> shortEscapes[] = {
        {'"', '"'}, {'\\', '\\'}, {'\b', 'b'}, {'\f', 'f'}, {'\n', 'n'}, {'\r', 'r'}, {'\t', 't'}};
    // Runs after the loop above, so that control characters with a short form, such as a newline,
    // lose their unicodeEscape mark.
    for (const auto& [c, letter] : shortEscapes) {
        bytes[static_cast<unsigned char>(c)] = ByteClass{letter, 1, false};
    }
    return bytes;
}();

// Writes \uXXXX with lower-case digits, as nlohmann does.
char* UnicodeEscape(std::uint32_t unit, char* out) {
    static constexpr char kDigits[] = "0123456789abcdef";
    *out++ = '\\';
    *out++ = 'u';
    // Four bits at a time, highest first: 0xE9 gives 00e9. The caller must have room for six
    // characters.
    for (int shift = 12; shift >= 0; shift -= 4) {
        *out++ = kDigits[(unit >> shift) & 0xF];
    }
    return out;
}

// Needs a length of 1 to 4 from a checked character. The mask strips the length bits of the first
// byte, and each further byte adds six bits: C3 A9 gives 3, then 0xE9.
std::uint32_t CodePoint(std::string_view text, std::size_t at, std::size_t length) {
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    std::uint32_t point = static_cast<unsigned char>(text[at]) & kLeadMask[length];
    for (std::size_t i = 1; i < length; ++i) {
        point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    return point;
}

template <class Number>
void AppendNumber(Number number, std::string& out) {
    // Enough for a 64-bit integer, which takes at most 20 characters, so the conversion cannot run
    // out of room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    out.append(buffer, result.ptr);
}

}  // namespace

Status AppendString(std::string_view text, std::string& out) {
    // Written through a pointer into room for two characters per byte, without a branch for
    // plain bytes and short escapes: save texts run to tens of kilobytes, full of quotes to
    // escape, and this loop is most of what encoding a request costs.
    const std::size_t start = out.size();
    out.resize(start + 2 * text.size() + 2);
    char* write = out.data() + start;
    *write++ = '"';
    std::size_t at = 0;
    while (at < text.size()) {
        const ByteClass& byte = kBytes[static_cast<unsigned char>(text[at])];
        if (!byte.unicodeEscape) {
            // The backslash is always written. For a plain byte the next line overwrites it at
            // index 0; for a quote the letter goes to index 1 and both stay.
            write[0] = '\\';
            write[byte.backslashed] = byte.written;
            write += 1 + byte.backslashed;
            ++at;
            continue;
        }
        const std::size_t length = Utf8CharacterLength(text, at);
        if (length == 0) {
            // Removes the opening quote and all that followed, leaving the output as it was on
            // entry.
            out.resize(start);
            return Status::Error("a text is not valid UTF-8 (byte " + std::to_string(at) + ")");
        }
        // An escape takes more than two characters per byte: keep the room for the rest.
        const auto offset = static_cast<std::size_t>(write - out.data());
        // Room for a surrogate pair (12), two characters for each byte still to come, and the
        // closing quote. A lone control byte in an empty output starts with 4 and needs 1 + 12 + 0
        // + 1 = 14.
        const std::size_t needed = offset + 12 + 2 * (text.size() - at - length) + 1;
        if (needed > out.size()) {
            // At least doubling keeps a text full of escapes from being copied again for each one.
            out.resize(std::max(needed, 2 * out.size()));
            // The resize may have moved the buffer, so the pointer is rebuilt from its offset.
            write = out.data() + offset;
        }
        const std::uint32_t point = CodePoint(text, at, length);
        if (point <= 0xFFFF) {
            write = UnicodeEscape(point, write);
        } else {
            // A surrogate pair; 0xD7C0 is 0xD800 less the 0x40 that 0x10000 leaves after the
            // shift. U+1F600 gives d83d and de00.
            write = UnicodeEscape(0xD7C0 + (point >> 10), write);
            write = UnicodeEscape(0xDC00 + (point & 0x3FF), write);
        }
        at += length;
    }
    *write++ = '"';
    // Cuts off the reserved room that was not used.
    out.resize(static_cast<std::size_t>(write - out.data()));
    return {};
}

void AppendInteger(std::int64_t value, std::string& out) {
    AppendNumber(value, out);
}

void AppendFloat(float value, std::string& out) {
    out += FloatToJson(value).dump();
}

Status AppendAsciiJson(const Json& value, std::string& out) {
    switch (value.type()) {
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (auto member = value.begin(); member != value.end(); ++member) {
                if (!first) {
                    out += ',';
                }
                first = false;
                // Names are escaped like any other text and can fail in the same way.
                Status status = AppendString(member.key(), out);
                if (!status) {
                    return status;
                }
                out += ':';
                status = AppendAsciiJson(member.value(), out);
                if (!status) {
                    return status;
                }
            }
            out += '}';
            return {};
        }
        case Json::value_t::array: {
            out += '[';
            bool first = true;
            for (const Json& element : value) {
                if (!first) {
                    out += ',';
                }
                first = false;
                Status status = AppendAsciiJson(element, out);
                if (!status) {
                    return status;
                }
            }
            out += ']';
            return {};
        }
        case Json::value_t::string:
            return AppendString(value.get_ref<const std::string&>(), out);
        case Json::value_t::number_integer:
            AppendNumber(value.get<std::int64_t>(), out);
            return {};
        // Kept apart from the signed case, as values above the int64 maximum would not fit there.
        case Json::value_t::number_unsigned:
            AppendNumber(value.get<std::uint64_t>(), out);
            return {};
        case Json::value_t::boolean:
        case Json::value_t::null:
        case Json::value_t::number_float:
            // Scalars without text: nlohmann's own form, floats in its shortest round trip.
            out += value.dump();
            return {};
        case Json::value_t::binary:
        case Json::value_t::discarded:
            break;
    }
    return Status::Error("a binary or discarded JSON value cannot be written as text");
}

}  // namespace protocol::json_detail

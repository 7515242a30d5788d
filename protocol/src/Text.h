#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace protocol {

/// text as the single-byte ASCII form the cipher and digests take: every UTF-8 character outside
/// ASCII, and every byte that is not part of valid UTF-8, becomes one "?". Returns text itself
/// when it is ASCII already, otherwise the converted copy held in storage.
std::string_view ToAscii(std::string_view text, std::string& storage);

/// Bytes taken by the well-formed UTF-8 character that starts at `at`; 0 when the bytes there
/// are not one (a stray, overlong, surrogate or cut-off sequence).
std::size_t Utf8CharacterLength(std::string_view text, std::size_t at);

/// The offset of the first byte outside ASCII, or text.size() when there is none.
std::size_t FirstNonAscii(std::string_view text);

/// Equal ignoring the case of ASCII letters.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace protocol

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "protocol/Result.h"

namespace protocol {

/// Standard Base64 ("+", "/", "=" padding) without line breaks, with capacity for `spare` more
/// characters so that a suffix appends without copying the text.
std::string EncodeBase64(std::string_view bytes, std::size_t spare = 0);

/// The bytes of standard Base64 text. Strict: no whitespace, a length that is a multiple of 4,
/// and "=" only as the last one or two characters.
Result<std::string> DecodeBase64(std::string_view text);

/// DecodeBase64 without the x86 vector loop, as machines without one run it: the same results
/// and errors. For tests and benchmarks; callers use DecodeBase64.
Result<std::string> DecodeBase64Portable(std::string_view text);

}  // namespace protocol

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "protocol/Config.h"
#include "protocol/Result.h"

namespace protocol {

/// Hexadecimal text and the message checksum.
class Utilities {
public:
    /// Each byte in order as two upper-case hexadecimal digits; empty input gives "".
    static std::string ByteToString(std::span<const std::uint8_t> buff);
    /// HMAC-MD5 of the UTF-8 data under config.SecretKey, as 32 lower-case hexadecimal digits.
    static Result<std::string> GetChecksum(std::string_view data, const Config& config);
};

}  // namespace protocol

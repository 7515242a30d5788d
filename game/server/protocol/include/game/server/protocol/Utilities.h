#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/server/protocol/Config.h"
#include "game/server/protocol/Result.h"

namespace game::protocol {

/// Hexadecimal text and the message checksum.
class Utilities {
public:
    /// Each byte in order as two upper-case hexadecimal digits; empty input gives "".
    static std::string ByteToString(std::span<const std::uint8_t> buff);
    /// HMAC-MD5 of the UTF-8 data under config.SecretKey, as 32 lower-case hexadecimal digits.
    static Result<std::string> GetChecksum(std::string_view data, const Config& config);
};

}  // namespace game::protocol

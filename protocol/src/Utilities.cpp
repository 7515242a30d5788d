/*
 * Writes bytes as hex text and computes message checksums. A checksum is the hex form of an
 * HMAC-MD5 keyed with config.SecretKey; an HMAC failure is passed on to the caller.
 */
#include "protocol/Utilities.h"

#include "Digest.h"

namespace protocol {

std::string Utilities::ByteToString(std::span<const std::uint8_t> buff) {
    return Hex(std::string_view(reinterpret_cast<const char*>(buff.data()), buff.size()), true);
}

Result<std::string> Utilities::GetChecksum(std::string_view data, const Config& config) {
    Result<std::string> mac = Hmac("MD5", config.SecretKey, data);
    if (!mac) {
        return mac;
    }
    return Hex(mac.Value(), false);
}

}  // namespace protocol

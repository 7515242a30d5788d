#pragma once

#include <string>
#include <string_view>

#include "protocol/Result.h"

namespace protocol {

/// The raw digest of bytes by an OpenSSL digest name ("MD5", "SHA1").
Result<std::string> Digest(const char* digestName, std::string_view bytes);

/// The raw HMAC of bytes under key with an OpenSSL digest name.
Result<std::string> Hmac(const char* digestName, std::string_view key, std::string_view bytes);

/// Bytes as hexadecimal text, two digits per byte.
std::string Hex(std::string_view bytes, bool upperCase);

}  // namespace protocol

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "protocol/Result.h"

namespace protocol {

/// The library version this code speaks, stamped into messages unless a configuration names
/// another.
inline constexpr float kLibraryVersion = 0.01f;

/// Where the keys stand in the server's and the client's configuration files: the two settings
/// of the [protocol] table.
inline constexpr std::string_view kConfigTable = "protocol";
inline constexpr std::string_view kChecksumKeySetting = "checksum_key";
inline constexpr std::string_view kEnvelopeKeySetting = "envelope_key";

/// Both keys have this many characters in a configuration file.
inline constexpr std::size_t kKeyLength = 32;

/// The protocol settings both peers must share. The caller fills it from its own configuration
/// file; nothing here has a built-in key. Key and message texts are UTF-8.
struct Config {
    /// HMAC key of the message checksum: 32 ASCII characters, the same on client and server.
    std::string SecretKey;
    /// AES key of the envelope: 32 ASCII characters (16 or 24 select AES-128 or AES-192).
    std::string EncryptionKey;
    /// Library version stamped into every message as "Version".
    float SDKVersion = kLibraryVersion;
    /// Appended to the password by SecurityLibs::HashPassword; fixed for a deployment.
    std::string PasswordSalt;
};

/// Refuses a key of a configuration file that is not kKeyLength printable ASCII characters
/// without spaces. The message names the setting ("protocol.checksum_key ..."), never the key,
/// so server and client refuse a bad key with the same words.
Status CheckKey(std::string_view setting, std::string_view key);

/// CheckKey of both keys, the checksum key first.
Status CheckKeys(const Config& config);

}  // namespace protocol

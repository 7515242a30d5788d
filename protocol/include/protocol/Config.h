#pragma once

#include <string>

namespace protocol {

/// The protocol settings both peers must share. The caller fills it from its own configuration
/// file; nothing here has a built-in key. Key and message texts are UTF-8.
struct Config {
    /// HMAC key of the message checksum: 32 ASCII characters, the same on client and server.
    std::string SecretKey;
    /// AES key of the envelope: 32 ASCII characters (16 or 24 select AES-128 or AES-192).
    std::string EncryptionKey;
    /// Library version stamped into every message as "Version".
    float SDKVersion = 0.01f;
    /// Appended to the password by SecurityLibs::HashPassword; fixed for a deployment.
    std::string PasswordSalt;
};

}  // namespace protocol

#pragma once

#include <string>
#include <string_view>

#include "protocol/Config.h"
#include "protocol/Result.h"

namespace protocol {

/// The envelope cipher and the password hash. The server must produce and accept exactly these
/// bytes, so the text encodings below are part of the wire format.
class SecurityLibs {
public:
    /// AES-CBC with PKCS#7 padding; the key length (16, 24 or 32 characters) picks AES-128/192/256
    /// and the IV must be 16 characters. Key, IV and text are taken as ASCII: each character
    /// outside ASCII becomes "?". Returns standard Base64 without line breaks.
    static Result<std::string> EncryptRJ256(std::string_view key, std::string_view iv,
                                            std::string_view text);
    /// The inverse of EncryptRJ256: the plaintext as ASCII (bytes above 127 become "?"), followed
    /// by one NUL character per padding byte removed, so the result is as long as the
    /// ciphertext. Fails on bad Base64, a bad length, a bad key or IV, or wrong padding.
    static Result<std::string> DecryptRJ256(std::string_view key, std::string_view iv,
                                            std::string_view cipherText);
    /// SHA-1 of the ASCII text as 40 upper-case hexadecimal digits.
    static Result<std::string> HashSHA1Decryption(std::string_view value);
    /// HashSHA1Decryption of the password followed directly by config.PasswordSalt. A fast
    /// salted digest kept for peers that expect it; never use it to store passwords.
    static Result<std::string> HashPassword(std::string_view password, const Config& config);
};

}  // namespace protocol

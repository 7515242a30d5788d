#pragma once

#include <string>
#include <string_view>

#include "protocol/Config.h"
#include "protocol/JsonUtility.h"

namespace protocol::test {

/// The known-answer vectors of an independent implementation (fixture copy).
const Json& Vectors();

/// A configuration with the vectors' test keys.
Config VectorConfig();

/// AES-256-CBC/PKCS#7 of raw bytes as Base64, straight through OpenSSL (not the library), for
/// crafting envelopes the library did not make.
std::string EncryptIndependently(std::string_view bytes, std::string_view key, std::string_view iv);

/// The plaintext inside an envelope's EncryptedData, decrypted straight through OpenSSL.
std::string OpenIndependently(std::string_view encryptedData, std::string_view key);

/// True when text has the shape: in shape "9" stands for a digit, "x" for a lower-case
/// hexadecimal digit, "A" for a digit or ASCII letter; other characters stand for themselves.
bool HasShape(std::string_view text, std::string_view shape);

/// True when every byte is ASCII.
bool IsAscii(std::string_view text);

}  // namespace protocol::test

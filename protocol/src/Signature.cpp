/*
 * Signs text with the hex form of its MD5 digest and checks a signature by computing it again.
 * ValidateToken reduces a token to one text and hands it to CheckSignature, which relies on
 * CreateSignature.
 */
#include "protocol/Signature.h"

#include <openssl/crypto.h>

#include "Digest.h"
#include "Text.h"

namespace protocol {

Result<std::string> Signature::CreateSignature(std::string_view data) {
    std::string storage;
    Result<std::string> digest = Digest("MD5", ToAscii(data, storage));
    if (!digest) {
        return digest;
    }
    return Hex(digest.Value(), true);
}

bool Signature::CheckSignature(std::string_view data, std::string_view signature) {
    const Result<std::string> expected = CreateSignature(data);
    // Sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
    // sides. A failed digest counts as a mismatch.
    return expected && expected->size() == signature.size() &&
           CRYPTO_memcmp(expected->data(), signature.data(), signature.size()) == 0;
}

bool Signature::ValidateToken(const TokenMessage& token) {
    if (!token.Data || !token.Signature) {
        return false;
    }
    // The signature covers the content as a JSON string literal, with its quotes and escapes: a"b
    // is hashed as "a\"b".
    const std::string quoted = Json(token.Data->GetConcatenatedContent())
                                   .dump(-1, ' ', false, Json::error_handler_t::replace);
    return CheckSignature(quoted, *token.Signature);
}

}  // namespace protocol

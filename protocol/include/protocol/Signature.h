#pragma once

#include <string>
#include <string_view>

#include "protocol/QuarnMessage.h"
#include "protocol/Result.h"

namespace protocol {

/// Unkeyed MD5 signatures of tokens.
class Signature {
public:
    /// MD5 of the ASCII text as 32 upper-case hexadecimal digits.
    static Result<std::string> CreateSignature(std::string_view data);
    /// True when signature is CreateSignature(data), compared case-sensitively in constant time.
    static bool CheckSignature(std::string_view data, std::string_view signature);
    /// True when the token has data and a signature, and the signature is that of the data's
    /// content string written as a JSON string literal.
    static bool ValidateToken(const TokenMessage& token);
};

}  // namespace protocol

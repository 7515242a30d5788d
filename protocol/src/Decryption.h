#pragma once

#include <string>
#include <string_view>

#include "protocol/Result.h"

namespace protocol {

/// A decrypted buffer whose padding verdict is not yet acted on.
struct Decryption {
    /// As DecryptRJ256 returns it when PaddingValid; when not, as long but of no meaning.
    std::string Plain;
    bool PaddingValid = false;
};

/// The message DecryptRJ256 fails with when the padding is wrong.
extern const std::string_view kWrongPadding;

/// DecryptRJ256 doing the same work over the whole buffer whether the padding holds or not, so
/// that a caller can run its own passes before it acts on the verdict and a padding failure
/// takes as long as any other failure. Fails at once only on what does not depend on the
/// plaintext: bad Base64, a bad length, a bad key or IV.
Result<Decryption> DecryptInFull(std::string_view key, std::string_view iv,
                                 std::string_view cipherText);

}  // namespace protocol

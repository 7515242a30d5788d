#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <typeinfo>

#include "protocol/Config.h"
#include "protocol/DateTime.h"
#include "protocol/JsonUtility.h"
#include "protocol/QuarnMessage.h"
#include "protocol/Result.h"

namespace protocol {

/// Stamping, checksums and the encrypted envelope: what the client does before it posts a
/// request and what the server does when one arrives.
class MessageHelper {
public:
    /// Characters of the envelope's IV.
    static constexpr int IV_LENGTH = 16;

    /// The server's verdict on a request's stamp.
    enum class ValidationErrorType : int {
        ERROR_NONE = 0,
        ERROR_CHECKSUM = 1,
        ERROR_VERSION = 2,
        OTHER = 99,
    };

    /// Stamps the message in place: Platform WINDOWS (on every device), the device id, the
    /// configured version, a fresh request id from the local time and three random numbers, and
    /// the checksum of the message's content. Call once all payload members are set. Stamping
    /// again gives a new request id and checksum.
    static Status WrapMessage(QuarnMessage& message, std::string_view deviceId,
                              const Config& config);
    /// WrapMessage with a given request id instead of a fresh one.
    static Status WrapMessage(QuarnMessage& message, std::string_view deviceId,
                              std::string requestId, const Config& config);
    /// "yyyyMMddHHmmss-nnnnn-nnnnn-nnnnn": the time and three numbers padded to five digits.
    static std::string MakeRequestId(const DateTime& localTime, int first, int second, int third);

    /// The message's JSON (compact, ASCII) encrypted under config.EncryptionKey with a fresh
    /// random IV. Pass the message as its own class, not through a base: the JSON holds the
    /// members of the static type, so a base would drop the payload (that is refused).
    template <std::derived_from<QuarnMessage> T>
    static Result<QuarnEncryptedMessage> EncryptMessage(const T& message, const Config& config) {
        if (typeid(message) != typeid(T)) {
            return Result<QuarnEncryptedMessage>::Error(
                "EncryptMessage needs the message as its own class, not through a base class");
        }
        Result<std::string> json = JsonUtility::Encode(message);
        if (!json) {
            return json.ToStatus();
        }
        return SealEnvelope(json.Value(), config);
    }

    /// The record of type T inside an envelope. Fails with a clear message on a malformed
    /// envelope (missing, too short, outside ASCII, bad Base64, wrong padding, which is also how
    /// a wrong key shows) and on inner text that is not the JSON of T.
    template <class T>
    static Result<T> DecryptMessage(const QuarnEncryptedMessage& message, const Config& config) {
        Result<std::string> plain = OpenEnvelope(message, config);
        if (!plain) {
            return plain.ToStatus();
        }
        Result<T> decoded = JsonUtility::Decode<T>(plain.Value());
        if (!decoded) {
            return Result<T>::Error("envelope content: " + decoded.Message());
        }
        return decoded;
    }

    /// ERROR_NONE when the message's checksum is that of its content under config.SecretKey
    /// (compared in constant time), else ERROR_CHECKSUM.
    static ValidationErrorType VerifyChecksum(const QuarnMessage& message, const Config& config);

    /// The envelope of a JSON text: the JSON encrypted under a fresh 16-character IV drawn from
    /// digits and letters, Base64 followed by the IV.
    static Result<QuarnEncryptedMessage> SealEnvelope(std::string_view json, const Config& config);
    /// The text inside an envelope, with the NUL characters of the padding removed.
    static Result<std::string> OpenEnvelope(const QuarnEncryptedMessage& message,
                                            const Config& config);
};

}  // namespace protocol

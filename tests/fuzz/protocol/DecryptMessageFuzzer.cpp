// Request bodies, envelopes and envelope contents as a server meets them: nothing may crash,
// and whatever decodes must survive a write and a read unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "FuzzCheck.h"
#include "protocol/MessageHelper.h"
#include "protocol/SecurityLibs.h"
#include "protocol/ServerMessages.h"
#include "protocol/Signature.h"

namespace protocol::fuzz {
namespace {

const std::string_view kIv = "aB3dE6gH9jK2mN5p";

const Config& FuzzConfig() {
    static const Config config = [] {
        Config c;
        c.SecretKey = "0123456789abcdef0123456789abcdef";
        c.EncryptionKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
        return c;
    }();
    return config;
}

template <class T>
void Decrypt(const QuarnEncryptedMessage& envelope) {
    const Result<T> message = MessageHelper::DecryptMessage<T>(envelope, FuzzConfig());
    Require(message.Ok() || !message.Message().empty(), "a failure says why");
    if (!message) {
        return;
    }
    RequireRoundTrip(message.Value());
    if constexpr (std::is_base_of_v<QuarnMessage, T>) {
        MessageHelper::VerifyChecksum(message.Value(), FuzzConfig());
    } else {
        Signature::ValidateToken(message.Value());
    }
}

void DecryptAll(const QuarnEncryptedMessage& envelope) {
    Decrypt<LoginMessage>(envelope);
    Decrypt<WempMessage>(envelope);
    Decrypt<DeviceValidationMessage>(envelope);
    Decrypt<SaveMessage>(envelope);
    Decrypt<ScoreMessage>(envelope);
    Decrypt<PlaySessionMessage>(envelope);
    Decrypt<UserSessionMessage>(envelope);
    Decrypt<TokenMessage>(envelope);
}

}  // namespace
}  // namespace protocol::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace protocol;
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // The HTTP request body.
    const Result<QuarnEncryptedMessage> body = JsonUtility::Decode<QuarnEncryptedMessage>(input);
    if (body) {
        protocol::fuzz::DecryptAll(body.Value());
    }
    // The envelope text itself.
    protocol::fuzz::DecryptAll(QuarnEncryptedMessage{std::string(input)});
    // The content of a well-formed envelope, so the decoding behind the cipher is reached.
    const Result<std::string> cipher = SecurityLibs::EncryptRJ256(
        protocol::fuzz::FuzzConfig().EncryptionKey, protocol::fuzz::kIv, input);
    protocol::fuzz::Require(cipher.Ok(), "any text encrypts");
    protocol::fuzz::DecryptAll(
        QuarnEncryptedMessage{cipher.Value() + std::string(protocol::fuzz::kIv)});
    return 0;
}

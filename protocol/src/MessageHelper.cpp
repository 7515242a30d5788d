#include "protocol/MessageHelper.h"

#include <openssl/crypto.h>

#include <cstdio>

#include "Text.h"
#include "protocol/Random.h"
#include "protocol/SecurityLibs.h"
#include "protocol/Utilities.h"

namespace protocol {
namespace {

constexpr auto kIvLength = static_cast<std::size_t>(MessageHelper::IV_LENGTH);
// The three request numbers lie in [1, 99999): never 0, never 99999.
constexpr int kRequestNumberMin = 1;
constexpr int kRequestNumberEnd = 99999;

}  // namespace

Status MessageHelper::WrapMessage(QuarnMessage& message, std::string_view deviceId,
                                  const Config& config) {
    int numbers[3] = {};
    for (int& number : numbers) {
        Result<int> drawn = Random::Range(kRequestNumberMin, kRequestNumberEnd);
        if (!drawn) {
            return drawn.ToStatus();
        }
        number = drawn.Value();
    }
    return WrapMessage(message, deviceId,
                       MakeRequestId(DateTime::Now(), numbers[0], numbers[1], numbers[2]), config);
}

Status MessageHelper::WrapMessage(QuarnMessage& message, std::string_view deviceId,
                                  std::string requestId, const Config& config) {
    // Every device stamps WINDOWS: the server expects that value from all of them.
    message.Platform = PlatformType::WINDOWS;
    message.EncryptedDeviceId = std::string(deviceId);
    message.Version = config.SDKVersion;
    message.RequestId = std::move(requestId);
    Result<std::string> checksum = Utilities::GetChecksum(message.GetConcatenatedContent(), config);
    if (!checksum) {
        message.Checksum.reset();
        return Status::Error("the message checksum could not be computed: " + checksum.Message());
    }
    message.Checksum = std::move(checksum.Value());
    return {};
}

std::string MessageHelper::MakeRequestId(const DateTime& localTime, int first, int second,
                                         int third) {
    char numbers[48];
    std::snprintf(numbers, sizeof numbers, "-%05d-%05d-%05d", first, second, third);
    return localTime.ToCompactString() + numbers;
}

MessageHelper::ValidationErrorType MessageHelper::VerifyChecksum(const QuarnMessage& message,
                                                                 const Config& config) {
    const Result<std::string> expected =
        Utilities::GetChecksum(message.GetConcatenatedContent(), config);
    const bool matches =
        expected && message.Checksum && message.Checksum->size() == expected->size() &&
        CRYPTO_memcmp(message.Checksum->data(), expected->data(), expected->size()) == 0;
    return matches ? ValidationErrorType::ERROR_NONE : ValidationErrorType::ERROR_CHECKSUM;
}

Result<QuarnEncryptedMessage> MessageHelper::SealEnvelope(std::string_view json,
                                                          const Config& config) {
    Result<std::string> iv = Random::GetRandomString(
        Random::StringTypeNumeric + Random::StringTypeLowerCase + Random::StringTypeUpperCase,
        IV_LENGTH);
    if (!iv) {
        return iv.ToStatus();
    }
    Result<std::string> cipher = SecurityLibs::EncryptRJ256(config.EncryptionKey, iv.Value(), json);
    if (!cipher) {
        return Result<QuarnEncryptedMessage>::Error("the message could not be encrypted: " +
                                                    cipher.Message());
    }
    cipher->append(iv.Value());
    return QuarnEncryptedMessage{std::move(cipher.Value())};
}

Result<std::string> MessageHelper::OpenEnvelope(const QuarnEncryptedMessage& message,
                                                const Config& config) {
    using Text = Result<std::string>;
    if (!message.EncryptedData) {
        return Text::Error("envelope: EncryptedData is missing");
    }
    const std::string_view text = *message.EncryptedData;
    if (text.size() < kIvLength) {
        return Text::Error("envelope: EncryptedData has " + std::to_string(text.size()) +
                           " characters, fewer than the 16 of its IV");
    }
    if (FirstNonAscii(text) != text.size()) {
        return Text::Error("envelope: EncryptedData holds characters outside ASCII");
    }
    const std::string_view iv = text.substr(text.size() - kIvLength);
    Result<std::string> plain = SecurityLibs::DecryptRJ256(config.EncryptionKey, iv,
                                                           text.substr(0, text.size() - kIvLength));
    if (!plain) {
        return Text::Error("envelope: " + plain.Message());
    }
    std::string& content = plain.Value();
    const std::size_t end = content.find_last_not_of('\0');
    if (end == std::string::npos) {
        return Text::Error("envelope: the content is empty");
    }
    const std::size_t begin = content.find_first_not_of('\0');
    content.resize(end + 1);
    content.erase(0, begin);
    if (content.find('\0') != std::string::npos) {
        return Text::Error("envelope: the content holds a NUL character");
    }
    return plain;
}

}  // namespace protocol

#include "protocol/MessageHelper.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "Decryption.h"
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

/// Where the text between the padding NULs lies, and how many of its characters are not NUL.
struct TextSpan {
    std::size_t Begin = 0;
    std::size_t End = 0;
    std::size_t Characters = 0;
};

// Fixed-size blocks whose bytes are only counted, in byte-wide lanes, so that the pass over the
// whole buffer vectorises: it runs over every body. A block's count fits in one byte.
constexpr std::size_t kScanBlock = 128;

std::uint8_t CountText(const char* bytes, std::size_t size) {
    std::uint8_t characters = 0;
    for (std::size_t i = 0; i < size; ++i) {
        characters = static_cast<std::uint8_t>(characters + (bytes[i] != '\0' ? 1 : 0));
    }
    return characters;
}

// The span of the non-NUL bytes of one block, read whole whatever they hold.
TextSpan SpanInBlock(std::string_view block) {
    TextSpan span{block.size(), 0, 0};
    for (std::size_t i = 0; i < block.size(); ++i) {
        const bool isText = block[i] != '\0';
        span.Begin = std::min(span.Begin, isText ? i : block.size());
        span.End = std::max(span.End, isText ? i + 1 : 0);
    }
    return span;
}

// No early exit and no branch on the bytes, so the time depends on the length alone: the
// blocks are counted, then the first and last blocks holding text are read whole.
TextSpan FindText(std::string_view buffer) {
    if (buffer.empty()) {
        return {};
    }
    const std::size_t blocks = (buffer.size() + kScanBlock - 1) / kScanBlock;
    std::size_t firstBlock = blocks - 1;
    std::size_t lastBlock = 0;
    std::size_t characters = 0;
    for (std::size_t k = 0; k < blocks; ++k) {
        const std::size_t at = k * kScanBlock;
        const std::size_t inBlock = at + kScanBlock <= buffer.size()
                                        ? CountText(buffer.data() + at, kScanBlock)
                                        : CountText(buffer.data() + at, buffer.size() - at);
        firstBlock = std::min(firstBlock, inBlock != 0 ? k : blocks - 1);
        lastBlock = std::max(lastBlock, inBlock != 0 ? k : 0);
        characters += inBlock;
    }
    const std::size_t firstAt = firstBlock * kScanBlock;
    const std::size_t lastAt = lastBlock * kScanBlock;
    const TextSpan first = SpanInBlock(buffer.substr(firstAt, kScanBlock));
    const TextSpan last = SpanInBlock(buffer.substr(lastAt, kScanBlock));
    if (characters == 0) {
        return {buffer.size(), 0, 0};
    }
    return {firstAt + first.Begin, lastAt + last.End, characters};
}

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
    Result<Decryption> decrypted =
        DecryptInFull(config.EncryptionKey, iv, text.substr(0, text.size() - kIvLength));
    if (!decrypted) {
        return Text::Error("envelope: " + decrypted.Message());
    }
    // Scanned before the padding verdict is looked at, so that a wrong padding, an empty
    // content and a stray NUL all cost the same time and none of them tells an attacker which.
    std::string& content = decrypted->Plain;
    const TextSpan span = FindText(content);
    if (!decrypted->PaddingValid) {
        return Text::Error("envelope: " + std::string(kWrongPadding));
    }
    if (span.Characters == 0) {
        return Text::Error("envelope: the content is empty");
    }
    if (span.End - span.Begin != span.Characters) {
        return Text::Error("envelope: the content holds a NUL character");
    }
    content.resize(span.End);
    content.erase(0, span.Begin);
    return std::move(content);
}

}  // namespace protocol

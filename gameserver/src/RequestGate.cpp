#include "RequestGate.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "common/JsonReader.h"

namespace gameserver {
namespace {

using protocol::DateTime;
using protocol::MessageErrorCode;

bool Digits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The time of a request id "yyyyMMddHHmmss-nnnnn-nnnnn-nnnnn" whose numbers lie in 1..99998;
// nothing for any other text.
std::optional<DateTime> RequestIdTime(std::string_view id) {
    if (id.size() != 32 || id[14] != '-' || id[20] != '-' || id[26] != '-' ||
        !Digits(id.substr(0, 14))) {
        return std::nullopt;
    }
    for (const std::size_t at : {15, 21, 27}) {
        const std::string_view number = id.substr(at, 5);
        if (!Digits(number) || number == "00000" || number == "99999") {
            return std::nullopt;
        }
    }
    const std::string iso = std::string(id.substr(0, 4)) + "-" + std::string(id.substr(4, 2)) +
                            "-" + std::string(id.substr(6, 2)) + "T" +
                            std::string(id.substr(8, 2)) + ":" + std::string(id.substr(10, 2)) +
                            ":" + std::string(id.substr(12, 2));
    auto parsed = DateTime::ParseIso8601(iso);
    if (!parsed) {
        return std::nullopt;
    }
    return parsed.Value();
}

void SkipSpace(std::string_view text, std::size_t& at) {
    while (at < text.size() &&
           (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) {
        ++at;
    }
}

bool Take(std::string_view text, std::size_t& at, char wanted) {
    SkipSpace(text, at);
    if (at < text.size() && text[at] == wanted) {
        ++at;
        return true;
    }
    return false;
}

// A JSON string after any white space at `at`, with no escapes, control characters or bytes
// outside ASCII; `at` moves past it. Nothing when the text is not such a string.
std::optional<std::string_view> PlainString(std::string_view text, std::size_t& at) {
    if (!Take(text, at, '"')) {
        return std::nullopt;
    }
    const std::size_t end = text.find('"', at);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view content = text.substr(at, end - at);
    // One pass without an early exit, which the compiler turns into vector code: envelopes
    // are tens of kilobytes.
    const auto* bytes = reinterpret_cast<const unsigned char*>(content.data());
    unsigned bad = 0;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const unsigned byte = bytes[i];
        bad |= static_cast<unsigned>(byte == '\\') | static_cast<unsigned>(byte < 0x20) |
               static_cast<unsigned>(byte >= 0x80);
    }
    if (bad != 0) {
        return std::nullopt;
    }
    at = end + 1;
    return content;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The text of {"EncryptedData":"..."} when the body is exactly that, in any letter case.
std::optional<std::string_view> PlainEnvelope(std::string_view body) {
    std::size_t at = 0;
    if (!Take(body, at, '{')) {
        return std::nullopt;
    }
    const std::optional<std::string_view> name = PlainString(body, at);
    if (!name || !EqualsIgnoringCase(*name, "EncryptedData") || !Take(body, at, ':')) {
        return std::nullopt;
    }
    const std::optional<std::string_view> value = PlainString(body, at);
    if (!value || !Take(body, at, '}')) {
        return std::nullopt;
    }
    SkipSpace(body, at);
    return at == body.size() ? value : std::nullopt;
}

// Any other envelope text, read in one pass: the outermost object may hold one member, so the
// reader stops at a second, and EncryptedData (matched regardless of case) is a string or null.
class EnvelopeReader {
public:
    bool Null() { return Scalar(false); }
    bool Bool(bool) { return Scalar(false); }
    bool Number(std::string_view, bool) { return Scalar(false); }
    bool String(std::string_view text) {
        if (depth_ == 1 && inData_) {
            data_.emplace(text);
        }
        return Scalar(true);
    }
    bool Key(std::string_view name) {
        if (depth_ == 1) {
            if (++members_ > 1) {
                return Stop("the envelope holds more than one member");
            }
            inData_ = EqualsIgnoringCase(name, "EncryptedData");
        }
        return true;
    }
    bool BeginObject() { return Begin(true); }
    bool BeginArray() { return Begin(false); }
    bool EndObject() { return End(); }
    bool EndArray() { return End(); }
    std::string_view Problem() const { return problem_; }

    std::optional<std::string> Data() { return std::move(data_); }

private:
    bool Stop(std::string_view why) {
        problem_ = why;
        return false;
    }
    bool Scalar(bool text) {
        if (depth_ == 0) {
            return Stop("the envelope is not an object");
        }
        return depth_ > 1 || !inData_ || text || Stop("EncryptedData is not a string");
    }
    bool Begin(bool object) {
        if (depth_ == 0 && !object) {
            return Stop("the envelope is not an object");
        }
        if (depth_ == 1 && inData_) {
            return Stop("EncryptedData is not a string");
        }
        ++depth_;
        return true;
    }
    bool End() {
        --depth_;
        return true;
    }

    int depth_ = 0;
    int members_ = 0;
    bool inData_ = false;
    std::optional<std::string> data_;
    std::string problem_;
};

// Envelopes nest nothing; deeper text is refused before it costs stack.
constexpr int kEnvelopeDepth = 64;

}  // namespace

protocol::Result<protocol::QuarnEncryptedMessage> RequestGate::ReadEnvelope(std::string_view body) {
    if (const std::optional<std::string_view> text = PlainEnvelope(body)) {
        return protocol::QuarnEncryptedMessage{std::string(*text)};
    }
    EnvelopeReader reader;
    std::string error;
    if (!dermaga::json::ReadJson(body, reader, kEnvelopeDepth, error)) {
        return protocol::Result<protocol::QuarnEncryptedMessage>::Error("not an envelope: " +
                                                                        error);
    }
    return protocol::QuarnEncryptedMessage{reader.Data()};
}

RequestGate::RequestGate(const ServerConfig& config)
    : protocol_(config.Protocol()),
      versions_(config.Versions),
      windowTicks_(static_cast<std::int64_t>(config.ReplayWindowSeconds) *
                   DateTime::TicksPerSecond) {}

std::int64_t RequestGate::WindowStart() const {
    return DateTime::Now().Ticks - windowTicks_;
}

std::variant<std::int64_t, int> RequestGate::CheckStamp(
    const protocol::QuarnMessage& message) const {
    if (std::find(versions_.begin(), versions_.end(), message.Version) == versions_.end()) {
        return MessageErrorCode::ERROR_CODE_OUTDATED_VERSION;
    }
    if (protocol::MessageHelper::VerifyChecksum(message, protocol_) !=
        protocol::MessageHelper::ValidationErrorType::ERROR_NONE) {
        return MessageErrorCode::ERROR_CODE_INVALID_CHECKSUM;
    }
    const std::optional<DateTime> stamped =
        message.RequestId ? RequestIdTime(*message.RequestId) : std::nullopt;
    if (!stamped) {
        return MessageErrorCode::ERROR_CODE_INVALID_REQUEST_ID;
    }
    // The client stamps its local time, so the window is taken around the server's local time.
    const std::int64_t difference = stamped->Ticks - DateTime::Now().Ticks;
    if (difference > windowTicks_ || difference < -windowTicks_) {
        return MessageErrorCode::ERROR_CODE_INVALID_REQUEST_ID;
    }
    return stamped->Ticks;
}

}  // namespace gameserver

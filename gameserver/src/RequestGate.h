#pragma once

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "gameserver/ServerConfig.h"
#include "protocol/BasicResponse.h"
#include "protocol/MessageHelper.h"

namespace gameserver {

/// A request that passed the gate: its message and the time of its request id, in ticks of
/// the local clock, which the store keeps to refuse a replay.
template <class Message>
struct OpenedRequest {
    Message Request;
    std::int64_t StampTicks = 0;
};

/// The checks every request passes before an endpoint sees it, in this order: the envelope
/// opens and holds the endpoint's message (else 1005, the same answer whatever failed, so the
/// server tells nothing about the padding or the plaintext), the version is accepted (1001),
/// the checksum matches (1002), the request id is well formed and its time within the window
/// around the server's clock (1003). Whether the id was seen before is the store's to say.
class RequestGate {
public:
    explicit RequestGate(const ServerConfig& config);

    /// The message in the request body, or the error code that refuses it.
    template <class Message>
    std::variant<OpenedRequest<Message>, int> Open(std::string_view body) const {
        using protocol::MessageHelper;
        auto envelope = ReadEnvelope(body);
        if (!envelope) {
            return protocol::MessageErrorCode::ERROR_FAIL_TO_DECRYPT_MESSAGE;
        }
        auto message = MessageHelper::DecryptMessage<Message>(envelope.Value(), protocol_);
        if (!message) {
            return protocol::MessageErrorCode::ERROR_FAIL_TO_DECRYPT_MESSAGE;
        }
        std::variant<std::int64_t, int> stamp = CheckStamp(message.Value());
        if (const int* refused = std::get_if<int>(&stamp)) {
            return *refused;
        }
        return OpenedRequest<Message>{std::move(message.Value()), std::get<std::int64_t>(stamp)};
    }

    /// The oldest request id time still inside the window, in local ticks.
    std::int64_t WindowStart() const;

    /// The request body as an envelope: an object whose one member is "EncryptedData". The
    /// body the game sends, that member with a text that needs no escapes, is read directly;
    /// any other body in one pass of the strict JSON reader that stops at a second member, so
    /// that no body costs more than its length.
    static protocol::Result<protocol::QuarnEncryptedMessage> ReadEnvelope(std::string_view body);

private:
    std::variant<std::int64_t, int> CheckStamp(const protocol::QuarnMessage& message) const;

    protocol::Config protocol_;
    std::vector<float> versions_;
    std::int64_t windowTicks_;
};

}  // namespace gameserver

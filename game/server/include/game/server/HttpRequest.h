#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Signal.h"
#include "engine/net/HttpClient.h"
#include "game/server/ClientConfig.h"
#include "protocol/MessageHelper.h"

namespace game {

/// A request or answer body as the debug log shows it: its start and its size. Bodies hold a
/// player's save and profile, so only the debug log shows them, and never whole.
std::string LoggedBody(std::string_view body);

/// One POST of a message to the game server. The message is encrypted into its envelope and
/// posted as JSON; completion is reported through OnRequestDone on a later frame, on the main
/// thread, by a short-lived worker object in the active scene (replacing that scene before the
/// answer arrives drops the completion). One HttpRequest serves one request.
class HttpRequest {
public:
    /// Raised once when the POST has completed, with success or an error.
    engine::Signal<> OnRequestDone;
    /// The request in flight.
    std::shared_ptr<engine::HttpOperation> Client;
    /// Error text of the last request; empty when none.
    std::optional<std::string> ErrorMessage;
    /// Answer text of the last request; empty when none.
    std::optional<std::string> Output;
    /// The URL of the last request (for error answers).
    std::string Url;
    /// What must live until the completion (the request object that owns this): the worker
    /// holds it, so it goes with the worker, also when a scene change drops the completion.
    std::shared_ptr<void> KeepAlive;

    bool IsError() const { return ErrorMessage && !ErrorMessage->empty(); }

    /// Encrypts a wrapped message under the configured keys and posts its envelope. Pass the
    /// message as its own class (its JSON holds the members of that type).
    template <class Message>
    void DoHttpPostRequest(const std::string& url, const Message& message);
    /// Posts a JSON text unchanged (characters outside ASCII become "?").
    void DoHttpPostRequest(const std::string& url, const std::string& jsonData);
    /// Completes on a later frame with this error, as a network failure would, for a request
    /// that cannot be sent (no configuration, a message that cannot be stamped or encrypted).
    void FailLater(const std::string& url, const std::string& error);

    /// Called by the worker when the web request has completed.
    void OnRequestCompleted();
};

template <class Message>
void HttpRequest::DoHttpPostRequest(const std::string& url, const Message& message) {
    auto& settings = engine::World::Current().Service<ServerSettings>();
    auto envelope = protocol::MessageHelper::EncryptMessage(message, settings.Config().protocol);
    if (!envelope) {
        engine::Log::Info("[HTTP Request]: Failed to encrypt data.");
        FailLater(url, "Failed to encrypt data: " + envelope.Message());
        return;
    }
    engine::Log::Info("[HTTP Request]: success encrypting data.");
    auto json = protocol::JsonUtility::Encode(envelope.Value());
    DoHttpPostRequest(url, json ? json.Value() : std::string());
}

}  // namespace game

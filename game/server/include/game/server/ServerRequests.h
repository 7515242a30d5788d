#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "game/server/HttpRequest.h"
#include "protocol/ServerMessages.h"
#include "protocol/ServerResponses.h"

namespace game {

/// The answer given to a caller when no answer of the server could be read: an Error record
/// that says the server could not be reached (with the HTTP status or the network error) or
/// answered something unreadable, so every caller's error path (retry popups) handles it.
template <class Response>
Response FailedAnswer(const HttpRequest& request, const std::string& reason) {
    Response answer;
    protocol::Error error;
    bool unreachable = request.IsError();
    error.Code = std::to_string(request.Client ? request.Client->Status() : 0);
    error.Id = unreachable ? "SERVER_UNREACHABLE" : "BAD_ANSWER";
    error.Target = request.Url;
    error.details = protocol::Json::array({reason});
    answer.Error = std::move(error);
    answer.Message =
        (unreachable ? "Server could not be reached: " : "Server answer could not be read: ") +
        reason;
    return answer;
}

/// What every request class shares: its HttpRequest, the caller's OnComplete, and the
/// decoding of the answer when the request is done.
template <class Response>
class ServerRequest : public std::enable_shared_from_this<ServerRequest<Response>> {
public:
    using Callback = std::function<void(const Response&)>;

    /// Called once with the answer (or a failed answer) unless a scene change dropped it.
    Callback OnComplete;
    HttpRequest httpRequest;

    ServerRequest() {
        httpRequest.OnRequestDone.AddListener([this] { OnRequestDone(); });
    }
    virtual ~ServerRequest() = default;
    ServerRequest(const ServerRequest&) = delete;
    ServerRequest& operator=(const ServerRequest&) = delete;

protected:
    /// Stamps and posts the message to the base URL plus `path`. Whatever goes wrong, the
    /// caller's OnComplete comes on a later frame (a failed answer when nothing could be sent).
    template <class Message>
    void Post(std::string_view path, Message& message) {
        auto& settings = engine::World::Current().Service<ServerSettings>();
        std::string url = settings.Config().baseUrl + std::string(path);
        httpRequest.KeepAlive = this->shared_from_this();
        if (!settings.IsConfigured()) {
            httpRequest.FailLater(url, "no client configuration");
            return;
        }
        if (auto s = protocol::MessageHelper::WrapMessage(message, settings.DeviceId(),
                                                          settings.Config().protocol);
            !s) {
            httpRequest.FailLater(url, s.Message());
            return;
        }
        httpRequest.DoHttpPostRequest(url, message);
    }

    /// Logs what arrived before decoding, at debug level (device validation logs more).
    virtual void LogAnswer() { engine::Log::Debug(LoggedBody(httpRequest.Output.value_or(""))); }

private:
    void OnRequestDone() {
        LogAnswer();
        if (httpRequest.IsError()) {
            Deliver(FailedAnswer<Response>(httpRequest, *httpRequest.ErrorMessage));
            return;
        }
        auto decoded = protocol::JsonUtility::Decode<Response>(httpRequest.Output.value_or(""));
        if (!decoded) {
            Deliver(FailedAnswer<Response>(httpRequest, "unreadable answer: " + decoded.Message()));
            return;
        }
        Deliver(decoded.Value());
    }

    void Deliver(const Response& answer) {
        if (OnComplete) {
            OnComplete(answer);
        }
    }
};

class LoginRequest : public ServerRequest<protocol::LoginResponse> {
public:
    void SendRequest(const std::string& wemp, const std::string& password,
                     const std::string& deviceId);
};

class LogoutRequest : public ServerRequest<protocol::LoginResponse> {
public:
    void SendRequest(const std::string& wemp);
};

class DeviceValidationRequest : public ServerRequest<protocol::DeviceValidationResponse> {
public:
    void SendRequest(const std::string& wemp, const std::string& deviceId);

protected:
    void LogAnswer() override;
};

class LoadSaveRequest : public ServerRequest<protocol::SaveResponse> {
public:
    void SendRequest(const std::string& wemp, const std::string& deviceId);
};

class SubmitSaveRequest : public ServerRequest<protocol::SaveResponse> {
public:
    void SendRequest(const std::string& wemp, const std::string& saveData,
                     const std::string& deviceId);
};

class SubmitScoreRequest : public ServerRequest<protocol::ScoreResponse> {
public:
    void SendRequest(const std::string& wemp, int eventId, int sessionId, int k, int l, int m,
                     int p, int r, const std::string& deviceId);
};

class SubmitPlaySessionRequest : public ServerRequest<protocol::PlaySessionResponse> {
public:
    void SendRequest(const std::string& wemp, int eventId, int sessionId, int totalDuration,
                     int avgDuration, const std::string& deviceId);
};

}  // namespace game

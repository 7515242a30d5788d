/*
 * Groups the server operations by subject: login and device, saves, scores, play sessions.
 * ServerManager holds one of each manager and calls them; the answer comes back later through the
 * completion, not as a return value.
 */
#pragma once

#include <functional>
#include <string>

#include "game/server/ServerRequests.h"

/// The server SDK's stateless managers: each call makes a new request object, forwards its
/// answer to the completion given, and sends it.
namespace game::sdk {

// Has the same signature as ServerCallback, so a facade callback can be passed straight on. A
// receiver that needs the answer after the call must copy it.
template <class Response>
using Completion = std::function<void(const Response&)>;

class LoginManager {
public:
    void Login(const std::string& wemp, const std::string& password, const std::string& deviceId,
               Completion<protocol::LoginResponse> done);
    // Takes no device identifier, yet is answered with the same type as a login.
    void Logout(const std::string& wemp, Completion<protocol::LoginResponse> done);
    void ValidateDevice(const std::string& wemp, const std::string& deviceId,
                        Completion<protocol::DeviceValidationResponse> done);
};

class SaveManager {
public:
    void SubmitSave(const std::string& wemp, const std::string& saveData,
                    const std::string& deviceId, Completion<protocol::SaveResponse> done);
    void LoadSave(const std::string& wemp, const std::string& deviceId,
                  Completion<protocol::SaveResponse> done);
};

class ScoreManager {
public:
    // Seven integers stand side by side, so the compiler cannot notice two swapped arguments.
    void SubmitScore(const std::string& wemp, int eventId, int sessionId, int k, int l, int m,
                     int p, int r, const std::string& deviceId,
                     Completion<protocol::ScoreResponse> done);
};

class PlaySessionManager {
public:
    void SubmitPlaySession(const std::string& wemp, int eventId, int sessionId, int totalDuration,
                           int avgDuration, const std::string& deviceId,
                           Completion<protocol::PlaySessionResponse> done);
};

}  // namespace game::sdk

#pragma once

#include <functional>
#include <string>

#include "game/server/SdkManagers.h"
#include "protocol/ServerResponses.h"

namespace game {

template <class Response>
using ServerCallback = std::function<void(const Response&)>;

/// The game's one door to its server: seven operations, each answered once through its
/// callback on a later frame (a failed answer, with Error set, when the server cannot be
/// reached), unless a scene change drops it.
class IServerManager {
public:
    virtual ~IServerManager() = default;
    virtual void Start() = 0;
    virtual void Login(const std::string& wemp, const std::string& password,
                       const std::string& deviceId,
                       ServerCallback<protocol::LoginResponse> callback) = 0;
    virtual void Logout(const std::string& wemp,
                        ServerCallback<protocol::LoginResponse> callback) = 0;
    virtual void ValidateDevice(const std::string& wemp, const std::string& deviceID,
                                ServerCallback<protocol::DeviceValidationResponse> callback) = 0;
    virtual void SubmitSave(const std::string& wemp, const std::string& saveData,
                            const std::string& deviceID,
                            ServerCallback<protocol::SaveResponse> callback) = 0;
    virtual void RetrieveSave(const std::string& wemp, const std::string& deviceID,
                              ServerCallback<protocol::SaveResponse> callback) = 0;
    virtual void SubmitScore(const std::string& wemp, int eventID, int sessionID, int K, int L,
                             int M, int P, int R, const std::string& deviceID,
                             ServerCallback<protocol::ScoreResponse> callback) = 0;
    virtual void SubmitPlaySession(const std::string& wemp, int eventID, int sessionID,
                                   int totalDuration, int avgDuration, const std::string& deviceID,
                                   ServerCallback<protocol::PlaySessionResponse> callback) = 0;
};

/// The facade over the SDK managers; it logs each outcome as a warning.
class ServerManager : public IServerManager {
public:
    void Start() override;
    void Login(const std::string& wemp, const std::string& password, const std::string& deviceId,
               ServerCallback<protocol::LoginResponse> callback) override;
    void Logout(const std::string& wemp, ServerCallback<protocol::LoginResponse> callback) override;
    void ValidateDevice(const std::string& wemp, const std::string& deviceID,
                        ServerCallback<protocol::DeviceValidationResponse> callback) override;
    void SubmitSave(const std::string& wemp, const std::string& saveData,
                    const std::string& deviceID,
                    ServerCallback<protocol::SaveResponse> callback) override;
    void RetrieveSave(const std::string& wemp, const std::string& deviceID,
                      ServerCallback<protocol::SaveResponse> callback) override;
    void SubmitScore(const std::string& wemp, int eventID, int sessionID, int K, int L, int M,
                     int P, int R, const std::string& deviceID,
                     ServerCallback<protocol::ScoreResponse> callback) override;
    void SubmitPlaySession(const std::string& wemp, int eventID, int sessionID, int totalDuration,
                           int avgDuration, const std::string& deviceID,
                           ServerCallback<protocol::PlaySessionResponse> callback) override;

private:
    // Stateless, so they exist from construction: an operation before Start() cannot meet
    // a missing manager.
    sdk::LoginManager _loginManager;
    sdk::SaveManager _saveManager;
    sdk::ScoreManager _scoreManager;
    sdk::PlaySessionManager _playSessionManager;
};

/// The warning logged for an answer: label, employee number, " : ", Message and, when the
/// answer has an Error, ", errorCode - ", Id, ", " and Code.
std::string ResultLine(const std::string& label, const std::string& wemp,
                       const protocol::BasicResponse& answer);

}  // namespace game

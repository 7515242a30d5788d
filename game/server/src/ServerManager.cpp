/*
 * Forwards game calls to the SDK managers and adds a log line to the answers on the way back. Most
 * operations wrap the caller's callback with Logged, which writes the result and then passes the
 * same answer on. Device validation builds its own wrapper, and score submission passes the
 * callback through unwrapped.
 */
#include "game/server/ServerManager.h"

#include "engine/core/Log.h"

namespace game {

using namespace protocol;

// Absent optional texts print as nothing. With label "LOGIN result for ", wemp "A1" and message
// "ok" the line is "LOGIN result for A1 : ok"; an error with Id "X" and Code "7" adds ", errorCode
// - X, 7".
std::string ResultLine(const std::string& label, const std::string& wemp,
                       const BasicResponse& answer) {
    std::string line = label + wemp + " : " + answer.Message.value_or("");
    if (answer.Error) {
        line += ", errorCode - " + answer.Error->Id.value_or("") + ", " +
                answer.Error->Code.value_or("");
    }
    return line;
}

namespace {
/// A completion that logs the outcome under `label` and passes the answer on.
template <class Response>
sdk::Completion<Response> Logged(std::string label, std::string wemp,
                                 ServerCallback<Response> callback) {
    // The label, wemp and callback are moved into the closure because the answer arrives after the
    // calling method has returned.
    return [label = std::move(label), wemp = std::move(wemp),
            callback = std::move(callback)](const Response& answer) {
        // Successes and failures are both logged at warning level, and before the callback runs,
        // so this line precedes whatever the callback logs.
        engine::Log::Warning(ResultLine(label, wemp, answer));
        if (callback) {
            callback(answer);
        }
    };
}
}  // namespace

void ServerManager::Start() {}

void ServerManager::Login(const std::string& wemp, const std::string& password,
                          const std::string& deviceId, ServerCallback<LoginResponse> callback) {
    _loginManager.Login(wemp, password, deviceId,
                        Logged("LOGIN result for ", wemp, std::move(callback)));
}

void ServerManager::Logout(const std::string& wemp, ServerCallback<LoginResponse> callback) {
    _loginManager.Logout(wemp, Logged("LOGOUT result for ", wemp, std::move(callback)));
}

void ServerManager::ValidateDevice(const std::string& wemp, const std::string& deviceID,
                                   ServerCallback<DeviceValidationResponse> callback) {
    _loginManager.ValidateDevice(
        wemp, deviceID, [wemp, callback = std::move(callback)](const DeviceValidationResponse& a) {
            // The two labels differ by a space, as the operators' log filters expect.
            engine::Log::Warning(ResultLine(
                a.Error ? "DEVICE VAlIDATE result for " : "DEVICE VAlIDATE  result for ", wemp, a));
            if (callback) {
                callback(a);
            }
        });
}

void ServerManager::SubmitSave(const std::string& wemp, const std::string& saveData,
                               const std::string& deviceID, ServerCallback<SaveResponse> callback) {
    _saveManager.SubmitSave(wemp, saveData, deviceID,
                            Logged("SUBMIT SAVE result for ", wemp, std::move(callback)));
}

void ServerManager::RetrieveSave(const std::string& wemp, const std::string& deviceID,
                                 ServerCallback<SaveResponse> callback) {
    _saveManager.LoadSave(wemp, deviceID,
                          Logged("RETRIEVE SAVE result for ", wemp, std::move(callback)));
}

void ServerManager::SubmitScore(const std::string& wemp, int eventID, int sessionID, int K, int L,
                                int M, int P, int R, const std::string& deviceID,
                                ServerCallback<ScoreResponse> callback) {
    // Score answers are passed on without a log line.
    _scoreManager.SubmitScore(wemp, eventID, sessionID, K, L, M, P, R, deviceID,
                              std::move(callback));
}

void ServerManager::SubmitPlaySession(const std::string& wemp, int eventID, int sessionID,
                                      int totalDuration, int avgDuration,
                                      const std::string& deviceID,
                                      ServerCallback<PlaySessionResponse> callback) {
    _playSessionManager.SubmitPlaySession(
        wemp, eventID, sessionID, totalDuration, avgDuration, deviceID,
        Logged("SUBMIT PLAY SESSION result for ", wemp, std::move(callback)));
}

}  // namespace game

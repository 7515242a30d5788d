/*
 * Gives each server operation a plain function call in front of its request class. Every method
 * creates a fresh request through NewRequest, attaches the caller's completion and sends it at
 * once. The methods keep no state between calls, so several operations can be pending together,
 * each with its own request object.
 */
#include "game/server/SdkManagers.h"

#include <memory>

namespace game::sdk {

namespace {
/// A new request whose answer goes to `done` (when there is one), kept alive by its own
/// pending HTTP request until then.
template <class Request, class Response>
std::shared_ptr<Request> NewRequest(Completion<Response> done) {
    auto request = std::make_shared<Request>();
    request->OnComplete = [done = std::move(done)](const Response& answer) {
        // Calling an empty std::function throws, so this test is what lets callers pass no
        // completion.
        if (done) {
            done(answer);
        }
    };
    return request;
}
}  // namespace

void LoginManager::Login(const std::string& wemp, const std::string& password,
                         const std::string& deviceId, Completion<protocol::LoginResponse> done) {
    // The temporary shared_ptr is gone at the end of this statement; from then on the request
    // lives by the reference it took for its pending HTTP operation. The other methods rely on the
    // same thing.
    NewRequest<LoginRequest>(std::move(done))->SendRequest(wemp, password, deviceId);
}

void LoginManager::Logout(const std::string& wemp, Completion<protocol::LoginResponse> done) {
    NewRequest<LogoutRequest>(std::move(done))->SendRequest(wemp);
}

void LoginManager::ValidateDevice(const std::string& wemp, const std::string& deviceId,
                                  Completion<protocol::DeviceValidationResponse> done) {
    NewRequest<DeviceValidationRequest>(std::move(done))->SendRequest(wemp, deviceId);
}

void SaveManager::SubmitSave(const std::string& wemp, const std::string& saveData,
                             const std::string& deviceId, Completion<protocol::SaveResponse> done) {
    NewRequest<SubmitSaveRequest>(std::move(done))->SendRequest(wemp, saveData, deviceId);
}

void SaveManager::LoadSave(const std::string& wemp, const std::string& deviceId,
                           Completion<protocol::SaveResponse> done) {
    NewRequest<LoadSaveRequest>(std::move(done))->SendRequest(wemp, deviceId);
}

void ScoreManager::SubmitScore(const std::string& wemp, int eventId, int sessionId, int k, int l,
                               int m, int p, int r, const std::string& deviceId,
                               Completion<protocol::ScoreResponse> done) {
    NewRequest<SubmitScoreRequest>(std::move(done))
        ->SendRequest(wemp, eventId, sessionId, k, l, m, p, r, deviceId);
}

void PlaySessionManager::SubmitPlaySession(const std::string& wemp, int eventId, int sessionId,
                                           int totalDuration, int avgDuration,
                                           const std::string& deviceId,
                                           Completion<protocol::PlaySessionResponse> done) {
    NewRequest<SubmitPlaySessionRequest>(std::move(done))
        ->SendRequest(wemp, eventId, sessionId, totalDuration, avgDuration, deviceId);
}

}  // namespace game::sdk

/*
 * Turns the arguments of each server operation into its protocol message and posts it to the
 * matching endpoint. Each SendRequest fills a local message and hands it to Post as its last step,
 * so every field has to be set before that call. The answer comes back later, through the
 * completion that the SDK managers attached to the request.
 */
#include "game/server/ServerRequests.h"

#include "protocol/ServerApiUrl.h"

namespace game {

using protocol::ServerApiUrl;

void LoginRequest::SendRequest(const std::string& wemp, const std::string& password,
                               const std::string& deviceId) {
    protocol::LoginMessage message;
    // Aggregate initialisation goes by position: wemp first, then password. Both are strings, so
    // swapping them would still compile.
    message.AuthData = protocol::Auth{wemp, password};
    message.DeviceId = deviceId;
    Post(ServerApiUrl::Login, message);
}

void LogoutRequest::SendRequest(const std::string& wemp) {
    protocol::WempMessage message;
    message.Wemp = wemp;  // DeviceId stays null
    Post(ServerApiUrl::Logout, message);
}

void DeviceValidationRequest::SendRequest(const std::string& wemp, const std::string& deviceId) {
    protocol::DeviceValidationMessage message;
    message.Wemp = wemp;
    message.DeviceId = deviceId;
    Post(ServerApiUrl::ValidateDeviceId, message);
}

// Output and ErrorMessage are optionals and a finished request has just one of them set, so the
// absent one is logged as an empty string.
void DeviceValidationRequest::LogAnswer() {
    engine::Log::Debug(LoggedBody(httpRequest.Output.value_or("")));
    engine::Log::Info(httpRequest.ErrorMessage.value_or(""));
    engine::Log::Debug(LoggedBody(httpRequest.Output.value_or("")));
}

void LoadSaveRequest::SendRequest(const std::string& wemp, const std::string& deviceId) {
    protocol::WempMessage message;
    message.Wemp = wemp;
    // The same message type as for logout, but here the device id is filled in.
    message.DeviceId = deviceId;
    Post(ServerApiUrl::LoadSave, message);
}

void SubmitSaveRequest::SendRequest(const std::string& wemp, const std::string& saveData,
                                    const std::string& deviceId) {
    protocol::SaveMessage message;
    // saveData may be empty: the end-of-run chain submits an empty save on purpose.
    message.NewSave = protocol::Save{wemp, saveData};
    message.DeviceId = deviceId;
    Post(ServerApiUrl::SubmitSave, message);
}

void SubmitScoreRequest::SendRequest(const std::string& wemp, int eventId, int sessionId, int k,
                                     int l, int m, int p, int r, const std::string& deviceId) {
    protocol::ScoreMessage message;
    protocol::Score score;
    score.Wemp = wemp;
    score.EventId = eventId;
    score.SessionId = sessionId;
    // The five points are all plain ints, so the compiler cannot catch a mix-up. The end-of-run
    // chain passes score categories 0 to 4 as k, l, m, p and r, in that order.
    score.KPoint = k;
    score.LPoint = l;
    score.MPoint = m;
    score.PPoint = p;
    score.RPoint = r;
    message.NewScore = score;
    message.DeviceId = deviceId;
    Post(ServerApiUrl::SubmitScore, message);
}

void SubmitPlaySessionRequest::SendRequest(const std::string& wemp, int eventId, int sessionId,
                                           int totalDuration, int avgDuration,
                                           const std::string& deviceId) {
    protocol::PlaySessionMessage message;
    protocol::PlaySession session;
    session.Wemp = wemp;
    session.EventId = eventId;
    session.SessionId = sessionId;
    // Both durations are in seconds, the total first and then the average per play.
    session.DurationInSeconds = totalDuration;
    session.AverageDurationInSeconds = avgDuration;
    message.NewPlaySession = session;
    message.DeviceId = deviceId;
    Post(ServerApiUrl::SubmitPlaySession, message);
}

}  // namespace game

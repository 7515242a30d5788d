/*
 * Sends one JSON POST and reports its outcome later through OnRequestDone. The request hands its
 * KeepAlive reference to a worker component on a new scene object, which waits for the operation,
 * signals completion and then destroys that object. FailLater sends a ready-made failure down the
 * same path, so listeners handle both cases alike.
 */
#include "game/server/HttpRequest.h"

#include "game/server/HttpRequestWorker.h"

namespace game {

namespace {

// Enough of a body to tell which answer it is.
constexpr std::size_t kLoggedBodyChars = 160;

}  // namespace

// A body of 160 bytes or fewer comes back whole; one of 200 bytes yields its first 160 followed by
// "... (200 bytes)".
std::string LoggedBody(std::string_view body) {
    if (body.size() <= kLoggedBodyChars) {
        return std::string(body);
    }
    return std::string(body.substr(0, kLoggedBodyChars)) + "... (" + std::to_string(body.size()) +
           " bytes)";
}

void HttpRequest::DoHttpPostRequest(const std::string& url, const std::string& jsonData) {
    ErrorMessage.reset();
    Output.reset();
    Url = url;
    std::string body = jsonData;
    for (char& c : body) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            c = '?';
        }
    }
    engine::Log::Info("Do http post request to: " + url + " (" + std::to_string(jsonData.size()) +
                      " bytes)");
    engine::Log::Debug("Do http post request to: " + url + " with data " + LoggedBody(jsonData));
    engine::World& world = engine::World::Current();
    auto& client = engine::HttpClient::Of(world);
    client.SetOptions(world.Service<ServerSettings>().Config().http);
    Client = client.Post(url, {{"Content-Type", "application/json"}}, std::move(body));
    // The worker takes over KeepAlive, which leaves this object without it; the listener's raw
    // `this` relies on that reference until completion.
    HttpRequestWorker& worker = HttpRequestWorker::Create(Client, std::move(KeepAlive));
    worker.OnCompleted.AddListener([this] { OnRequestCompleted(); });
}

void HttpRequest::FailLater(const std::string& url, const std::string& error) {
    ErrorMessage.reset();
    Output.reset();
    Url = url;
    Client = engine::HttpOperation::Failed(error);
    HttpRequestWorker& worker = HttpRequestWorker::Create(Client, std::move(KeepAlive));
    worker.OnCompleted.AddListener([this] { OnRequestCompleted(); });
}

// Sets either Output or ErrorMessage, and does so before OnRequestDone because the listeners read
// them.
void HttpRequest::OnRequestCompleted() {
    if (!Client->IsError()) {
        engine::Log::Info("HttpRequest OK: HTTP " + std::to_string(Client->Status()) + ", " +
                          std::to_string(Client->Body().size()) + " bytes");
        engine::Log::Debug("HttpRequest OK: " + LoggedBody(Client->Body()));
        Output = Client->Body();
    } else {
        engine::Log::Error("HttpRequest Error: " + Client->Error());
        ErrorMessage = Client->Error();
    }
    OnRequestDone.Invoke();
}

HttpRequestWorker& HttpRequestWorker::Create(std::shared_ptr<engine::HttpOperation> request,
                                             std::shared_ptr<void> keepAlive) {
    engine::SceneObject& object = engine::SceneObject::Create("HttpWorker");
    auto& worker = object.AddComponent<HttpRequestWorker>();
    worker.request_ = std::move(request);
    worker.keepAlive_ = std::move(keepAlive);
    return worker;
}

void HttpRequestWorker::Start() {
    StartRoutine(Run());
}

engine::Routine HttpRequestWorker::Run() {
    co_await engine::WaitFor(request_);
    OnCompleted.Invoke();
    // Comes last because the worker holds keepAlive_: destroying it earlier could free the request
    // whose listener is being called.
    engine::Destroy(&Owner());
}

}  // namespace game

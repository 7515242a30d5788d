#include "game/server/HttpRequest.h"

#include "game/server/HttpRequestWorker.h"

namespace game {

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
    engine::Log::Info("Do http post request to: " + url + " with data " + jsonData);
    engine::World& world = engine::World::Current();
    auto& client = engine::HttpClient::Of(world);
    client.SetOptions(world.Service<ServerSettings>().Config().http);
    Client = client.Post(url, {{"Content-Type", "application/json"}}, std::move(body));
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

void HttpRequest::OnRequestCompleted() {
    if (!Client->IsError()) {
        engine::Log::Info("HttpRequest OK: " + Client->Body());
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
    engine::Destroy(&Owner());
}

}  // namespace game

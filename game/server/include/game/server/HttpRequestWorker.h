#pragma once

#include <memory>

#include "engine/core/Signal.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"

namespace game {

/// Watches one web request from a scene object of its own ("HttpWorker"): when the request
/// has completed it raises OnCompleted and destroys its object.
class HttpRequestWorker : public engine::Component {
public:
    engine::Signal<> OnCompleted;

    /// Makes the worker for one web request in the active scene and returns it; it holds
    /// `keepAlive` until it is destroyed.
    static HttpRequestWorker& Create(std::shared_ptr<engine::HttpOperation> request,
                                     std::shared_ptr<void> keepAlive = nullptr);

protected:
    void Start() override;

private:
    engine::Routine Run();
    std::shared_ptr<engine::HttpOperation> request_;
    std::shared_ptr<void> keepAlive_;
};

}  // namespace game

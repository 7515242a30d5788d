#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace engine {

/// How the HTTP client connects. Timeouts end a request with an error instead of holding its
/// caller forever.
struct HttpOptions {
    /// Seconds to establish a connection (TCP and TLS); 0 means the library default.
    long connectTimeoutSeconds = 10;
    /// Seconds for the whole request, from connecting to the last byte of the answer.
    long totalTimeoutSeconds = 30;
    /// A CA bundle for TLS peer verification; empty uses the system's. Verification is always on.
    std::string caFile;
    /// The largest answer body kept; a larger answer ends the request with an error, so that a
    /// broken or hostile server cannot fill the game's memory.
    std::size_t maxAnswerBytes = 8 * 1024 * 1024;
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// One HTTP request in flight. `IsDone()` becomes true on a later frame; then either `Error()`
/// holds the reason (a network failure, a timeout, an answer over the size limit, or an HTTP
/// status of 400 and above) or
/// `Body()` holds the answer text.
class HttpOperation {
public:
    bool IsDone() const { return done_; }
    bool IsError() const { return !error_.empty(); }
    /// Why the request failed; empty on success.
    const std::string& Error() const { return error_; }
    /// The answer text (also kept for an HTTP error status, for diagnostics).
    const std::string& Body() const { return body_; }
    /// The HTTP status; 0 when no answer arrived.
    long Status() const { return status_; }

    /// An operation that has already failed (a request that could not even be started), so
    /// callers handle it on the same path as a network failure.
    static std::shared_ptr<HttpOperation> Failed(std::string error) {
        auto op = std::make_shared<HttpOperation>();
        op->error_ = std::move(error);
        op->done_ = true;
        return op;
    }

private:
    friend class HttpClient;
    bool done_ = false;
    long status_ = 0;
    std::string body_;
    std::string error_;
};

/// An asynchronous HTTP client on libcurl's multi interface. It runs no threads of its own:
/// transfers advance when the world polls it at the start of each frame, on the main thread,
/// so completions are seen by routines and callbacks there.
class HttpClient : public WorldSystem {
public:
    explicit HttpClient(HttpOptions options = {});
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Changes how requests started from now on connect.
    void SetOptions(HttpOptions options);
    /// Starts a POST of `body` with exactly the given headers.
    std::shared_ptr<HttpOperation> Post(const std::string& url, const HttpHeaders& headers,
                                        std::string body);
    /// Advances the transfers and completes finished ones. The world calls it every frame.
    void Poll();
    /// Number of requests still in flight.
    std::size_t Pending() const;
    /// Runs the requests in flight until each has its answer (or has failed on its own
    /// timeout), blocking; the answers are seen on the next poll as if they had just arrived.
    /// Runs without a clock of their own use it, so that an answer never depends on how fast
    /// the server was.
    void FinishPending();

    void BeginFrame() override { Poll(); }

    /// The client of the current world, added on first use.
    static HttpClient& Of(World& world);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gameserver/store/Result.h"

namespace spdlog {
class logger;
}

namespace gameserver {

/// How the HTTP layer listens and how long it waits.
struct HttpSettings {
    std::string Host;
    std::uint16_t Port = 0;
    int IoThreads = 2;
    int Workers = 32;
    /// Requests for these paths run on a pool of their own, of SlowWorkers threads, so that
    /// however many of them come the other requests never wait behind them.
    std::vector<std::string> SlowPaths;
    int SlowWorkers = 1;
    /// The paths the handler serves; a request for any other is answered NotFound() by its
    /// connection's own thread, without a hand-off to the workers. Empty: the handler gets all.
    std::vector<std::string> ServedPaths;
    int MaxConnections = 10000;
    int MaxConnectionsPerAddress = 1000;
    std::size_t MaxBodyBytes = 0;
    /// Smaller body limits for these paths, whose messages are never larger.
    std::vector<std::pair<std::string, std::size_t>> PathBodyLimits;
    std::chrono::seconds ReadTimeout{10};
    std::chrono::seconds WriteTimeout{10};
    std::chrono::seconds IdleTimeout{60};
    /// How long a new connection may stay silent; IdleTimeout holds between requests.
    std::chrono::seconds FirstByteTimeout{5};
    /// PEM files; both empty serves plain HTTP.
    std::filesystem::path TlsCertificate;
    std::filesystem::path TlsPrivateKey;
};

/// A complete request as the handler sees it.
struct HttpRequestView {
    std::string_view Method;
    /// The path without the query.
    std::string_view Path;
    std::string_view Body;
    /// The client's address.
    std::string_view Peer;
};

/// The answer to one request.
struct HttpReply {
    unsigned Status = 200;
    std::string Body;
    std::string ContentType = "application/json";
};

/// The answer to a request for a path nobody serves.
HttpReply NotFound();

/// Runs on a worker thread, never on a connection thread, so it may block.
using HttpHandler = std::function<HttpReply(const HttpRequestView&)>;

/// An HTTP/1.1 server on Boost.Beast: asynchronous connections on a few threads with read,
/// write and idle timeouts, a body size limit and connection limits in all and per address,
/// keep-alive, optional TLS, and every complete request handed to a pool of worker threads. Slow
/// and idle connections cost no thread.
class HttpServer {
public:
    /// Binds, listens and starts accepting.
    static Result<std::unique_ptr<HttpServer>> Start(const HttpSettings& settings,
                                                     HttpHandler handler,
                                                     std::shared_ptr<spdlog::logger> log);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    /// The port it listens on (the chosen one when the settings asked for 0).
    std::uint16_t Port() const;
    /// Stops accepting, lets requests in progress finish for a few seconds, closes every
    /// connection and joins the threads. Called by the destructor too.
    void Stop();

private:
    struct Impl;
    explicit HttpServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace gameserver

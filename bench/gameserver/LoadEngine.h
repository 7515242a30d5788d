#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace gameserver::bench {

/// What one load run sends and how hard.
struct LoadSettings {
    std::string Host = "127.0.0.1";
    std::uint16_t Port = 0;
    std::string Path = "/";
    /// Kept-alive connections, each with one request in flight at a time.
    int Connections = 64;
    /// Threads running the connections (and building the bodies).
    int Threads = 2;
    /// How long to send; requests still in flight at the end are waited for.
    std::chrono::milliseconds Duration{10'000};
    /// Requests per second over all connections; 0 sends each request as soon as the previous
    /// answer came (closed loop).
    double Rate = 0;
    /// Stop each connection after this many requests; 0 for no limit.
    int RequestsPerConnection = 0;
    /// The body of a connection's next request; called on the connection's thread.
    std::function<std::string(int connection)> Body;
    /// Whether an answer counts as a success.
    std::function<bool(int connection, unsigned status, std::string_view body)> Accept;
};

/// What a run measured. Latency runs from the time a request was due (with a rate) or sent
/// (without), so a stalled server is not hidden by requests that were never sent.
struct LoadReport {
    std::uint64_t Requests = 0;
    std::uint64_t Errors = 0;
    double Seconds = 0;
    double PerSecond = 0;
    double P50Ms = 0;
    double P99Ms = 0;
    double MaxMs = 0;
};

/// Runs the load against an HTTP/1.1 server.
LoadReport RunLoad(const LoadSettings& settings);

}  // namespace gameserver::bench

#pragma once

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "gameserver/ServerConfig.h"

namespace gameserver {

/// Counts failed logins per account and per client address over a sliding window. Kept in the
/// memory of one process: with several processes each counts the failures it sees.
class LoginLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit LoginLimiter(const LoginLimits& limits) : limits_(limits) {}

    /// False once the account or the address has reached its limit within the window.
    bool Allowed(std::string_view account, std::string_view address, Clock::time_point now);
    void RecordFailure(std::string_view account, std::string_view address, Clock::time_point now);
    /// A successful login clears the account's failures (the address keeps its count).
    void RecordSuccess(std::string_view account);

private:
    using Failures = std::deque<Clock::time_point>;
    using Table = std::unordered_map<std::string, Failures>;

    bool Reached(Table& table, std::string_view key, int limit, Clock::time_point now);
    void Add(Table& table, std::string_view key, int limit, Clock::time_point now);
    void Sweep(Clock::time_point now);

    LoginLimits limits_;
    std::mutex mutex_;
    Table accounts_;
    Table addresses_;
    Clock::time_point nextSweep_{};
};

}  // namespace gameserver

#pragma once

#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Answers.h"
#include "HttpServer.h"
#include "RequestGate.h"
#include "gameserver/ServerConfig.h"
#include "gameserver/store/Store.h"

namespace spdlog {
class logger;
}

namespace gameserver {

/// The protocol endpoints: each request's body is opened by the gate, checked for the members
/// its endpoint needs, and carried out in one store transaction together with the claim of its
/// request id. Protocol errors are answered with HTTP 200 and the Error record, so that the
/// game shows them; only requests that are not for an endpoint get an HTTP error.
class Service {
public:
    /// Fails when the password settings cannot hash.
    static Result<std::unique_ptr<Service>> Create(const ServerConfig& config, store::Store& store,
                                                   std::shared_ptr<spdlog::logger> log);

    /// Handles one HTTP request; called on worker threads, many at once.
    HttpReply Handle(const HttpRequestView& request);

    /// The paths Handle serves; it answers any other NotFound().
    static std::vector<std::string> Paths();
    /// The paths whose requests hash passwords: the HTTP layer runs them on workers of their
    /// own, as many as there are cores (argon2id takes tens of megabytes and a core per hash),
    /// so that a flood of logins queues behind itself and never in front of a save.
    static std::vector<std::string> HashingPaths();
    /// The largest body of each endpoint whose messages are small; a save may use the whole
    /// body limit.
    static std::vector<std::pair<std::string, std::size_t>> BodyLimits();

private:
    using Route = std::pair<std::string_view, Answer (Service::*)(const HttpRequestView&)>;
    static std::span<const Route> Routes();

    // What a transaction found besides doing its work.
    enum class Outcome { Done, Replayed, NotBound };
    using Guarded = std::function<Status(store::Transaction&)>;

    Service(const ServerConfig& config, store::Store& store, std::shared_ptr<spdlog::logger> log,
            std::string dummyHash);

    Answer Login(const HttpRequestView& request);
    Answer Logout(const HttpRequestView& request);
    Answer ValidateDevice(const HttpRequestView& request);
    Answer SubmitSave(const HttpRequestView& request);
    Answer LoadSave(const HttpRequestView& request);
    Answer SubmitScore(const HttpRequestView& request);
    Answer SubmitPlaySession(const HttpRequestView& request);

    // Claims the request id; a replay sets outcome to Replayed.
    static Status Claim(store::Transaction& transaction, const std::string& requestId,
                        std::int64_t stampTicks, Outcome& outcome);
    // The outcome of a transaction that wrote, or its failure.
    static Result<Outcome> Concluded(const Status& written, Outcome outcome);
    // One transaction that claims the request id, checks that the account is bound to the
    // device and runs work.
    Result<Outcome> RunGuarded(const std::string& requestId, std::int64_t stampTicks,
                               const std::string& wemp, const std::string& deviceId,
                               const Guarded& work);
    // The answer for a guarded transaction that did not do its work, or for a store failure.
    Answer Refused(const Result<Outcome>& outcome, const std::string& wemp);
    // Forgets request ids and login attempts that have left their windows, now and then.
    void ForgetOldRequestIds();
    // Counts one attempt of the subject in the store; the attempts within its window.
    Result<std::int64_t> CountAttempt(store::Transaction& transaction,
                                      const std::string& subject) const;
    // Counts a login attempt against the account and the address (their store subjects); false
    // when either is over its limit.
    Result<bool> ClaimLoginAttempt(store::Transaction& transaction, const std::string& account,
                                   const std::string& address) const;

    ServerConfig config_;
    store::Store& store_;
    std::shared_ptr<spdlog::logger> log_;
    RequestGate gate_;
    // Compared against when the account does not exist, so that every failed login costs one
    // hash verification.
    std::string dummyHash_;
    std::atomic<std::int64_t> nextForget_{0};
};

/// The name of the first member that is absent, if any.
std::optional<std::string_view> FirstMissing(
    std::initializer_list<std::pair<std::string_view, bool>> members);

}  // namespace gameserver

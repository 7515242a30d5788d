/*
 * Turns HTTP requests into protocol answers: Handle looks the path up in the table from Routes,
 * calls the endpoint method found there, logs the result with its duration and builds the reply.
 * RunGuarded runs a piece of work in a store transaction and reports an Outcome; Refused turns a
 * failure, or an Outcome other than Done, into an error answer. Login attempts are counted in the
 * store per account and per address. Served requests also drive the cleanup of old rows, and the
 * atomic nextForget_ lets one thread take each turn.
 */
#include "Service.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "LogText.h"
#include "protocol/ServerApiUrl.h"

namespace gameserver {
namespace {

using protocol::MessageErrorCode;
using protocol::ServerApiUrl;

// How often the request ids that left the window are deleted.
constexpr auto kForgetInterval = std::chrono::seconds(60);

// Monotonic milliseconds, used to pace the cleanup, so a change of the system time neither stalls
// nor hurries it. Never compare it with UnixMilliseconds: the two count from different starting
// points.
std::int64_t SteadyNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t UnixMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// The order of the list decides which name is reported: {A present, B absent, C absent} gives B.
// The result is a view, so the characters of the name must outlive it.
std::optional<std::string_view> FirstMissing(
    std::initializer_list<std::pair<std::string_view, bool>> members) {
    for (const auto& [name, present] : members) {
        if (!present) {
            return name;
        }
    }
    return std::nullopt;
}

// The settings are copied, but the store is kept by reference and must outlive the service.
Service::Service(const ServerConfig& config, store::Store& store,
                 std::shared_ptr<spdlog::logger> log, std::string dummyHash)
    : config_(config),
      store_(store),
      log_(std::move(log)),
      gate_(config),
      dummyHash_(std::move(dummyHash)) {}

std::vector<std::pair<std::string, std::size_t>> Service::BodyLimits() {
    // Ten times the largest such message the game sends, envelope and Base64 included.
    constexpr std::size_t kSmallMessage = 16 * 1024;
    // A path left out of this list gets no entry, so a new endpoint with small messages has to be
    // added here as well as in Routes.
    std::vector<std::pair<std::string, std::size_t>> limits;
    for (const std::string_view path :
         {ServerApiUrl::Login, ServerApiUrl::Logout, ServerApiUrl::ValidateDeviceId,
          ServerApiUrl::LoadSave, ServerApiUrl::SubmitScore, ServerApiUrl::SubmitPlaySession}) {
        limits.emplace_back(path, kSmallMessage);
    }
    return limits;
}

std::vector<std::string> Service::HashingPaths() {
    return {std::string(ServerApiUrl::Login)};
}

Result<std::unique_ptr<Service>> Service::Create(const ServerConfig& config, store::Store& store,
                                                 std::shared_ptr<spdlog::logger> log) {
    Result<std::string> password = GenerateKey(32);
    if (!password) {
        return password.ToStatus();
    }
    // The generated password is dropped once hashed. Hashing with the configured settings makes a
    // check against the dummy cost what those settings cost.
    Result<std::string> dummy = HashPassword(password.Value(), config.Passwords);
    if (!dummy) {
        return dummy.ToStatus();
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<Service>(
        new Service(config, store, std::move(log), std::move(dummy.Value())));
}

std::span<const Service::Route> Service::Routes() {
    // Static storage keeps the returned span valid after the call. Handle and Paths both read this
    // table, so an entry added here is served and listed together.
    static constexpr Route kRoutes[] = {
        {ServerApiUrl::Login, &Service::Login},
        {ServerApiUrl::Logout, &Service::Logout},
        {ServerApiUrl::ValidateDeviceId, &Service::ValidateDevice},
        {ServerApiUrl::SubmitSave, &Service::SubmitSave},
        {ServerApiUrl::LoadSave, &Service::LoadSave},
        {ServerApiUrl::SubmitScore, &Service::SubmitScore},
        {ServerApiUrl::SubmitPlaySession, &Service::SubmitPlaySession},
    };
    return kRoutes;
}

std::vector<std::string> Service::Paths() {
    std::vector<std::string> paths;
    for (const Route& route : Routes()) {
        paths.emplace_back(route.first);
    }
    return paths;
}

HttpReply Service::Handle(const HttpRequestView& request) {
    const std::span<const Route> routes = Routes();
    // The match is exact: a path with an extra trailing slash finds no route.
    const auto endpoint = std::find_if(routes.begin(), routes.end(), [&](const Route& route) {
        return route.first == request.Path;
    });
    if (endpoint == routes.end()) {
        return NotFound();
    }
    if (request.Method != "POST") {
        return HttpReply{405, "only POST is served\n", "text/plain"};
    }
    const auto started = std::chrono::steady_clock::now();
    Answer answer = (this->*(endpoint->second))(request);
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    // Runs after the duration is taken, so a cleanup does not show in the logged time, though this
    // request's reply does wait for it.
    ForgetOldRequestIds();
    if (answer.Code == 0) {
        // Checked first so that LogText does no work when debug logging is off.
        if (log_->should_log(spdlog::level::debug)) {
            log_->debug("{} from {} for {}: ok ({:.1f} ms)", request.Path, request.Peer,
                        LogText(answer.Wemp), milliseconds);
        }
        return HttpReply{200, std::move(answer.Body)};
    }
    const auto level = answer.Code == MessageErrorCode::ERROR_INTERNAL_SERVER_ERROR
                           ? spdlog::level::err
                           : spdlog::level::info;
    log_->log(level, "{} from {} for {}: error {} {} ({:.1f} ms)", request.Path, request.Peer,
              answer.Wemp.empty() ? "-" : LogText(answer.Wemp), answer.Code, answer.Target,
              milliseconds);
    return HttpReply{200, ErrorBody(answer.Code, answer.Target)};
}

// A replay still returns success, so callers must test both the status and outcome. On a store
// error outcome stays as it was.
Status Service::Claim(store::Transaction& transaction, const std::string& requestId,
                      std::int64_t stampTicks, Outcome& outcome) {
    Result<bool> claimed = transaction.ClaimRequestId(requestId, stampTicks);
    if (claimed && !claimed.Value()) {
        outcome = Outcome::Replayed;
    }
    return claimed.ToStatus();
}

// A failure wins over the outcome, which the work may have set before the commit failed.
Result<Service::Outcome> Service::Concluded(const Status& written, Outcome outcome) {
    if (!written) {
        return written;
    }
    return outcome;
}

Result<Service::Outcome> Service::RunGuarded(const std::string& requestId, std::int64_t stampTicks,
                                             const std::string& wemp, const std::string& deviceId,
                                             const Guarded& work) {
    Outcome outcome = Outcome::Done;
    Status written = store_.Write([&](store::Transaction& transaction) -> Status {
        // The claim comes first and shares the transaction with the work: a replay stops here
        // before anything else is done, and if the work fails later the claim is undone with it,
        // leaving the id unused.
        if (Status claimed = Claim(transaction, requestId, stampTicks, outcome);
            !claimed || outcome != Outcome::Done) {
            return claimed;
        }
        Result<std::optional<store::Account>> account = transaction.FindAccount(wemp);
        if (!account) {
            return account.ToStatus();
        }
        // An account signed in nowhere has no DeviceId, which compares unequal to any string and
        // so is refused too. Returning success here commits the transaction, so the request id
        // stays used up although the work never ran.
        if (!account.Value() || account.Value()->DeviceId != deviceId) {
            outcome = Outcome::NotBound;
            return {};
        }
        return work(transaction);
    });
    return Concluded(written, outcome);
}

// Must not be called with Done: the last branch takes every outcome other than Replayed and would
// report an unregistered device.
Answer Service::Refused(const Result<Outcome>& outcome, const std::string& wemp) {
    Answer answer;
    if (!outcome) {
        log_->error("store failure for {}: {}", LogText(wemp), outcome.Message());
        answer = Refusal(MessageErrorCode::ERROR_INTERNAL_SERVER_ERROR);
    } else if (outcome.Value() == Outcome::Replayed) {
        answer = Refusal(MessageErrorCode::ERROR_CODE_INVALID_REQUEST_ID, "RequestId");
    } else {
        answer = Refusal(MessageErrorCode::ERROR_CODE_NOT_REGISTERED_DEVICE, "DeviceId");
    }
    // Set after the branches because each of them replaces the whole answer; Handle logs this
    // name.
    answer.Wemp = wemp;
    return answer;
}

Result<std::int64_t> Service::CountAttempt(store::Transaction& transaction,
                                           const std::string& subject) const {
    // Wall-clock time, which every server on the store shares.
    const std::int64_t now = UnixMilliseconds();
    // The window is widened to 64 bits before it is turned into milliseconds. A window of 300
    // seconds starts at now - 300000.
    return transaction.ClaimLoginAttempt(subject, now,
                                         now - std::int64_t{config_.Limits.WindowSeconds} * 1000);
}

// Both counters go up before either is compared, so an attempt over the account limit still counts
// against the address. The counts include the current attempt: with a limit of 5 the fifth passes
// and the sixth gives false. A store failure is an error, not false.
Result<bool> Service::ClaimLoginAttempt(store::Transaction& transaction, const std::string& account,
                                        const std::string& address) const {
    Result<std::int64_t> byAccount = CountAttempt(transaction, account);
    if (!byAccount) {
        return byAccount.ToStatus();
    }
    Result<std::int64_t> byAddress = CountAttempt(transaction, address);
    if (!byAddress) {
        return byAddress.ToStatus();
    }
    return byAccount.Value() <= config_.Limits.FailuresPerAccount &&
           byAddress.Value() <= config_.Limits.FailuresPerAddress;
}

void Service::ForgetOldRequestIds() {
    const std::int64_t now = SteadyNow();
    std::int64_t due = nextForget_.load();
    // Of several threads that see the same due time, the exchange lets one through and the rest
    // return. The next turn is set before the work: a cleanup at 100000 ms moves it to 160000, so
    // a failed one is also retried no sooner than that.
    if (now < due ||
        !nextForget_.compare_exchange_strong(
            due,
            now + std::chrono::duration_cast<std::chrono::milliseconds>(kForgetInterval).count())) {
        return;
    }
    // Ids older than the window are refused by their time already; keep one more window
    // anyway, so that a slow clock step never revives one.
    const std::int64_t before =
        gate_.WindowStart() -
        static_cast<std::int64_t>(config_.ReplayWindowSeconds) * protocol::DateTime::TicksPerSecond;
    // Milliseconds here, ticks above. This is the same clock and window length as in CountAttempt,
    // so only attempts whose window has already run out are deleted.
    const std::int64_t loginWindowStart =
        UnixMilliseconds() - std::int64_t{config_.Limits.WindowSeconds} * 1000;
    Status forgotten = store_.Write([&](store::Transaction& transaction) {
        if (Status ids = transaction.ForgetRequestIdsBefore(before); !ids) {
            return ids;
        }
        return transaction.ForgetLoginAttemptsBefore(loginWindowStart);
    });
    // A failure undoes both deletions and is only logged; the request that triggered the cleanup
    // keeps its answer.
    if (!forgotten) {
        log_->warn("cannot forget old request ids: {}", forgotten.Message());
    }
}

}  // namespace gameserver

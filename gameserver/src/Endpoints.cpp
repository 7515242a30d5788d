/*
 * Answers the game's requests for login, logout, device checks, saves, scores and play sessions.
 * Each handler opens the body through gate_, which gives either a refusal code or the decoded
 * message with its stamp, then looks for missing members, works in a store transaction and builds
 * a response record. Login, Logout and ValidateDevice claim the request id inside their own
 * transaction; the others hand the id, employee and device to RunGuarded. What a transaction's
 * lambda finds or decides comes back through captured locals.
 */
#include <spdlog/spdlog.h>

#include <chrono>

#include "Service.h"
#include "protocol/ServerMessages.h"
#include "protocol/ServerResponses.h"

namespace gameserver {
namespace {

namespace proto = protocol;
using proto::MessageErrorCode;

// Absent and empty texts both count as missing members.
bool Present(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// The member's dotted path, such as "NewSave.Wemp", becomes the Target of the answer and tells the
// caller what was lacking.
Answer Missing(std::string_view member) {
    return Refusal(MessageErrorCode::ERROR_CODE_INSUFFICIENT_PARAM, std::string(member));
}

// Whole seconds since 1970 from the wall clock, the form in which saves, scores and play sessions
// are stamped.
std::int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Holds one of the argon2id slots for its lifetime.
class HashSlot {
public:
    // Waits while all slots are taken. The 1024 is the least maximum the semaphore type must
    // support, not the number of slots; that is set where the semaphore is built.
    explicit HashSlot(std::counting_semaphore<1024>& slots) : slots_(slots) { slots_.acquire(); }
    ~HashSlot() { slots_.release(); }
    // A copy would release a slot it never acquired and so raise the limit.
    HashSlot(const HashSlot&) = delete;
    HashSlot& operator=(const HashSlot&) = delete;

private:
    // Only a reference, so the semaphore must outlive the slot.
    std::counting_semaphore<1024>& slots_;
};

}  // namespace

// Signs a device in to an account. The work is split into two transactions with the password check
// between them, so that the slow hashing and the wait for a slot do not hold the store: the first
// claims the request id and reads the account, the second stores the device and, if there is one,
// the new hash.
Answer Service::Login(const HttpRequestView& request) {
    auto opened = gate_.Open<proto::LoginMessage>(request.Body);
    if (const int* refused = std::get_if<int>(&opened)) {
        return Refusal(*refused);
    }
    // Named references, not a structured binding: the lambdas below use them, which clang 14
    // (the fuzz build) does not allow for bindings.
    auto& message = std::get<0>(opened).Request;
    const std::int64_t stampTicks = std::get<0>(opened).StampTicks;
    const std::optional<proto::Auth>& auth = message.AuthData;
    // The whole list is evaluated before FirstMissing sees it, so each entry guards its own
    // access: "auth &&" keeps an absent AuthData from being dereferenced. The parent stands before
    // its members so that it is the one named when it is absent.
    if (auto missing = FirstMissing({{"AuthData", auth.has_value()},
                                     {"AuthData.Wemp", auth && Present(auth->Wemp)},
                                     {"AuthData.Password", auth && Present(auth->Password)},
                                     {"DeviceId", Present(message.DeviceId)}})) {
        return Missing(*missing);
    }
    // The check above makes both dereferences valid. The reference points into opened, which lives
    // until the handler returns.
    const std::string& wemp = *auth->Wemp;
    std::optional<store::Account> account;
    // The transaction's second result beside its Status: it stays Done unless the request is to be
    // refused for a reason that is not a store failure.
    Outcome outcome = Outcome::Done;
    Status found = store_.Write([&](store::Transaction& transaction) -> Status {
        // Stops in two cases: a failed status is a store error, while an outcome other than Done
        // refuses the request under a successful status. RequestId is not among the members tested
        // above, so this relies on Open to accept only messages that have one.
        if (Status claimed = Claim(transaction, *message.RequestId, stampTicks, outcome);
            !claimed || outcome != Outcome::Done) {
            return claimed;
        }
        Result<std::optional<store::Account>> read = transaction.FindAccount(wemp);
        if (read) {
            account = std::move(read.Value());
        }
        return read.ToStatus();
    });
    // Concluded joins the status and the outcome into one result, and Refused turns that into the
    // answer, with the employee number for the log.
    if (Result<Outcome> result = Concluded(found, outcome); !result || outcome != Outcome::Done) {
        return Refused(result, wemp);
    }

    // Unknown accounts, wrong passwords and refused attempts all cost one verification and
    // get the same answer, so neither the answer nor its time tells them apart.
    const auto now = LoginLimiter::Clock::now();
    // The verdict is only noted here and acted on after the verification; returning at once would
    // make a blocked attempt faster than the others. The same now serves for the check and for the
    // recorded failure.
    const bool allowed = limiter_.Allowed(wemp, request.Peer, now);
    bool verified = false;
    {
        // The inner block ends the slot's life right after the verification, so it is free again
        // before the logging and the second transaction.
        HashSlot slot(hashing_);
        // dummyHash_ gives an unknown account something to verify against. Even a match with it
        // signs nobody in, because the test below also requires an account.
        verified = VerifyPassword(account ? account->PasswordHash : dummyHash_, *auth->Password);
    }
    if (!allowed || !account || !verified) {
        // An attempt the limiter already refused is not recorded as a further failure.
        if (allowed) {
            limiter_.RecordFailure(wemp, request.Peer, now);
        }
        log_->warn("failed login for {} from {}{}", wemp, request.Peer,
                   allowed ? "" : " (too many failures)");
        Answer answer = Refusal(MessageErrorCode::ERROR_CODE_FAILED_LOGIN);
        answer.Wemp = wemp;
        return answer;
    }
    // Reached only when the attempt was allowed, the account exists and the password matched.
    limiter_.RecordSuccess(wemp);

    // The clear password is at hand only during a login, so this is the moment to renew a hash
    // that no longer fits config_.Passwords. If hashing fails, rehashed stays empty and the login
    // goes on with the old hash.
    std::optional<std::string> rehashed;
    if (PasswordNeedsRehash(account->PasswordHash, config_.Passwords)) {
        // The first slot has been given back by now. Taking a second one while still holding it
        // could leave logins waiting for each other.
        HashSlot slot(hashing_);
        Result<std::string> hash = HashPassword(*auth->Password, config_.Passwords);
        if (hash) {
            rehashed = std::move(hash.Value());
        }
    }
    std::optional<store::Event> event;
    // Device, new hash and active event are handled in one transaction, and the first failure ends
    // it. The login is then refused, although the password was right.
    Status bound = store_.Write([&](store::Transaction& transaction) -> Status {
        Result<bool> set = transaction.SetDevice(wemp, *message.DeviceId);
        if (!set) {
            return set.ToStatus();
        }
        if (rehashed) {
            if (Status stored = transaction.SetPasswordHash(wemp, *rehashed).ToStatus(); !stored) {
                return stored;
            }
        }
        Result<std::optional<store::Event>> active = transaction.ActiveEvent();
        if (active) {
            event = active.Value();
        }
        return active.ToStatus();
    });
    if (!bound) {
        // bound holds a failure here, and Concluded carries it on; Done only fills the place of an
        // outcome.
        return Refused(Concluded(bound, Outcome::Done), wemp);
    }
    proto::LoginResponse response;
    // The stored gender is a word and the answer a letter: exactly "female" gives "F", and every
    // other text gives "M".
    response.userData =
        proto::User{account->Wemp, account->Name, account->Gender == "female" ? "F" : "M",
                    account->BranchId, account->DivisionId};
    // 0 tells the game that no event is active; with event 1 active the answer holds 1.
    response.eventId = event ? static_cast<int>(event->Id) : 0;
    log_->info("login of {} from {}", wemp, request.Peer);
    return Success(response, wemp);
}

// Signs the asking device out of the account. Only the device that is bound may do so, and asking
// again with a new request id once it is signed out succeeds as well.
Answer Service::Logout(const HttpRequestView& request) {
    auto opened = gate_.Open<proto::WempMessage>(request.Body);
    if (const int* refused = std::get_if<int>(&opened)) {
        return Refusal(*refused);
    }
    auto& message = std::get<0>(opened).Request;
    const std::int64_t stampTicks = std::get<0>(opened).StampTicks;
    // The logout message carries no DeviceId of its own; the stamp's device id says which
    // device asks, so that one device cannot sign another out.
    if (auto missing = FirstMissing({{"Wemp", Present(message.Wemp)},
                                     {"EncryptedDeviceId", Present(message.EncryptedDeviceId)}})) {
        return Missing(*missing);
    }
    const std::string& wemp = *message.Wemp;
    Outcome outcome = Outcome::Done;
    Status written = store_.Write([&](store::Transaction& transaction) -> Status {
        if (Status claimed = Claim(transaction, *message.RequestId, stampTicks, outcome);
            !claimed || outcome != Outcome::Done) {
            return claimed;
        }
        Result<std::optional<store::Account>> account = transaction.FindAccount(wemp);
        if (!account) {
            return account.ToStatus();
        }
        // Signed out already (a retried logout whose first answer was lost): nothing to do.
        if (!account.Value() || !account.Value()->DeviceId) {
            // The outcome is still Done, so an unknown account is answered with success too.
            return {};
        }
        if (*account.Value()->DeviceId != *message.EncryptedDeviceId) {
            // Refuses through the outcome, since the store itself worked; the other device stays
            // signed in.
            outcome = Outcome::NotBound;
            return {};
        }
        // An empty device is the signed-out state that the test above and ValidateDevice look for.
        return transaction.SetDevice(wemp, std::nullopt).ToStatus();
    });
    if (Result<Outcome> result = Concluded(written, outcome); !result || outcome != Outcome::Done) {
        return Refused(result, wemp);
    }
    log_->info("logout of {}", wemp);
    // The response is left at its defaults, as there is no user or event to report after a logout.
    return Success(proto::LoginResponse{}, wemp);
}

// Tells whether the given device is the one signed in to the account. Another device or an unknown
// account is an ordinary answer with IsDeviceValid false, not a refusal.
Answer Service::ValidateDevice(const HttpRequestView& request) {
    auto opened = gate_.Open<proto::DeviceValidationMessage>(request.Body);
    if (const int* refused = std::get_if<int>(&opened)) {
        return Refusal(*refused);
    }
    auto& message = std::get<0>(opened).Request;
    const std::int64_t stampTicks = std::get<0>(opened).StampTicks;
    if (auto missing = FirstMissing(
            {{"Wemp", Present(message.Wemp)}, {"DeviceId", Present(message.DeviceId)}})) {
        return Missing(*missing);
    }
    const std::string& wemp = *message.Wemp;
    Outcome outcome = Outcome::Done;
    bool valid = false;
    // A write transaction although the account is only read, because the request id is claimed in
    // it.
    Status read = store_.Write([&](store::Transaction& transaction) -> Status {
        if (Status claimed = Claim(transaction, *message.RequestId, stampTicks, outcome);
            !claimed || outcome != Outcome::Done) {
            return claimed;
        }
        Result<std::optional<store::Account>> account = transaction.FindAccount(wemp);
        if (account && account.Value()) {
            // Compares two optionals. The message's DeviceId is known to be set here, so an
            // account with no device never equals it and the result is false.
            valid = account.Value()->DeviceId == message.DeviceId;
        }
        return account.ToStatus();
    });
    if (Result<Outcome> result = Concluded(read, outcome); !result || outcome != Outcome::Done) {
        return Refused(result, wemp);
    }
    proto::DeviceValidationResponse response;
    response.IsDeviceValid = valid;
    return Success(response, wemp);
}

// Stores the save text of an employee, sent from the device named in the message.
Answer Service::SubmitSave(const HttpRequestView& request) {
    auto opened = gate_.Open<proto::SaveMessage>(request.Body);
    if (const int* refused = std::get_if<int>(&opened)) {
        return Refusal(*refused);
    }
    auto& message = std::get<0>(opened).Request;
    const std::int64_t stampTicks = std::get<0>(opened).StampTicks;
    const std::optional<proto::Save>& save = message.NewSave;
    // An empty save text is a valid save (the final submission empties the save); only an
    // absent one is missing.
    if (auto missing = FirstMissing({{"NewSave", save.has_value()},
                                     {"NewSave.Wemp", save && Present(save->Wemp)},
                                     {"NewSave.SaveData", save && save->SaveData.has_value()},
                                     {"DeviceId", Present(message.DeviceId)}})) {
        return Missing(*missing);
    }
    const std::string& wemp = *save->Wemp;
    // RunGuarded gets what Claim needs, the request id and the stamp, along with the employee and
    // the device. The lambda holds only the write itself, and its status becomes part of the
    // outcome.
    Result<Outcome> outcome = RunGuarded(
        *message.RequestId, stampTicks, wemp, *message.DeviceId,
        [&](store::Transaction& transaction) {
            // The entry has no device, as LoadSave looks a save up by employee number alone.
            return transaction.PutSave(store::SaveEntry{wemp, *save->SaveData, UnixNow()});
        });
    if (!outcome || outcome.Value() != Outcome::Done) {
        return Refused(outcome, wemp);
    }
    proto::SaveResponse response;
    // The text is not echoed: the game reads nothing of this answer but Error.
    response.saveData = proto::Save{wemp, std::nullopt};
    return Success(response, wemp);
}

// Gives back the stored save text of an employee, or an empty text when there is none.
Answer Service::LoadSave(const HttpRequestView& request) {
    auto opened = gate_.Open<proto::WempMessage>(request.Body);
    if (const int* refused = std::get_if<int>(&opened)) {
        return Refusal(*refused);
    }
    auto& message = std::get<0>(opened).Request;
    const std::int64_t stampTicks = std::get<0>(opened).StampTicks;
    if (auto missing = FirstMissing(
            {{"Wemp", Present(message.Wemp)}, {"DeviceId", Present(message.DeviceId)}})) {
        return Missing(*missing);
    }
    const std::string& wemp = *message.Wemp;
    // Filled from inside the lambda, since RunGuarded returns only an outcome.
    std::string text;
    Result<Outcome> outcome = RunGuarded(*message.RequestId, stampTicks, wemp, *message.DeviceId,
                                         [&](store::Transaction& transaction) -> Status {
                                             Result<std::optional<store::SaveEntry>> found =
                                                 transaction.FindSave(wemp);
                                             // The lookup can succeed and find nothing; text then
                                             // stays empty and the request still counts as done.
                                             if (found && found.Value()) {
                                                 text = std::move(found.Value()->Text);
                                             }
                                             return found.ToStatus();
                                         });
    if (!outcome || outcome.Value() != Outcome::Done) {
        return Refused(outcome, wemp);
    }
    proto::SaveResponse response;
    // No save yet reads as the empty text, which the game restores nothing from.
    response.saveData = proto::Save{wemp, std::move(text)};
    return Success(response, wemp);
}

// Stores one score record. Of the record itself only Wemp is checked here; its numbers go to the
// store as they were decoded.
Answer Service::SubmitScore(const HttpRequestView& request) {
    auto opened = gate_.Open<proto::ScoreMessage>(request.Body);
    if (const int* refused = std::get_if<int>(&opened)) {
        return Refusal(*refused);
    }
    auto& message = std::get<0>(opened).Request;
    const std::int64_t stampTicks = std::get<0>(opened).StampTicks;
    const std::optional<proto::Score>& score = message.NewScore;
    if (auto missing = FirstMissing({{"NewScore", score.has_value()},
                                     {"NewScore.Wemp", score && Present(score->Wemp)},
                                     {"DeviceId", Present(message.DeviceId)}})) {
        return Missing(*missing);
    }
    const std::string& wemp = *score->Wemp;
    Result<Outcome> outcome = RunGuarded(
        *message.RequestId, stampTicks, wemp, *message.DeviceId,
        [&](store::Transaction& transaction) {
            // The points go in by position: K, L, M, P, R. ResultsCsv and ResultsHtml print them
            // by index under headings in this order, so it must not change here alone.
            return transaction.AddScore(store::ScoreEntry{
                wemp,
                score->EventId,
                score->SessionId,
                {score->KPoint, score->LPoint, score->MPoint, score->PPoint, score->RPoint},
                *message.DeviceId,
                UnixNow()});
        });
    if (!outcome || outcome.Value() != Outcome::Done) {
        return Refused(outcome, wemp);
    }
    proto::ScoreResponse response;
    // Unlike a save, the score is sent back whole, as it was received.
    response.scoreData = *score;
    return Success(response, wemp);
}

// Stores how long a session was played. It takes the same path as SubmitScore but makes an entry
// of its own, so either can arrive without the other.
Answer Service::SubmitPlaySession(const HttpRequestView& request) {
    auto opened = gate_.Open<proto::PlaySessionMessage>(request.Body);
    if (const int* refused = std::get_if<int>(&opened)) {
        return Refusal(*refused);
    }
    auto& message = std::get<0>(opened).Request;
    const std::int64_t stampTicks = std::get<0>(opened).StampTicks;
    const std::optional<proto::PlaySession>& session = message.NewPlaySession;
    if (auto missing = FirstMissing({{"NewPlaySession", session.has_value()},
                                     {"NewPlaySession.Wemp", session && Present(session->Wemp)},
                                     {"DeviceId", Present(message.DeviceId)}})) {
        return Missing(*missing);
    }
    const std::string& wemp = *session->Wemp;
    Result<Outcome> outcome =
        RunGuarded(*message.RequestId, stampTicks, wemp, *message.DeviceId,
                   [&](store::Transaction& transaction) {
                       // The time is the server's, taken when the entry is written; the durations
                       // are those the game sent.
                       return transaction.AddPlaySession(store::PlaySessionEntry{
                           wemp, session->EventId, session->SessionId, session->DurationInSeconds,
                           session->AverageDurationInSeconds, *message.DeviceId, UnixNow()});
                   });
    if (!outcome || outcome.Value() != Outcome::Done) {
        return Refused(outcome, wemp);
    }
    proto::PlaySessionResponse response;
    response.playSessionData = *session;
    return Success(response, wemp);
}

}  // namespace gameserver

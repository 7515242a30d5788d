#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "gameserver/store/Records.h"
#include "gameserver/store/Result.h"
#include "gameserver/store/Sql.h"

namespace gameserver::store {

/// The server's records as seen inside one open transaction. The same statements serve every
/// backend; nothing here commits.
class Transaction {
public:
    explicit Transaction(SqlSession& sql) : sql_(sql) {}

    /// Records a request id; false when it was recorded before (a replay). stampTicks is the
    /// id's own time, used to forget it once no request can carry it any more.
    Result<bool> ClaimRequestId(std::string_view requestId, std::int64_t stampTicks);
    /// Forgets the request ids stamped before stampTicks.
    Status ForgetRequestIdsBefore(std::int64_t stampTicks);

    /// Counts one more login attempt of the subject and gives its attempts within the window,
    /// this one included. A window that began before windowStart starts over at now; the count
    /// is one statement, so attempts racing on any number of servers each get their own.
    Result<std::int64_t> ClaimLoginAttempt(std::string_view subject, std::int64_t now,
                                           std::int64_t windowStart);
    /// Gives back one claimed attempt of the subject.
    Status ReleaseLoginAttempt(std::string_view subject);
    /// Forgets the subject's attempts.
    Status ClearLoginAttempts(std::string_view subject);
    /// Forgets the windows that began before windowStart.
    Status ForgetLoginAttemptsBefore(std::int64_t windowStart);

    /// The account with this employee number, if any.
    Result<std::optional<Account>> FindAccount(std::string_view wemp);
    /// False when the employee number is taken.
    Result<bool> AddAccount(const Account& account);
    /// False when there is no such account.
    Result<bool> SetPasswordHash(std::string_view wemp, std::string_view hash);
    /// Binds the account to a device, or unbinds it with nullopt. False when there is no such
    /// account.
    Result<bool> SetDevice(std::string_view wemp, std::optional<std::string_view> deviceId);

    /// False when the id is taken.
    Result<bool> AddEvent(const Event& event);
    /// Makes the event the only active one; false when there is no such event.
    Result<bool> ActivateEvent(std::int64_t id);
    /// The event logins answer with, if one is active.
    Result<std::optional<Event>> ActiveEvent();
    /// All events by id.
    Result<std::vector<Event>> Events();

    /// Replaces the account's save.
    Status PutSave(const SaveEntry& save);
    /// The account's save, if it has one.
    Result<std::optional<SaveEntry>> FindSave(std::string_view wemp);
    /// False when there was no save.
    Result<bool> DeleteSave(std::string_view wemp);

    /// Keeps the submission in the history and as the latest of its employee, event and session.
    Status AddScore(const ScoreEntry& score);
    /// Keeps the submission in the history and as the latest of its employee, event and session.
    Status AddPlaySession(const PlaySessionEntry& session);
    /// Number of score submissions kept in the history for an employee.
    Result<std::int64_t> ScoreHistoryCount(std::string_view wemp);
    /// Number of play-session submissions kept in the history for an employee.
    Result<std::int64_t> PlaySessionHistoryCount(std::string_view wemp);
    /// The latest results per employee, event and session, ordered by event, employee, session.
    Result<std::vector<SessionResult>> Results();

private:
    Result<SqlResult> Run(std::string_view sql, std::initializer_list<SqlValue> params);
    Result<std::int64_t> Count(std::string_view sql, std::string_view wemp);

    SqlSession& sql_;
};

}  // namespace gameserver::store

/*
 * Turns typed store operations into parameterized SQL and turns the rows that come back into
 * records. Every statement goes through Run, and a failed one comes back to the caller as an
 * error. Lookups answer with an empty optional when there is no row, while inserts and updates
 * that can miss answer with a bool, so "nothing happened" stays separate from failure. Row readers
 * work by column position and must match the order of their SELECT lists. AddScore, AddPlaySession
 * and AddEvent can write more than once and return an error without undoing earlier writes, so the
 * caller has to roll back.
 */
#include "gameserver/store/Transaction.h"

#include <span>
#include <utility>

namespace gameserver::store {
namespace {

// FindAccount selects these columns, AddAccount binds ?1 to ?8 in the same order, and ReadAccount
// reads them as indexes 0 to 7. Change all three together.
constexpr std::string_view kAccountColumns =
    "wemp, name, gender, branch_id, division_id, password_hash, device_id, created_at";

SqlValue OptionalText(const std::optional<std::string_view>& text) {
    return text ? SqlValue(*text) : SqlValue(nullptr);
}

// Needs a row of at least eight fields, because the indexing is unchecked.
Account ReadAccount(const std::vector<SqlField>& row) {
    Account account;
    account.Wemp = FieldText(row[0]);
    account.Name = FieldText(row[1]);
    account.Gender = FieldText(row[2]);
    account.BranchId = FieldText(row[3]);
    account.DivisionId = FieldText(row[4]);
    account.PasswordHash = FieldText(row[5]);
    // FieldText would turn a null into empty text, so without this check an account with no device
    // would seem to have one with an empty id.
    if (!FieldIsNull(row[6])) {
        account.DeviceId = FieldText(row[6]);
    }
    account.CreatedAt = FieldInt(row[7]);
    return account;
}

// Expects id, name, active, created_at, the order both ActiveEvent and Events select. Any nonzero
// active value counts as true.
Event ReadEvent(const std::vector<SqlField>& row) {
    return Event{FieldInt(row[0]), FieldText(row[1]), FieldInt(row[2]) != 0, FieldInt(row[3])};
}

// Keeps a null apart from a stored 0, which FieldInt alone would merge.
std::optional<std::int64_t> OptionalInt(const SqlField& field) {
    return FieldIsNull(field) ? std::nullopt : std::optional<std::int64_t>(FieldInt(field));
}

}  // namespace

// The span points into the caller's braced list, whose array lives until the calling expression
// ends. That covers this call, but the span must not be kept beyond it.
Result<SqlResult> Transaction::Run(std::string_view sql, std::initializer_list<SqlValue> params) {
    return sql_.Run(sql, std::span<const SqlValue>(params.begin(), params.size()));
}

// Checks and claims in one statement: the first insert of an id affects one row and gives true,
// while a repeat hits the conflict, affects none and gives false. The stamp of the first claim
// stays.
Result<bool> Transaction::ClaimRequestId(std::string_view requestId, std::int64_t stampTicks) {
    Result<SqlResult> done =
        Run("INSERT INTO request_ids (request_id, stamp_ticks) VALUES (?1, ?2) "
            "ON CONFLICT (request_id) DO NOTHING",
            {requestId, stampTicks});
    if (!done) {
        return done.ToStatus();
    }
    return done->Affected == 1;
}

// The comparison is strict: with a limit of 100, stamp 99 goes and 100 stays. A forgotten id can
// be claimed again, so the limit decides how long repeats are detected.
Status Transaction::ForgetRequestIdsBefore(std::int64_t stampTicks) {
    return Run("DELETE FROM request_ids WHERE stamp_ticks < ?1", {stampTicks}).ToStatus();
}

// Counts the attempt and returns the new total in one statement. Here ?2 is now and ?3 the oldest
// window start still valid. With now 1000 and windowStart 940, a row of 5 attempts begun at 930
// restarts as 1 attempt begun at 1000, while one begun at 940 becomes 6 and keeps 940. Both CASE
// expressions see the row's old values, so count and start reset together. Later attempts do not
// extend a running window.
Result<std::int64_t> Transaction::ClaimLoginAttempt(std::string_view subject, std::int64_t now,
                                                    std::int64_t windowStart) {
    Result<SqlResult> counted =
        Run("INSERT INTO login_attempts (subject, attempts, window_start) VALUES (?1, 1, ?2) "
            "ON CONFLICT (subject) DO UPDATE SET "
            "attempts = CASE WHEN login_attempts.window_start < ?3 THEN 1 "
            "ELSE login_attempts.attempts + 1 END, "
            "window_start = CASE WHEN login_attempts.window_start < ?3 THEN ?2 "
            "ELSE login_attempts.window_start END "
            "RETURNING attempts",
            {subject, now, windowStart});
    if (!counted) {
        return counted.ToStatus();
    }
    if (counted->Rows.empty()) {
        return Status::Error("the login attempt was not counted");
    }
    return FieldInt(counted->Rows[0][0]);
}

// Takes back one counted attempt without moving the window start. The attempts > 0 condition stops
// the count at zero, and an unknown subject changes nothing and is no error.
Status Transaction::ReleaseLoginAttempt(std::string_view subject) {
    return Run("UPDATE login_attempts SET attempts = attempts - 1 "
               "WHERE subject = ?1 AND attempts > 0",
               {subject})
        .ToStatus();
}

Status Transaction::ClearLoginAttempts(std::string_view subject) {
    return Run("DELETE FROM login_attempts WHERE subject = ?1", {subject}).ToStatus();
}

// Uses the same strict comparison as ClaimLoginAttempt, so with the same windowStart it deletes
// just the rows whose next claim would restart at 1 anyway.
Status Transaction::ForgetLoginAttemptsBefore(std::int64_t windowStart) {
    return Run("DELETE FROM login_attempts WHERE window_start < ?1", {windowStart}).ToStatus();
}

Result<std::optional<Account>> Transaction::FindAccount(std::string_view wemp) {
    static const std::string sql =
        "SELECT " + std::string(kAccountColumns) + " FROM accounts WHERE wemp = ?1";
    Result<SqlResult> found = Run(sql, {wemp});
    if (!found) {
        return found.ToStatus();
    }
    if (found->Rows.empty()) {
        // A successful result holding no account, distinct from the error returned above.
        return std::optional<Account>();
    }
    return std::optional<Account>(ReadAccount(found->Rows[0]));
}

// Gives false when the wemp is already taken, and leaves the existing row as it was.
Result<bool> Transaction::AddAccount(const Account& account) {
    static const std::string sql = "INSERT INTO accounts (" + std::string(kAccountColumns) +
                                   ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) "
                                   "ON CONFLICT (wemp) DO NOTHING";
    const std::optional<std::string_view> device =
        account.DeviceId ? std::optional<std::string_view>(*account.DeviceId) : std::nullopt;
    Result<SqlResult> done =
        Run(sql, {account.Wemp, account.Name, account.Gender, account.BranchId, account.DivisionId,
                  account.PasswordHash, OptionalText(device), account.CreatedAt});
    if (!done) {
        return done.ToStatus();
    }
    return done->Affected == 1;
}

Result<bool> Transaction::SetPasswordHash(std::string_view wemp, std::string_view hash) {
    Result<SqlResult> done =
        Run("UPDATE accounts SET password_hash = ?2 WHERE wemp = ?1", {wemp, hash});
    if (!done) {
        return done.ToStatus();
    }
    return done->Affected == 1;
}

// Passing no deviceId stores NULL, after which FindAccount returns the account with DeviceId
// unset. False means no account has this wemp.
Result<bool> Transaction::SetDevice(std::string_view wemp,
                                    std::optional<std::string_view> deviceId) {
    Result<SqlResult> done =
        Run("UPDATE accounts SET device_id = ?2 WHERE wemp = ?1", {wemp, OptionalText(deviceId)});
    if (!done) {
        return done.ToStatus();
    }
    return done->Affected == 1;
}

// The row goes in with active 0 whatever event.Active says; ActivateEvent then sets the flag, so
// the previously active event is switched off too. An id that already exists gives false and is
// not activated.
Result<bool> Transaction::AddEvent(const Event& event) {
    Result<SqlResult> done =
        Run("INSERT INTO events (id, name, active, created_at) VALUES (?1, ?2, 0, ?3) "
            "ON CONFLICT (id) DO NOTHING",
            {event.Id, event.Name, event.CreatedAt});
    if (!done) {
        return done.ToStatus();
    }
    if (done->Affected != 1) {
        return false;
    }
    if (event.Active) {
        return ActivateEvent(event.Id);
    }
    return true;
}

Result<bool> Transaction::ActivateEvent(std::int64_t id) {
    // The UPDATE below touches every row, so an unknown id would switch all events off. Checking
    // first leaves the active event alone in that case.
    Result<SqlResult> exists = Run("SELECT id FROM events WHERE id = ?1", {id});
    if (!exists) {
        return exists.ToStatus();
    }
    if (exists->Rows.empty()) {
        return false;
    }
    // With events 1, 2 and 3 and 2 active, activating 3 leaves the flags 0, 0, 1. The affected
    // count covers the whole table, so it cannot tell whether the id was found.
    Result<SqlResult> done =
        Run("UPDATE events SET active = CASE WHEN id = ?1 THEN 1 ELSE 0 END", {id});
    if (!done) {
        return done.ToStatus();
    }
    return true;
}

Result<std::optional<Event>> Transaction::ActiveEvent() {
    // Ordering by id makes the choice fixed if several rows are active: the lowest id wins.
    Result<SqlResult> found = Run(
        "SELECT id, name, active, created_at FROM events WHERE active = 1 ORDER BY id LIMIT 1", {});
    if (!found) {
        return found.ToStatus();
    }
    if (found->Rows.empty()) {
        return std::optional<Event>();
    }
    return std::optional<Event>(ReadEvent(found->Rows[0]));
}

Result<std::vector<Event>> Transaction::Events() {
    Result<SqlResult> found =
        Run("SELECT id, name, active, created_at FROM events ORDER BY id", {});
    if (!found) {
        return found.ToStatus();
    }
    std::vector<Event> events;
    for (const auto& row : found->Rows) {
        events.push_back(ReadEvent(row));
    }
    return events;
}

// Keeps one save per wemp, and the last write wins: UpdatedAt is stored but not compared, so an
// older stamp still replaces a newer save.
Status Transaction::PutSave(const SaveEntry& save) {
    return Run("INSERT INTO saves (wemp, save_data, updated_at) VALUES (?1, ?2, ?3) "
               "ON CONFLICT (wemp) DO UPDATE SET save_data = excluded.save_data, "
               "updated_at = excluded.updated_at",
               {save.Wemp, save.Text, save.UpdatedAt})
        .ToStatus();
}

Result<std::optional<SaveEntry>> Transaction::FindSave(std::string_view wemp) {
    Result<SqlResult> found =
        Run("SELECT wemp, save_data, updated_at FROM saves WHERE wemp = ?1", {wemp});
    if (!found) {
        return found.ToStatus();
    }
    if (found->Rows.empty()) {
        return std::optional<SaveEntry>();
    }
    auto& row = found->Rows[0];
    return std::optional<SaveEntry>(
        SaveEntry{FieldText(row[0]), FieldText(row[1]), FieldInt(row[2])});
}

Result<bool> Transaction::DeleteSave(std::string_view wemp) {
    Result<SqlResult> done = Run("DELETE FROM saves WHERE wemp = ?1", {wemp});
    if (!done) {
        return done.ToStatus();
    }
    return done->Affected == 1;
}

// Writes each submission twice: a new row in score_history, then the current row in scores for its
// wemp, event and session. Submitting 10 and then 7 points for one session leaves both in the
// history and 7 in scores, since the newest replaces rather than the highest. The device id goes
// only to the history.
Status Transaction::AddScore(const ScoreEntry& score) {
    const auto& p = score.Points;
    Result<SqlResult> history =
        Run("INSERT INTO score_history (wemp, event_id, session_id, k_point, l_point, m_point, "
            "p_point, r_point, device_id, submitted_at) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
            {score.Wemp, score.EventId, score.SessionId, p[0], p[1], p[2], p[3], p[4],
             score.DeviceId, score.SubmittedAt});
    if (!history) {
        return history.ToStatus();
    }
    return Run("INSERT INTO scores (wemp, event_id, session_id, k_point, l_point, m_point, "
               "p_point, r_point, submitted_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) "
               "ON CONFLICT (wemp, event_id, session_id) DO UPDATE SET "
               "k_point = excluded.k_point, l_point = excluded.l_point, "
               "m_point = excluded.m_point, p_point = excluded.p_point, "
               "r_point = excluded.r_point, submitted_at = excluded.submitted_at",
               {score.Wemp, score.EventId, score.SessionId, p[0], p[1], p[2], p[3], p[4],
                score.SubmittedAt})
        .ToStatus();
}

// Follows AddScore's pattern: a history row for each submission, then an upsert that replaces the
// durations held for the same wemp, event and session.
Status Transaction::AddPlaySession(const PlaySessionEntry& session) {
    Result<SqlResult> history =
        Run("INSERT INTO play_session_history (wemp, event_id, session_id, duration_seconds, "
            "average_duration_seconds, device_id, submitted_at) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
            {session.Wemp, session.EventId, session.SessionId, session.DurationSeconds,
             session.AverageDurationSeconds, session.DeviceId, session.SubmittedAt});
    if (!history) {
        return history.ToStatus();
    }
    return Run("INSERT INTO play_sessions (wemp, event_id, session_id, duration_seconds, "
               "average_duration_seconds, submitted_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
               "ON CONFLICT (wemp, event_id, session_id) DO UPDATE SET "
               "duration_seconds = excluded.duration_seconds, "
               "average_duration_seconds = excluded.average_duration_seconds, "
               "submitted_at = excluded.submitted_at",
               {session.Wemp, session.EventId, session.SessionId, session.DurationSeconds,
                session.AverageDurationSeconds, session.SubmittedAt})
        .ToStatus();
}

// The statement must take wemp as ?1 and return a row. COUNT(*) does so even when nothing matches,
// giving 0; for a statement without rows, at() would throw.
Result<std::int64_t> Transaction::Count(std::string_view sql, std::string_view wemp) {
    Result<SqlResult> found = Run(sql, {wemp});
    if (!found) {
        return found.ToStatus();
    }
    return FieldInt(found->Rows.at(0).at(0));
}

Result<std::int64_t> Transaction::ScoreHistoryCount(std::string_view wemp) {
    return Count("SELECT COUNT(*) FROM score_history WHERE wemp = ?1", wemp);
}

Result<std::int64_t> Transaction::PlaySessionHistoryCount(std::string_view wemp) {
    return Count("SELECT COUNT(*) FROM play_session_history WHERE wemp = ?1", wemp);
}

// UNION drops duplicates, so a session present in both tables yields one result. The left joins
// then fill in whichever half exists: with a score for session 1 and play sessions 1 and 2, the
// answer has two results, the second without points. A key without an account still appears, with
// empty name, gender, branch and division.
Result<std::vector<SessionResult>> Transaction::Results() {
    Result<SqlResult> found = Run(
        "SELECT k.wemp, a.name, a.gender, a.branch_id, a.division_id, k.event_id, k.session_id, "
        "s.k_point, s.l_point, s.m_point, s.p_point, s.r_point, s.submitted_at, "
        "p.duration_seconds, p.average_duration_seconds, p.submitted_at "
        "FROM (SELECT wemp, event_id, session_id FROM scores "
        "UNION SELECT wemp, event_id, session_id FROM play_sessions) k "
        "LEFT JOIN accounts a ON a.wemp = k.wemp "
        "LEFT JOIN scores s ON s.wemp = k.wemp AND s.event_id = k.event_id "
        "AND s.session_id = k.session_id "
        "LEFT JOIN play_sessions p ON p.wemp = k.wemp AND p.event_id = k.event_id "
        "AND p.session_id = k.session_id "
        "ORDER BY k.event_id, k.wemp, k.session_id",
        {});
    if (!found) {
        return found.ToStatus();
    }
    std::vector<SessionResult> results;
    results.reserve(found->Rows.size());
    for (const auto& row : found->Rows) {
        SessionResult result;
        result.Wemp = FieldText(row[0]);
        result.Name = FieldText(row[1]);
        result.Gender = FieldText(row[2]);
        result.BranchId = FieldText(row[3]);
        result.DivisionId = FieldText(row[4]);
        result.EventId = FieldInt(row[5]);
        result.SessionId = FieldInt(row[6]);
        // Column 12 is the score's submitted_at, null when the join found no score. Testing it
        // keeps a missing score from being read as five zeros.
        if (!FieldIsNull(row[12])) {
            result.Points = CategoryPoints{FieldInt(row[7]), FieldInt(row[8]), FieldInt(row[9]),
                                           FieldInt(row[10]), FieldInt(row[11])};
            result.ScoreSubmittedAt = FieldInt(row[12]);
        }
        result.DurationSeconds = OptionalInt(row[13]);
        result.AverageDurationSeconds = OptionalInt(row[14]);
        result.PlaySessionSubmittedAt = OptionalInt(row[15]);
        results.push_back(std::move(result));
    }
    return results;
}

}  // namespace gameserver::store

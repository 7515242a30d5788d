/*
 * Creates the store's tables and brings older ones up to date. The steps are lists of SQL
 * statements whose position in kSteps is the version they start from, and Migrate runs those the
 * store has not had yet, then records the version reached. It neither commits nor rolls back:
 * after an error, the statements already run are undone only by the caller's transaction.
 */
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "gameserver/store/Store.h"

namespace gameserver::store {
namespace {

// Each step brings the schema from its index to the next version; steps are never edited once
// released, only appended. The types are spelled so that SQLite and PostgreSQL both read them.
constexpr std::array<std::string_view, 12> kVersion1 = {
    "CREATE TABLE accounts (wemp TEXT PRIMARY KEY, name TEXT NOT NULL, gender TEXT NOT NULL, "
    "branch_id TEXT NOT NULL, division_id TEXT NOT NULL, password_hash TEXT NOT NULL, "
    "device_id TEXT, created_at BIGINT NOT NULL)",
    "CREATE TABLE events (id BIGINT PRIMARY KEY, name TEXT NOT NULL, active INTEGER NOT NULL, "
    "created_at BIGINT NOT NULL)",
    "CREATE TABLE saves (wemp TEXT PRIMARY KEY, save_data TEXT NOT NULL, "
    "updated_at BIGINT NOT NULL)",
    "CREATE TABLE score_history (wemp TEXT NOT NULL, event_id BIGINT NOT NULL, "
    "session_id BIGINT NOT NULL, k_point BIGINT NOT NULL, l_point BIGINT NOT NULL, "
    "m_point BIGINT NOT NULL, p_point BIGINT NOT NULL, r_point BIGINT NOT NULL, "
    "device_id TEXT NOT NULL, submitted_at BIGINT NOT NULL)",
    "CREATE INDEX score_history_wemp ON score_history (wemp, event_id, session_id)",
    "CREATE TABLE scores (wemp TEXT NOT NULL, event_id BIGINT NOT NULL, "
    "session_id BIGINT NOT NULL, k_point BIGINT NOT NULL, l_point BIGINT NOT NULL, "
    "m_point BIGINT NOT NULL, p_point BIGINT NOT NULL, r_point BIGINT NOT NULL, "
    "submitted_at BIGINT NOT NULL, PRIMARY KEY (wemp, event_id, session_id))",
    "CREATE TABLE play_session_history (wemp TEXT NOT NULL, event_id BIGINT NOT NULL, "
    "session_id BIGINT NOT NULL, duration_seconds BIGINT NOT NULL, "
    "average_duration_seconds BIGINT NOT NULL, device_id TEXT NOT NULL, "
    "submitted_at BIGINT NOT NULL)",
    "CREATE INDEX play_session_history_wemp ON play_session_history "
    "(wemp, event_id, session_id)",
    "CREATE TABLE play_sessions (wemp TEXT NOT NULL, event_id BIGINT NOT NULL, "
    "session_id BIGINT NOT NULL, duration_seconds BIGINT NOT NULL, "
    "average_duration_seconds BIGINT NOT NULL, submitted_at BIGINT NOT NULL, "
    "PRIMARY KEY (wemp, event_id, session_id))",
    "CREATE TABLE request_ids (request_id TEXT PRIMARY KEY, stamp_ticks BIGINT NOT NULL)",
    "CREATE INDEX request_ids_stamp ON request_ids (stamp_ticks)",
    "INSERT INTO schema_version (version) VALUES (0)",
};

// Login attempts per subject (an account or a client address) since its window began, shared
// by every server process on the store.
constexpr std::array<std::string_view, 2> kVersion2 = {
    "CREATE TABLE login_attempts (subject TEXT PRIMARY KEY, attempts BIGINT NOT NULL, "
    "window_start BIGINT NOT NULL)",
    "CREATE INDEX login_attempts_window ON login_attempts (window_start)",
};

// The steps in order: step i brings the schema from version i to version i + 1.
constexpr std::array<std::span<const std::string_view>, 2> kSteps = {kVersion1, kVersion2};

}  // namespace

Status Migrate(SqlSession& sql) {
    // Created outside the steps because the version has to be readable before any step has run.
    Result<SqlResult> created =
        sql.Run("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)", {});
    if (!created) {
        return created.ToStatus();
    }
    Result<SqlResult> current = sql.Run("SELECT version FROM schema_version", {});
    if (!current) {
        return current.ToStatus();
    }
    // Follows the number of steps, so appending one raises the latest version by itself.
    const auto latest = static_cast<std::int64_t>(kSteps.size());
    // A new store has no row yet and counts as version 0; the last statement of the first step
    // inserts the row.
    const std::int64_t version = current->Rows.empty() ? 0 : FieldInt(current->Rows[0][0]);
    // Without this check a store at version 3 would skip the loop and have its version lowered to
    // 2 by the update below.
    if (version > latest) {
        return Status::Error("the store has schema version " + std::to_string(version) +
                             ", newer than this server's " + std::to_string(latest));
    }
    // With two steps, a new store runs both, a store at version 1 runs only kSteps[1], and one at
    // version 2 runs none.
    for (std::int64_t step = version; step < latest; ++step) {
        for (std::string_view statement : kSteps[static_cast<std::size_t>(step)]) {
            Result<SqlResult> done = sql.Run(statement, {});
            if (!done) {
                // Names the version being built, not the index: a failure in kSteps[1] reads
                // "schema version 2: ...".
                return Status::Error("schema version " + std::to_string(step + 1) + ": " +
                                     done.Message());
            }
        }
    }
    // A named variable because the parameter span below points at it, and it must live until Run
    // returns.
    const SqlValue stamp = latest;
    // Needs no WHERE, since the table holds a single row. It also runs when no step was due and
    // then writes the same number again.
    return sql.Run("UPDATE schema_version SET version = ?1", {&stamp, 1}).ToStatus();
}

}  // namespace gameserver::store

/*
 * Opens SQLite connections set up for write-ahead logging and runs SQL on them through cached
 * prepared statements. Run finds or prepares the statement, binds the parameters, copies every row
 * into a SqlResult and resets the statement for its next use. A connection is opened without
 * SQLite's own locking, so its callers must keep it to one thread at a time.
 */
#include "Connection.h"

#include <system_error>

namespace gameserver::sqlite {
namespace {

// A writer waits this long for another process (the admin tool) to finish its transaction.
constexpr int kBusyTimeoutMs = 10'000;

// Resets a statement on every path out of Run, so it holds no read lock between uses.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        // A reset keeps the bindings, and bound text is not copied (SQLITE_STATIC). Clearing them
        // leaves no pointer into the caller's memory in a cached statement.
        sqlite3_clear_bindings(statement);
    }
};

}  // namespace

Result<std::unique_ptr<Connection>> Connection::Open(const std::filesystem::path& path,
                                                     bool reader) {
    std::error_code error;
    if (path.has_parent_path()) {
        // The error is not read: if the folder is still missing, opening the file fails and gives
        // the message.
        std::filesystem::create_directories(path.parent_path(), error);
    }
    sqlite3* db = nullptr;
    // Readers open read-write as well, because switching the journal mode can write to the file;
    // query_only restricts them afterwards.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int opened = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    // Wrapped before the result is checked, since SQLite usually returns a handle even on failure
    // and the destructor must close it. Closing a null handle does nothing.
    std::unique_ptr<Connection> connection(new Connection(db));
    if (opened != SQLITE_OK) {
        return Status::Error("cannot open the SQLite store " + path.string() + ": " +
                             (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(opened)));
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    Result<store::SqlResult> mode = connection->Run("PRAGMA journal_mode = WAL", {});
    if (!mode) {
        return mode.ToStatus();
    }
    if (mode->Rows.empty() || store::FieldText(mode->Rows[0][0]) != "wal") {
        return Status::Error("the SQLite store " + path.string() +
                             " cannot use write-ahead logging");
    }
    // Both settings belong to the connection, not the file, so each open repeats them. FULL syncs
    // the log at every commit; the limit of 67108864 bytes is 64 MiB.
    for (std::string_view pragma :
         {"PRAGMA synchronous = FULL", "PRAGMA journal_size_limit = 67108864"}) {
        if (Status set = connection->Exec(pragma); !set) {
            return set;
        }
    }
    if (reader) {
        if (Status set = connection->Exec("PRAGMA query_only = ON"); !set) {
            return set;
        }
    }
    return connection;
}

Connection::~Connection() {
    // Finalized first: sqlite3_close_v2 would otherwise keep the connection alive until its last
    // statement is gone.
    for (auto& [sql, statement] : statements_) {
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db_);
}

// SQLite reports the latest error of the handle, so call this before any other call on it. In Run
// the message is built before ResetOnExit resets the statement.
Status Connection::Failure(std::string_view what) const {
    return Status::Error(std::string(what) + ": " + sqlite3_errmsg(db_));
}

Result<sqlite3_stmt*> Connection::Prepare(std::string_view sql) {
    const std::string key(sql);
    if (auto found = statements_.find(key); found != statements_.end()) {
        return found->second;
    }
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    // The persistent flag tells SQLite that the statement will be kept for a long time.
    if (sqlite3_prepare_v3(db_, key.c_str(), static_cast<int>(key.size()),
                           SQLITE_PREPARE_PERSISTENT, &statement, &tail) != SQLITE_OK) {
        return Failure("cannot prepare " + key);
    }
    // Blank text or a lone comment prepares without an error but yields no statement; it is not
    // cached.
    if (statement == nullptr) {
        return Status::Error("empty statement");
    }
    statements_.emplace(key, statement);
    return statement;
}

Result<store::SqlResult> Connection::Run(std::string_view sql,
                                         std::span<const store::SqlValue> params) {
    Result<sqlite3_stmt*> prepared = Prepare(sql);
    if (!prepared) {
        return prepared.ToStatus();
    }
    sqlite3_stmt* statement = prepared.Value();
    ResetOnExit reset{statement};
    for (std::size_t i = 0; i < params.size(); ++i) {
        // SQLite counts parameters from 1, so params[0] is bound to ?1.
        const int index = static_cast<int>(i) + 1;
        int bound = SQLITE_OK;
        if (const auto* number = std::get_if<std::int64_t>(&params[i])) {
            bound = sqlite3_bind_int64(statement, index, *number);
        } else if (const auto* text = std::get_if<std::string_view>(&params[i])) {
            // A null data pointer would bind SQL NULL instead of the empty text.
            bound = sqlite3_bind_text64(statement, index, text->empty() ? "" : text->data(),
                                        text->size(), SQLITE_STATIC, SQLITE_UTF8);
        } else {
            bound = sqlite3_bind_null(statement, index);
        }
        if (bound != SQLITE_OK) {
            return Failure("cannot bind parameter " + std::to_string(index));
        }
    }
    store::SqlResult result;
    const int columns = sqlite3_column_count(statement);
    for (;;) {
        const int step = sqlite3_step(statement);
        if (step == SQLITE_DONE) {
            break;
        }
        if (step != SQLITE_ROW) {
            return Failure(std::string(sql) + " failed");
        }
        auto& row = result.Rows.emplace_back();
        row.reserve(static_cast<std::size_t>(columns));
        for (int column = 0; column < columns; ++column) {
            switch (sqlite3_column_type(statement, column)) {
                case SQLITE_NULL:
                    row.emplace_back(nullptr);
                    break;
                case SQLITE_INTEGER:
                    row.emplace_back(sqlite3_column_int64(statement, column));
                    break;
                default: {
                    // The text is fetched before its size, because the fetch may convert the value
                    // and the size must be that of the converted text. A floating-point 1.5 comes
                    // out as "1.5".
                    const auto* text =
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                    const auto size =
                        static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
                    row.emplace_back(std::string(text != nullptr ? text : "", size));
                }
            }
        }
    }
    // SQLite keeps the count of the last change: after an update of 3 rows, a SELECT would report
    // 3 without this test.
    result.Affected = sqlite3_stmt_readonly(statement) ? 0 : sqlite3_changes64(db_);
    return result;
}

Status Connection::Exec(std::string_view sql) {
    return Run(sql, {}).ToStatus();
}

}  // namespace gameserver::sqlite

#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "gameserver/store/Sql.h"

namespace gameserver::sqlite {

/// One SQLite connection with its prepared statements. Used by one thread at a time.
class Connection : public store::SqlSession {
public:
    /// Opens the file in write-ahead-log mode with full fsync on commit; a reader connection
    /// refuses every change.
    static Result<std::unique_ptr<Connection>> Open(const std::filesystem::path& path, bool reader);
    ~Connection() override;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Result<store::SqlResult> Run(std::string_view sql,
                                 std::span<const store::SqlValue> params) override;
    /// Runs a statement without parameters or rows, such as BEGIN or COMMIT.
    Status Exec(std::string_view sql);
    /// True while a transaction is open (SQLite ends one by itself on some errors).
    bool InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

private:
    explicit Connection(sqlite3* db) : db_(db) {}
    Result<sqlite3_stmt*> Prepare(std::string_view sql);
    Status Failure(std::string_view what) const;

    sqlite3* db_;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace gameserver::sqlite

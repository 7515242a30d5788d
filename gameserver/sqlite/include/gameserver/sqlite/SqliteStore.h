#pragma once

#include <filesystem>
#include <memory>

#include "gameserver/store/Store.h"

namespace gameserver::sqlite {

/// How the SQLite store runs.
struct SqliteSettings {
    /// The database file; created with its folder when missing.
    std::filesystem::path Path;
    /// Read-only connections kept open for Read (1 to 64).
    int Readers = 4;
    /// Most units of work committed together in one transaction (1 to 4096).
    int MaxBatch = 512;
};

/// The default store: one SQLite file in write-ahead-log mode with full fsync on commit. One
/// writer thread commits the queued units of work in groups, each unit in its own savepoint,
/// so many concurrent writers share one fsync without seeing each other's failures. Other
/// processes (the admin tool) may use the file at the same time.
class SqliteStore : public store::Store {
public:
    /// Opens or creates the file and brings its schema up to date.
    static Result<std::unique_ptr<SqliteStore>> Open(const SqliteSettings& settings);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    Status Write(const store::Work& work) override;
    Status Read(const store::Work& work) override;

private:
    struct Impl;
    explicit SqliteStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace gameserver::sqlite

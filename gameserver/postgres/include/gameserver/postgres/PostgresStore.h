#pragma once

#include <memory>
#include <string>

#include "gameserver/store/Store.h"

namespace gameserver::postgres {

/// How the PostgreSQL store connects.
struct PostgresSettings {
    /// A libpq connection string or URL ("postgresql://user@host:port/db"). It may hold a
    /// password: it is never logged.
    std::string Url;
    /// Most connections kept open (1 to 256).
    int Connections = 8;
};

/// The store for deployments with several server processes behind a load balancer: each unit
/// of work is one PostgreSQL transaction, so request ids and device bindings are shared by all
/// processes. Connections that break are replaced on the next use.
class PostgresStore : public store::Store {
public:
    /// Connects and brings the schema up to date (one process at a time).
    static Result<std::unique_ptr<PostgresStore>> Open(const PostgresSettings& settings);
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    Status Write(const store::Work& work) override;
    Status Read(const store::Work& work) override;

private:
    struct Impl;
    explicit PostgresStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace gameserver::postgres

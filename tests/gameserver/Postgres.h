#pragma once

#include <memory>
#include <string>

namespace gameserver::test {

/// A throwaway PostgreSQL cluster for this test process: initdb into a temporary folder and
/// pg_ctl start on a private socket (as the postgres user when the tests run as root). A
/// watchdog process stops and deletes it when this process ends, even by a crash.
class PostgresCluster {
public:
    /// The process's cluster, started on first use; null when this machine cannot run one,
    /// with the reason in whyNot.
    static PostgresCluster* Get(std::string& whyNot);
    ~PostgresCluster();

    /// A connection string for a new empty database.
    std::string NewDatabase();

private:
    PostgresCluster() = default;
    std::string Connection(const std::string& database) const;

    std::string folder_;
    int port_ = 0;
    int watchdog_ = -1;
    int watchdogPid_ = -1;
    int databases_ = 0;
};

}  // namespace gameserver::test

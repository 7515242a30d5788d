/*
 * Chooses the store at run time: an empty PostgreSQL setting opens SQLite, a filled one
 * PostgreSQL, and callers get either behind the same interface.
 */
#include "gameserver/backends/Backends.h"

#include "gameserver/Server.h"
#include "gameserver/postgres/PostgresStore.h"

namespace gameserver {

Result<std::unique_ptr<store::Store>> OpenStore(const ServerConfig& config) {
    if (config.Store.Postgres.empty()) {
        return OpenSqliteStore(config);
    }
    auto opened = postgres::PostgresStore::Open(
        postgres::PostgresSettings{config.Store.Postgres, config.Store.Connections});
    if (!opened) {
        return opened.ToStatus();
    }
    // Hands ownership over as a pointer to the base type.
    return std::unique_ptr<store::Store>(std::move(opened.Value()));
}

}  // namespace gameserver

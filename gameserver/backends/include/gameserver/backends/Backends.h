#pragma once

#include <memory>

#include "gameserver/ServerConfig.h"
#include "gameserver/store/Store.h"

namespace gameserver {

/// Opens the store the configuration names, SQLite or PostgreSQL. Only the server programs
/// carry the PostgreSQL store; pass this as ServerOptions::OpenStore to serve from either.
Result<std::unique_ptr<store::Store>> OpenStore(const ServerConfig& config);

}  // namespace gameserver

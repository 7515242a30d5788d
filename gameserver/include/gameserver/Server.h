#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "gameserver/ServerConfig.h"
#include "gameserver/store/Store.h"

namespace spdlog {
class logger;
}

namespace gameserver {

/// Opens the store a configuration names, with the store backends the program carries.
using StoreOpener = std::function<Result<std::unique_ptr<store::Store>>(const ServerConfig&)>;

/// Opens the configuration's SQLite store. The game embeds the server with this one only, so a
/// configuration that names PostgreSQL is refused here (see gameserver/backends).
Result<std::unique_ptr<store::Store>> OpenSqliteStore(const ServerConfig& config);

/// How a server reports and keeps its records: its log goes to Log, or to standard error when
/// it is null; OpenStore opens its store.
struct ServerOptions {
    std::shared_ptr<spdlog::logger> Log;
    StoreOpener OpenStore = OpenSqliteStore;
};

/// A running game server: the store, the protocol endpoints and the HTTP listener. Keys,
/// passwords and message contents never reach its log.
class Server {
public:
    /// Opens the store (updating its schema), binds the listener and starts serving.
    static Result<std::unique_ptr<Server>> Start(ServerConfig config, ServerOptions options = {});
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    /// The port it listens on; the chosen one when the configuration asked for port 0.
    std::uint16_t Port() const;
    /// The URL clients use: "http://host:port" (https with TLS), without a trailing slash.
    std::string BaseUrl() const;
    /// The configuration it runs with, keys included (the game's client settings need them).
    const ServerConfig& Config() const;
    /// The store it serves from.
    store::Store& Store();
    /// Stops accepting, lets requests in progress finish, closes the store. The destructor
    /// calls it too.
    void Stop();

private:
    struct Impl;
    explicit Server(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

/// The in-process server of the game's default configuration: on 127.0.0.1 with a free port,
/// its configuration "server.toml" in dataDir (created with fresh keys and mode 0600 on first
/// use) and its SQLite file next to it.
Result<std::unique_ptr<Server>> StartEmbedded(const std::filesystem::path& dataDir,
                                              ServerOptions options = {});

/// A logger that writes to standard error at the given spdlog level.
std::shared_ptr<spdlog::logger> MakeStderrLog(const std::string& level);

}  // namespace gameserver

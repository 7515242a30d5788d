#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/core/World.h"
#include "gameserver/store/Records.h"

namespace gameserver {
class Server;
}

namespace game {

/// The folder of the embedded server under the data folder: its server.toml (with the
/// protocol keys, mode 0600) and its SQLite file.
std::filesystem::path EmbeddedServerDir(const std::filesystem::path& dataDir);

/// The game server the game talks to while it runs: one named by a client configuration
/// file, or else the embedded local server, which runs in this process on 127.0.0.1 with a
/// free port and stops with this object.
class ServerConnection {
public:
    /// Configures the world's ServerSettings from `clientConfigFile`, or, when that is
    /// empty, from the embedded server started in EmbeddedServerDir(dataDir) (created with
    /// fresh keys on first use, with the demo account, which the log names). Logs which server the
    /// game uses, never its keys. On failure logs the error and returns it; ServerSettings is then
    /// left as it was, so that requests fail with the transport's answer for a missing
    /// configuration.
    static engine::Result<ServerConnection> Open(engine::World& world,
                                                 const std::filesystem::path& dataDir,
                                                 const std::filesystem::path& clientConfigFile);

    ServerConnection(ServerConnection&&) noexcept;
    ServerConnection& operator=(ServerConnection&&) noexcept;
    /// Stops the embedded server, letting requests in progress finish.
    ~ServerConnection();

    /// The URL the requests go to, without a trailing slash.
    const std::string& BaseUrl() const { return baseUrl_; }
    /// True when the game runs its own server.
    bool IsEmbedded() const { return embedded_ != nullptr; }
    /// The results the embedded server stored (latest scores and play sessions per employee
    /// and session), read from its store; none for a server of a client configuration.
    std::optional<engine::Result<std::vector<gameserver::store::SessionResult>>> StoredResults()
        const;

private:
    ServerConnection(std::string baseUrl, std::unique_ptr<gameserver::Server> embedded);

    std::string baseUrl_;
    std::unique_ptr<gameserver::Server> embedded_;
};

}  // namespace game

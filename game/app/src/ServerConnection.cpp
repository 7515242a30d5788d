/*
 * Decides which server the game talks to and hands its settings to the world's ServerSettings.
 * Open either loads a client configuration file or, when no file is given, starts an embedded
 * server in the data folder and derives the configuration from it. The returned connection owns
 * the embedded server, so it has to live as long as the game sends requests to it. StoredResults
 * reads that server's store directly and has nothing to offer for a configured external one.
 */
#include "game/app/ServerConnection.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/server/ClientConfig.h"
#include "gameserver/Demo.h"
#include "gameserver/Server.h"
#include "gameserver/store/Store.h"

namespace game {
namespace {

// The client side of the embedded server: its URL and the keys of its server.toml.
ClientConfig EmbeddedClientConfig(const gameserver::Server& server) {
    ClientConfig config;
    // The address is taken from the running server, so this is called after the start has
    // succeeded.
    config.baseUrl = server.BaseUrl();
    config.protocol = server.Config().Protocol();
    return config;
}

// Without a configuration the game still runs; its requests then get the transport's answer
// for a missing configuration.
engine::Status Failed(const std::string& error) {
    engine::Log::Error(error + "; the game runs without a server");
    return engine::Status::Error(error);
}

}  // namespace

std::filesystem::path EmbeddedServerDir(const std::filesystem::path& dataDir) {
    return dataDir / "server";
}

ServerConnection::ServerConnection(std::string baseUrl,
                                   std::unique_ptr<gameserver::Server> embedded)
    : baseUrl_(std::move(baseUrl)), embedded_(std::move(embedded)) {}

// The moves and the destructor are defined here, where gameserver::Server is a complete type, as
// deleting it through the unique_ptr requires.
ServerConnection::ServerConnection(ServerConnection&&) noexcept = default;
ServerConnection& ServerConnection::operator=(ServerConnection&&) noexcept = default;
ServerConnection::~ServerConnection() = default;

engine::Result<ServerConnection> ServerConnection::Open(
    engine::World& world, const std::filesystem::path& dataDir,
    const std::filesystem::path& clientConfigFile) {
    // Stays null when a configuration file is used; StoredResults tells the two cases apart by
    // this.
    std::unique_ptr<gameserver::Server> embedded;
    ClientConfig config;
    std::string origin;
    if (!clientConfigFile.empty()) {
        engine::Result<ClientConfig> loaded = LoadClientConfig(clientConfigFile);
        if (!loaded) {
            // Returns before Configure is reached, so a failed open leaves ServerSettings as it
            // was.
            return Failed("Cannot use the server configuration " + loaded.Message());
        }
        config = std::move(loaded.Value());
        origin = "from " + clientConfigFile.string();
    } else {
        const std::filesystem::path folder = EmbeddedServerDir(dataDir);
        auto started = gameserver::StartEmbedded(folder);
        if (!started) {
            return Failed("Cannot start the embedded server in " + folder.string() + ": " +
                          started.Message());
        }
        embedded = std::move(started.Value());
        // The game's own server is for trying the game out: it always has the demo account.
        if (engine::Status demo =
                gameserver::SetUpDemo(embedded->Store(), embedded->Config().Passwords);
            !demo) {
            // A missing demo account is no reason to give up the server, so this warns and goes
            // on.
            engine::Log::Warning("The embedded server has no demo account: " + demo.Message());
        } else {
            engine::Log::Info(std::string("Demo account of the embedded server: employee number ") +
                              gameserver::kDemoWemp + ", password " + gameserver::kDemoPassword);
        }
        // The embedded server answers on loopback, whatever the device's network says.
        world.Service<engine::Platform>().SetReachabilityOverride(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        config = EmbeddedClientConfig(*embedded);
        origin = "embedded, files in " + folder.string();
    }
    // Copied out first, because the next line moves the configuration away while the log and the
    // connection still need the address.
    std::string baseUrl = config.baseUrl;
    world.Service<ServerSettings>().Configure(std::move(config));
    engine::Log::Info("Game server: " + baseUrl + " (" + origin + ")");
    return ServerConnection(std::move(baseUrl), std::move(embedded));
}

// Has three outcomes: nullopt without an embedded server, an error when the read fails, and
// otherwise the rows, which may be empty.
std::optional<engine::Result<std::vector<gameserver::store::SessionResult>>>
ServerConnection::StoredResults() const {
    using Rows = std::vector<gameserver::store::SessionResult>;
    if (!embedded_) {
        return std::nullopt;
    }
    Rows rows;
    // Read hands back just a status, so the callback moves the rows out through the captured
    // reference. A failed query returns its status and leaves the rows empty.
    engine::Status read =
        embedded_->Store().Read([&rows](gameserver::store::Transaction& transaction) {
            auto results = transaction.Results();
            if (!results) {
                return results.ToStatus();
            }
            rows = std::move(results.Value());
            return engine::Status();
        });
    if (!read) {
        return engine::Result<Rows>::Error("Results not read: " + read.Message());
    }
    return engine::Result<Rows>(std::move(rows));
}

}  // namespace game

/*
 * Brings a game server up and down as one object. Start checks the configuration, then opens the
 * store, builds the service on it and last starts the HTTP server, whose requests go straight to
 * Service::Handle; a failure on the way returns the error and releases what was opened. Stop takes
 * the parts down in the opposite order. StartEmbedded wraps Start for a server inside another
 * program, creating its configuration on first use and narrowing it to the local machine.
 */
#include "gameserver/Server.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <system_error>
#include <thread>

#include "HttpServer.h"
#include "Service.h"
#include "gameserver/AtomicFile.h"
#include "gameserver/sqlite/SqliteStore.h"

namespace gameserver {
namespace {

// Enough for one player's requests and a few slow store waits.
constexpr int kEmbeddedWorkers = 4;

}  // namespace

// Members are destroyed from last to first, so the HTTP server goes before the service its handler
// points to, and the service before the store it was created on. Keep this order when adding
// members.
struct Server::Impl {
    ServerConfig Config;
    std::shared_ptr<spdlog::logger> Log;
    std::unique_ptr<store::Store> Records;
    std::unique_ptr<Service> Endpoints;
    std::unique_ptr<HttpServer> Http;
};

Server::Server(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Server::~Server() {
    Stop();
}

// The port comes from the running HTTP server because the configured one may be 0. Port and
// BaseUrl therefore need a server that has not been stopped.
std::uint16_t Server::Port() const {
    return impl_->Http->Port();
}

std::string Server::BaseUrl() const {
    return ServerUrl(impl_->Config, Port());
}

const ServerConfig& Server::Config() const {
    return impl_->Config;
}

store::Store& Server::Store() {
    return *impl_->Records;
}

std::shared_ptr<spdlog::logger> MakeStderrLog(const std::string& level) {
    auto log = std::make_shared<spdlog::logger>("dermaga-server",
                                                std::make_shared<spdlog::sinks::stderr_sink_mt>());
    // spdlog reads an unknown level name as off, which would silence the log; Start avoids that by
    // checking the configuration before it calls this.
    log->set_level(spdlog::level::from_str(level));
    return log;
}

Result<std::unique_ptr<store::Store>> OpenSqliteStore(const ServerConfig& config) {
    if (!config.Store.Postgres.empty()) {
        return Status::Error(
            "this program has no PostgreSQL store; dermaga-server and dermaga-admin open it");
    }
    auto opened = sqlite::SqliteStore::Open(
        sqlite::SqliteSettings{config.Store.Sqlite, config.Store.Connections});
    if (!opened) {
        return opened.ToStatus();
    }
    return std::unique_ptr<store::Store>(std::move(opened.Value()));
}

Result<std::unique_ptr<Server>> Server::Start(ServerConfig config, ServerOptions options) {
    if (Status checked = CheckServerConfig(config); !checked) {
        return checked;
    }
    auto impl = std::make_unique<Impl>();
    impl->Log = options.Log ? options.Log : MakeStderrLog(config.LogLevel);
    impl->Config = std::move(config);
    // From here on the settings are read from the copy inside impl, as config has been moved from.
    // That copy lives on the heap and keeps its address when impl is handed to the Server, so
    // references to it stay valid.
    const ServerConfig& settings = impl->Config;

    Result<std::unique_ptr<store::Store>> opened =
        options.OpenStore ? options.OpenStore(settings) : OpenSqliteStore(settings);
    if (!opened) {
        return opened.ToStatus();
    }
    impl->Records = std::move(opened.Value());
    Result<std::unique_ptr<Service>> service = Service::Create(settings, *impl->Records, impl->Log);
    if (!service) {
        return service.ToStatus();
    }
    impl->Endpoints = std::move(service.Value());

    HttpSettings http;
    http.Host = settings.Host;
    http.Port = static_cast<std::uint16_t>(settings.Port);
    http.IoThreads = settings.IoThreads;
    http.Workers = settings.Workers;
    http.ServedPaths = Service::Paths();
    http.SlowPaths = Service::HashingPaths();
    http.PathBodyLimits = Service::BodyLimits();
    // hardware_concurrency may return 0, which the lower bound turns into 1. The upper bound is at
    // least 1 because the configuration was checked, as clamp requires; 16 hardware threads with 8
    // workers give 8 slow workers.
    http.SlowWorkers =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, settings.Workers);
    http.MaxConnections = settings.MaxConnections;
    http.MaxConnectionsPerAddress = settings.MaxConnectionsPerAddress;
    http.FirstByteTimeout = std::chrono::seconds(settings.FirstByteTimeoutSeconds);
    http.MaxBodyBytes = settings.MaxBodyBytes;
    http.ReadTimeout = std::chrono::seconds(settings.ReadTimeoutSeconds);
    http.WriteTimeout = std::chrono::seconds(settings.WriteTimeoutSeconds);
    http.IdleTimeout = std::chrono::seconds(settings.IdleTimeoutSeconds);
    http.TlsCertificate = settings.TlsCertificate;
    http.TlsPrivateKey = settings.TlsPrivateKey;
    Service* endpoints = impl->Endpoints.get();
    Result<std::unique_ptr<HttpServer>> listening = HttpServer::Start(
        http, [endpoints](const HttpRequestView& request) { return endpoints->Handle(request); },
        impl->Log);
    if (!listening) {
        return listening.ToStatus();
    }
    impl->Http = std::move(listening.Value());
    impl->Log->info("serving on {}:{} with the {} store", settings.Host, impl->Http->Port(),
                    settings.Store.Postgres.empty() ? "SQLite" : "PostgreSQL");
    return std::unique_ptr<Server>(new Server(std::move(impl)));
}

// The HTTP server stops first, since its handler calls the service through a raw pointer. The
// empty Http then marks the server as stopped, so a second call, such as the destructor's, returns
// at once.
void Server::Stop() {
    if (!impl_->Http) {
        return;
    }
    impl_->Http->Stop();
    impl_->Http.reset();
    impl_->Endpoints.reset();
    impl_->Records.reset();
    impl_->Log->info("stopped");
}

Result<std::unique_ptr<Server>> StartEmbedded(const std::filesystem::path& dataDir,
                                              ServerOptions options) {
    const std::filesystem::path file = dataDir / "server.toml";
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        if (Status created = CreatePrivateFolder(dataDir); !created) {
            return created;
        }
        Result<ServerConfig> fresh = NewServerConfig(dataDir);
        if (!fresh) {
            return fresh.ToStatus();
        }
        fresh->Port = 0;
        if (Status saved = SaveServerConfig(fresh.Value(), file); !saved) {
            return saved;
        }
    }
    // A file just written is read back too, so that first and later starts alike resolve paths and
    // take keys from the environment.
    Result<ServerConfig> config = LoadServerConfig(file);
    if (!config) {
        return config.ToStatus();
    }
    // These overrides stay in memory and are not saved. Port 0 lets the system pick a free port,
    // so callers learn the address from Port or BaseUrl after the start.
    config->Host = "127.0.0.1";
    config->Port = 0;
    // It serves the one player of this process; the file's thread counts are sized for a
    // standalone server.
    config->Workers = std::min(config->Workers, kEmbeddedWorkers);
    config->IoThreads = 1;
    return Server::Start(std::move(config.Value()), std::move(options));
}

}  // namespace gameserver

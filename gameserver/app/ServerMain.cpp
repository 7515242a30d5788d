// dermaga-server: runs the game server of a configuration file until SIGTERM or SIGINT.

#include <pthread.h>
#include <signal.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "gameserver/Server.h"
#include "gameserver/backends/Backends.h"

int main(int argc, char** argv) {
    CLI::App app{
        "The Dermaga game server. Prints \"listening on HOST:PORT\" once it accepts "
        "connections and stops cleanly on SIGTERM."};
    std::string configFile;
    app.add_option("--config", configFile, "The server's TOML configuration file")
        ->required()
        ->check(CLI::ExistingFile);
    CLI11_PARSE(app, argc, argv);

    // Blocked before any thread starts, so that every thread inherits the mask and the
    // signals reach sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    ::signal(SIGPIPE, SIG_IGN);

    auto config = gameserver::LoadServerConfig(configFile);
    if (!config) {
        std::fprintf(stderr, "dermaga-server: %s\n", config.Message().c_str());
        return 1;
    }
    std::error_code error;
    // The error_code overload does not throw; if the status cannot be read, the warning is
    // skipped.
    const auto permissions = std::filesystem::status(configFile, error).permissions();
    const auto others = std::filesystem::perms::group_all | std::filesystem::perms::others_all;
    // Any permission bit for group or others triggers it: 0640 warns, 0600 does not. The server
    // starts either way.
    if (!error && (permissions & others) != std::filesystem::perms::none) {
        std::fprintf(stderr,
                     "dermaga-server: warning: %s holds the protocol keys and is readable by "
                     "others; chmod 600 it\n",
                     configFile.c_str());
    }
    // Copied now because the configuration is moved into Start next.
    const std::string host = config->Host;
    // Passing this OpenStore allows PostgreSQL as well as SQLite; the default opener takes SQLite
    // only. The null log means standard error, away from the line printed below.
    auto server = gameserver::Server::Start(std::move(config.Value()),
                                            {.Log = nullptr, .OpenStore = gameserver::OpenStore});
    if (!server) {
        std::fprintf(stderr, "dermaga-server: %s\n", server.Message().c_str());
        return 1;
    }
    // Asks the server for the port, since a configured 0 is replaced by the one chosen at binding.
    std::printf("listening on %s:%u\n", host.c_str(),
                static_cast<unsigned>(server.Value()->Port()));
    // Piped output is buffered, so without the flush a waiting parent process would not see the
    // line.
    std::fflush(stdout);

    int received = 0;
    // Blocks the main thread until either signal arrives; Stop then lets running requests finish.
    sigwait(&stopSignals, &received);
    server.Value()->Stop();
    return 0;
}

// gameserver_load: drives a running game server (or any HTTP server) with SubmitSave requests
// over many kept-alive connections and prints throughput and latency.

#include <CLI/CLI.hpp>
#include <cstdio>

#include "ProtocolLoad.h"
#include "gameserver/ServerConfig.h"

namespace {

// Writes the report as one line of key=value pairs. The casts make the counters match %llu
// whatever type std::uint64_t is on the platform.
void Print(const char* label, const gameserver::bench::LoadReport& report) {
    std::printf(
        "%s: requests=%llu errors=%llu seconds=%.2f per_second=%.0f p50_ms=%.2f p99_ms=%.2f "
        "max_ms=%.2f\n",
        label, static_cast<unsigned long long>(report.Requests),
        static_cast<unsigned long long>(report.Errors), report.Seconds, report.PerSecond,
        report.P50Ms, report.P99Ms, report.MaxMs);
    // Pushes the line out even when stdout is a pipe or file, so it comes before an error message
    // that follows on stderr.
    std::fflush(stdout);
}

}  // namespace

// Runs one of two loads. With --static it seals a single body and repeats it, needing no
// configuration or accounts; otherwise it loads the server's keys, logs the accounts in unless
// told not to, and submits saves sealed one by one. Returns 2 when --config is missing and 1 when
// loading, sealing or login fails. Errors during the measured load are only printed and leave the
// exit code at 0.
int main(int argc, char** argv) {
    CLI::App app{"Load generator for the Dermaga game server"};
    std::string configFile;
    std::string host = "127.0.0.1";
    int port = 0;
    int players = 64;
    std::string password = "bench-password";
    double seconds = 10;
    double rate = 0;
    int threads = 2;
    std::size_t saveBytes = 20'000;
    bool plain = false;
    bool skipLogin = false;
    unsigned expectedStatus = 200;
    app.add_option("--config", configFile, "The server's configuration (for its keys)");
    app.add_option("--host", host, "Server address");
    app.add_option("--port", port, "Server port")->required();
    app.add_option("--players", players, "Connections, one account bench0001... each");
    app.add_option("--password", password, "The password of every bench account");
    app.add_option("--seconds", seconds, "How long to send");
    app.add_option("--rate", rate, "Requests per second in all (0: as fast as answers come)");
    app.add_option("--threads", threads, "Load generator threads");
    app.add_option("--save-bytes", saveBytes, "Size of the save text");
    app.add_flag("--static", plain,
                 "POST a sealed SubmitSave body to / and count the answers with the "
                 "expected status (for a static server such as nginx)");
    app.add_option("--expect-status", expectedStatus,
                   "With --static: the HTTP status that counts as an answer (404 measures the game "
                   "server's HTTP layer alone, on a path it does not serve)");
    app.add_flag("--no-login", skipLogin, "The accounts are logged in already");
    CLI11_PARSE(app, argc, argv);

    gameserver::bench::Players who;
    who.Host = host;
    who.Port = static_cast<std::uint16_t>(port);
    who.Wemps = gameserver::bench::BenchWemps(players);
    who.Password = password;
    const std::string saveText = gameserver::bench::SaveText(saveBytes);

    gameserver::bench::LoadSettings settings;
    settings.Threads = threads;
    settings.Rate = rate;
    // Converted through milliseconds so that fractions count: 0.5 seconds becomes 500 ms.
    settings.Duration = std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    if (plain) {
        // A real sealed SubmitSave of the same save text: any keys give it the same size.
        who.Protocol.SecretKey = std::string(32, 'k');
        who.Protocol.EncryptionKey = std::string(32, 'e');
        // Sealed once, before the run, so the load threads spend no time on encryption while
        // measuring. It uses connection 0, so the list of players must not be empty.
        const std::string body = gameserver::bench::SaveBody(who, saveText, 0);
        if (body.empty()) {
            std::fprintf(stderr, "gameserver_load: the save message cannot be sealed\n");
            return 1;
        }
        settings.Host = host;
        settings.Port = who.Port;
        settings.Connections = players;
        // The reference to body stays valid because RunLoad returns only after its threads have
        // finished. Each request gets its own copy.
        settings.Body = [&body](int) { return body; };
        // Looks at the status alone, so a server that knows nothing of the protocol can be
        // measured.
        settings.Accept = [expectedStatus](int, unsigned status, std::string_view) {
            return status == expectedStatus;
        };
        Print("static", gameserver::bench::RunLoad(settings));
        return 0;
    }
    if (configFile.empty()) {
        std::fprintf(stderr, "gameserver_load: --config is needed for the protocol keys\n");
        return 2;
    }
    auto config = gameserver::LoadServerConfig(configFile);
    if (!config) {
        std::fprintf(stderr, "gameserver_load: %s\n", config.Message().c_str());
        return 1;
    }
    // Replaces the default protocol settings with those of the server's own configuration, so both
    // sides use the same keys. This has to come before LogIn and SubmitSaves, which seal with
    // them.
    who.Protocol = config->Protocol();
    if (!skipLogin) {
        const auto login = gameserver::bench::LogIn(who, threads);
        // A single failed login stops the run, as that player's saves would otherwise mix errors
        // into the measurement.
        if (login.Errors > 0) {
            Print("login", login);
            std::fprintf(stderr, "gameserver_load: some bench accounts could not log in\n");
            return 1;
        }
    }
    // SubmitSaves fills in the host, port, path, connections and callbacks itself; only the
    // threads, rate and duration set above carry over.
    Print(rate > 0 ? "save-paced" : "save",
          gameserver::bench::SubmitSaves(who, saveText, settings));
    return 0;
}

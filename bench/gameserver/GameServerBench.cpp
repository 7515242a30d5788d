// SubmitSave through a game server started in this process: HTTP on loopback, SQLite in a
// temporary folder, 64 connections. Server and load share this machine's cores; for the
// figure on two cores next to nginx run compare.sh.

#include <benchmark/benchmark.h>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include <filesystem>

#include "ProtocolLoad.h"
#include "gameserver/Accounts.h"
#include "gameserver/Server.h"
#include "testsupport/TempFolder.h"

namespace {

struct Fixture {
    dermaga::test::TempFolder Folder{"bench"};
    std::unique_ptr<gameserver::Server> Server;
    gameserver::bench::Players Players;
    std::string SaveText = gameserver::bench::SaveText(20'000);

    Fixture() {
        auto config = gameserver::NewServerConfig(Folder.Path());
        config->Port = 0;
        auto log = std::make_shared<spdlog::logger>(
            "bench", std::make_shared<spdlog::sinks::null_sink_mt>());
        Server = std::move(gameserver::Server::Start(config.Value(), {log}).Value());
        Players.Port = Server->Port();
        Players.Protocol = config->Protocol();
        Players.Wemps = gameserver::bench::BenchWemps(64);
        Players.Password = "bench-password";
        std::vector<gameserver::NewAccount> accounts;
        for (const std::string& wemp : Players.Wemps) {
            accounts.push_back({wemp, "Bench", "male", "", "", Players.Password});
        }
        static_cast<void>(gameserver::AddAccounts(Server->Store(), accounts, config->Passwords));
        gameserver::bench::LogIn(Players, 2);
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_SubmitSave20KB(benchmark::State& state) {
    Fixture& fixture = Shared();
    gameserver::bench::LoadSettings settings;
    settings.Threads = 2;
    settings.Rate = static_cast<double>(state.range(0));
    settings.Duration = std::chrono::seconds(3);
    for (auto _ : state) {
        const auto report =
            gameserver::bench::SubmitSaves(fixture.Players, fixture.SaveText, settings);
        state.SetIterationTime(report.Seconds);
        state.counters["saves_per_second"] = report.PerSecond;
        state.counters["p50_ms"] = report.P50Ms;
        state.counters["p99_ms"] = report.P99Ms;
        state.counters["errors"] = static_cast<double>(report.Errors);
    }
}
// 0: as fast as the server answers; 1000: paced at 1,000 saves per second.
BENCHMARK(BM_SubmitSave20KB)
    ->Arg(0)
    ->Arg(1000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

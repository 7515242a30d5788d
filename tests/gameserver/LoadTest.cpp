/*
 * Puts the game server under 200 simultaneous players and checks that saves neither mix nor
 * vanish. One test uses the fixture's server and reads the store directly; the other runs the
 * server binary as a child process, kills it mid-load, restarts it on the same config and loads
 * the saves back over the network. SaveText and SaveNumber tie both together: the owner and number
 * written into a save show afterwards whose it is and how recent.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <thread>

#include "Process.h"
#include "TestSupport.h"

namespace gameserver::test {
namespace {

using namespace std::chrono_literals;

// Player 7 becomes "5000007", so ids stay distinct and seven digits long for the counts used here.
std::string Wemp(int player) {
    return std::to_string(5000000 + player);
}

// A save text that names its owner and its number, padded like a real save.
std::string SaveText(const std::string& wemp, int number) {
    return R"({"PlayerId":")" + wemp + R"(","Number":)" + std::to_string(number) +
           R"(,"Padding":")" + std::string(2000, 'p') + "\"}";
}

// The number in a save text, -1 when the text is not a save of this owner.
int SaveNumber(const std::string& wemp, const std::string& text) {
    // Must match the start of SaveText byte for byte, field order included.
    const std::string owner = R"({"PlayerId":")" + wemp + R"(","Number":)";
    if (text.rfind(owner, 0) != 0) {
        return -1;
    }
    // stoi stops at the comma after the digits: `4,"Padding"` gives 4.
    return std::stoi(text.substr(owner.size()));
}

constexpr const char* kPassword = "sandi-pemain";

std::vector<std::string> Players(int count) {
    std::vector<std::string> wemps;
    for (int player = 0; player < count; ++player) {
        wemps.push_back(Wemp(player));
    }
    return wemps;
}

class LoadTest : public ServerFixture {};

TEST_P(LoadTest, TwoHundredPlayersSavingAtOnceEachKeepTheirOwnSaves) {
    constexpr int kPlayers = 200;
    constexpr int kSaves = 5;
    AddPlayers(Players(kPlayers), kPassword);
    std::atomic<int> acknowledged = 0;
    // Sized before the threads start: each thread writes its own element, so no lock is needed as
    // long as the vector never grows.
    std::vector<std::string> failures(kPlayers);
    std::vector<std::thread> players;
    for (int player = 0; player < kPlayers; ++player) {
        players.emplace_back([&, player] {
            const std::string wemp = Wemp(player);
            GameClient game = Client("device-" + wemp);
            if (std::string code = ErrorCode(game.Login(wemp, kPassword)); !code.empty()) {
                failures[player] = "login " + code;
                return;
            }
            // A player sends a number after the previous one was answered, so the last save stored
            // must be number 4.
            for (int number = 0; number < kSaves; ++number) {
                const std::string code = ErrorCode(game.SubmitSave(wemp, SaveText(wemp, number)));
                if (!code.empty()) {
                    failures[player] = "save " + code;
                    return;
                }
                ++acknowledged;
            }
        });
    }
    for (std::thread& player : players) {
        player.join();
    }
    for (int player = 0; player < kPlayers; ++player) {
        EXPECT_EQ(failures[player], "") << Wemp(player);
    }
    EXPECT_EQ(acknowledged, kPlayers * kSaves);
    std::vector<std::string> stored(kPlayers);
    // Texts are copied out and judged after the transaction. A failed lookup or an absent save
    // leaves an empty string, which SaveNumber turns into -1.
    ASSERT_TRUE(server_->Store().Read([&](store::Transaction& transaction) -> Status {
        for (int player = 0; player < kPlayers; ++player) {
            auto save = transaction.FindSave(Wemp(player));
            if (save && save.Value()) {
                stored[player] = save.Value()->Text;
            }
        }
        return {};
    }));
    for (int player = 0; player < kPlayers; ++player) {
        EXPECT_EQ(SaveNumber(Wemp(player), stored[player]), kSaves - 1) << Wemp(player);
    }
}

TEST_P(LoadTest, SavesAcknowledgedBeforeTheServerIsKilledSurviveIt) {
    constexpr int kPlayers = 200;
    AddPlayers(Players(kPlayers), kPassword);
    // The accounts are in place by now; the fixture's server makes way for a child process on the
    // same config.
    StopServer();
    const std::filesystem::path file = dir_.Path() / "server.toml";
    ASSERT_TRUE(SaveServerConfig(config_, file));
    const auto startProcess = [&file](std::uint16_t& port) {
        auto child = std::make_unique<ChildProcess>(
            std::vector<std::string>{DERMAGA_SERVER_BINARY, "--config", file.string()});
        const std::optional<std::string> line = child->ReadLine(60s);
        EXPECT_TRUE(line && line->rfind("listening on 127.0.0.1:", 0) == 0) << line.value_or("");
        port = line ? static_cast<std::uint16_t>(std::stoi(line->substr(line->rfind(':') + 1))) : 0;
        return child;
    };

    std::uint16_t port = 0;
    auto server = startProcess(port);
    ASSERT_NE(port, 0);
    // -1 stands for nothing acknowledged, the same value SaveNumber gives for an absent save.
    std::vector<int> lastAcknowledged(kPlayers, -1);
    std::vector<std::string> loginFailures(kPlayers);
    std::atomic<int> saving = 0;
    std::atomic<int> loginsFailed = 0;
    std::vector<std::thread> players;
    for (int player = 0; player < kPlayers; ++player) {
        players.emplace_back([&, player] {
            const std::string wemp = Wemp(player);
            GameClient game("127.0.0.1", port, config_.Protocol(), "device-" + wemp);
            if (std::string code = ErrorCode(game.Login(wemp, kPassword)); !code.empty()) {
                loginFailures[player] = code;
                ++loginsFailed;
                return;
            }
            ++saving;
            // Has no end of its own: the first answer that is not a 200 with a null Error ends it,
            // which the kill brings about.
            for (int number = 0;; ++number) {
                const HttpAnswer answer =
                    game.Post(ServerApiUrl::SubmitSave,
                              game.Seal(game.SaveMessage(wemp, SaveText(wemp, number))));
                if (answer.Status != 200 ||
                    answer.Body.find("\"Error\":null") == std::string::npos) {
                    return;
                }
                lastAcknowledged[player] = number;
            }
        });
    }
    // A player whose login fails never starts saving: waiting for all of them would hang.
    while (saving + loginsFailed < kPlayers) {
        std::this_thread::sleep_for(10ms);
    }
    // After a failed login the test fails below anyway, so the load time is skipped.
    if (loginsFailed == 0) {
        std::this_thread::sleep_for(1500ms);
    }
    server->Signal(SIGKILL);
    // Death by signal 9 is reported as 137, which proves the server did not exit by itself first.
    EXPECT_EQ(server->Wait(), 128 + SIGKILL);
    // Joining comes before the assertions: lastAcknowledged holds plain ints, and an early return
    // with joinable threads would terminate the test program.
    for (std::thread& player : players) {
        player.join();
    }
    for (int player = 0; player < kPlayers; ++player) {
        ASSERT_EQ(loginFailures[player], "") << "login of " << Wemp(player) << " failed ("
                                             << loginsFailed << " of " << kPlayers << " failed)";
    }

    server = startProcess(port);
    int saved = 0;
    for (int player = 0; player < kPlayers; ++player) {
        const std::string wemp = Wemp(player);
        GameClient game("127.0.0.1", port, config_.Protocol(), "device-" + wemp);
        // No second login: the client returns with the device name it logged in with before the
        // kill.
        const proto::SaveResponse loaded = game.LoadSave(wemp);
        ASSERT_EQ(ErrorCode(loaded), "") << wemp;
        const int number = SaveNumber(wemp, loaded.saveData->SaveData.value_or(""));
        // The store may hold a later save whose answer the kill cut off, never an earlier one.
        EXPECT_GE(number, lastAcknowledged[player]) << wemp;
        // Numbers start at 0, so a last acknowledged 6 counts as 7 saves and -1 as none.
        saved += lastAcknowledged[player] + 1;
    }
    EXPECT_GT(saved, kPlayers) << "the load barely started before the kill";
    // A server that handles SIGTERM and returns normally gives 0; one killed by it would give 143.
    server->Signal(SIGTERM);
    EXPECT_EQ(server->Wait(), 0);
}

DERMAGA_BOTH_STORES(LoadTest);

}  // namespace
}  // namespace gameserver::test

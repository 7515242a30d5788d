/*
 * Checks how the game gets its server: one embedded in the process and kept in the data folder, or
 * a remote one named by a client configuration file. The tests open a ServerConnection on the
 * fixture's world and then log in through the manager, so an accepted login shows that address,
 * keys and account agree from end to end. The connection has to stay in scope while Login steps
 * the world. Accounts come from the store directly, from the admin tool or from the embedded
 * server itself, and log captures check what is reported and that keys stay out of it.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/ReadFile.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/app/ServerConnection.h"
#include "game/server/ClientConfig.h"
#include "game/server/ZELServerManager.h"
#include "gameserver/Accounts.h"
#include "gameserver/Server.h"
#include "testsupport/TempFolder.h"

// POSIX leaves this declaration to the program. RunAdmin passes it on so that the child inherits
// the test's environment.
extern char** environ;

namespace game {
namespace {

using protocol::LoginResponse;

// A failed read is recorded as a test failure and gives an empty string, so the calling test goes
// on.
std::string ReadText(const std::filesystem::path& file) {
    dermaga::Result<std::string> text = dermaga::ReadFile(file);
    EXPECT_TRUE(text) << text.Message();
    return text ? text.Value() : std::string();
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    // An output stream creates a missing file but not a missing folder, so the parents are made
    // first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Runs dermaga-admin with these arguments and returns its exit code.
int RunAdmin(std::vector<std::string> arguments) {
    // The binary's path goes in first because argv[0] is both the program to start and, by
    // convention, its own first argument. It must happen before the pointers below are taken,
    // since inserting moves the strings.
    arguments.insert(arguments.begin(), DERMAGA_ADMIN_BINARY);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    // The argument array ends with a null pointer, which is how posix_spawn finds its length.
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawn returns an error number directly, with 0 for success. The -1 can't be mistaken
    // for an exit code, as those run from 0 to 255.
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit code and also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Creates an account as dermaga-admin does.
void AddAccount(gameserver::store::Store& store, const gameserver::PasswordSettings& passwords,
                const std::string& wemp, const std::string& password) {
    gameserver::NewAccount account{wemp, "Dewi Ayu", "female", "B01", "D01", password};
    auto added = gameserver::AddAccounts(store, {account}, passwords);
    // ASSERT_TRUE returns from this helper only. The failure is recorded, but the calling test
    // continues with its next line.
    ASSERT_TRUE(added) << added.Message();
}

/// A headless game with a fresh data folder and the session component that holds the
/// server facade, as the game's first scene has it.
class ServerConnectionTest : public ::testing::Test {
protected:
    ServerConnectionTest() {
        engine::PlatformConfig config;
        config.dataDir = DataDir();
        config.configDir = root_ / "config";
        config.machineIdFiles.clear();
        world.Service<engine::Platform>().Configure(config);
        world.Scenes().CreateScene("MainScene");
        // The component belongs to the scene in the fixture's world, so this pointer is borrowed
        // and nothing here deletes it.
        manager = &engine::SceneObject::Create("Session")
                       .AddComponent<ZELServerManager>()
                       .ServerManager();
    }

    std::filesystem::path DataDir() const { return root_ / "data"; }
    std::filesystem::path ServerFile() const {
        return EmbeddedServerDir(DataDir()) / "server.toml";
    }

    /// Logs in through the game's own request path, stepping frames until the answer comes.
    LoginResponse Login(const std::string& wemp, const std::string& password) {
        bool done = false;
        LoginResponse answer;
        manager->Login(wemp, password, "device-1", [&](const LoginResponse& a) {
            answer = a;
            done = true;
        });
        // The limit is in real time because the server works in real time, while each step
        // advances the world by a fixed 0.016 s however long it takes. The short sleep keeps the
        // loop from spinning while the answer is on its way.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done && std::chrono::steady_clock::now() < deadline) {
            world.Step(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(done) << "no answer to the login of " << wemp;
        return answer;
    }

    // Members are destroyed in reverse order, so declaring the folder first keeps it on disk until
    // the world is gone.
    dermaga::test::TempFolder root_{"app"};
    engine::World world;
    IServerManager* manager = nullptr;
};

// The empty client file path selects the embedded server. The test follows one start through its
// address, its key file, an accepted and a refused login, and the log.
TEST_F(ServerConnectionTest, WithoutAConfigurationTheGameLogsInToItsEmbeddedServer) {
    engine::LogCapture log;
    auto connection = ServerConnection::Open(world, DataDir(), {});
    ASSERT_TRUE(connection) << connection.Message();
    EXPECT_TRUE(connection->IsEmbedded());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the port open.
    EXPECT_EQ(connection->BaseUrl().rfind("http://127.0.0.1:", 0), 0u) << connection->BaseUrl();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Game server: " + connection->BaseUrl()));
    struct stat info {};
    ASSERT_EQ(::stat(ServerFile().c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions; 0600 lets only the owner read
    // and write.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the file holds the keys";

    // The account goes in as the admin tool puts it: through the store server.toml names.
    auto config = gameserver::LoadServerConfig(ServerFile());
    ASSERT_TRUE(config) << config.Message();
    {
        // This opens the database a second time while the embedded server is running. The block
        // drops the test's own handle before the logins begin.
        auto store = gameserver::OpenSqliteStore(config.Value());
        ASSERT_TRUE(store) << store.Message();
        AddAccount(*store.Value(), config->Passwords, "7654321", "kunci rahasia");
    }

    const LoginResponse accepted = Login("7654321", "kunci rahasia");
    EXPECT_FALSE(accepted.Error) << accepted.Message.value_or("");
    ASSERT_TRUE(accepted.userData);
    EXPECT_EQ(accepted.userData->Name, "Dewi Ayu");
    const LoginResponse refused = Login("7654321", "kunci salah");
    ASSERT_TRUE(refused.Error) << "the server checks the password";
    EXPECT_EQ(refused.Error->Code, "3002");

    // The capture began before Open, so this covers the start of the server as well as both
    // logins.
    for (const std::string& key : {config->ChecksumKey, config->EnvelopeKey}) {
        EXPECT_FALSE(log.Contains(key)) << "a protocol key reached the log";
    }
}

TEST_F(ServerConnectionTest, TheDemoAccountOfTheAdminToolLogsInToTheEmbeddedServer) {
    // What scripts/play runs before it starts the game.
    const std::filesystem::path folder = EmbeddedServerDir(DataDir());
    // The tool runs before the connection is opened, so Open meets a folder that is already set up
    // and has to use the keys and the account it finds there.
    ASSERT_EQ(RunAdmin({"demo", "--config", ServerFile().string(), "--data-dir", folder.string()}),
              0);
    auto connection = ServerConnection::Open(world, DataDir(), {});
    ASSERT_TRUE(connection) << connection.Message();

    const LoginResponse answer = Login("1000001", "demo1234");
    EXPECT_FALSE(answer.Error) << answer.Message.value_or("");
    EXPECT_EQ(answer.eventId, 1) << "the demo's active event";
}

// Unlike the test before it, nothing runs the admin tool here, so the account must come from
// opening the embedded server.
TEST_F(ServerConnectionTest, TheEmbeddedServerHasTheDemoAccountAndTheLogNamesIt) {
    engine::LogCapture log;
    auto connection = ServerConnection::Open(world, DataDir(), {});
    ASSERT_TRUE(connection) << connection.Message();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "Demo account of the embedded server: employee number 1000001, "
                             "password demo1234"));
    const LoginResponse answer = Login("1000001", "demo1234");
    EXPECT_FALSE(answer.Error) << answer.Message.value_or("");
    EXPECT_EQ(answer.eventId, 1) << "the demo's active event";
}

TEST_F(ServerConnectionTest, ASecondStartKeepsTheKeysOfTheFirst) {
    std::string firstFile;
    // Held by value, so the later comparison is with the first start's keys and not with settings
    // the second Open has replaced.
    protocol::Config firstKeys;
    {
        auto first = ServerConnection::Open(world, DataDir(), {});
        ASSERT_TRUE(first) << first.Message();
        firstFile = ReadText(ServerFile());
        firstKeys = world.Service<ServerSettings>().Config().protocol;
    }
    // The first connection went out of scope with the block above, so this one opens after it has
    // ended, as a restart of the game would.
    auto second = ServerConnection::Open(world, DataDir(), {});
    ASSERT_TRUE(second) << second.Message();
    EXPECT_EQ(ReadText(ServerFile()), firstFile) << "server.toml is left as it was";
    const protocol::Config& keys = world.Service<ServerSettings>().Config().protocol;
    EXPECT_EQ(keys.SecretKey, firstKeys.SecretKey);
    EXPECT_EQ(keys.EncryptionKey, firstKeys.EncryptionKey);
    // The length check rules out two empty keys passing as equal.
    EXPECT_EQ(keys.SecretKey.size(), 32u);
}

TEST_F(ServerConnectionTest, AClientConfigurationFileNamesTheServerInsteadOfTheEmbeddedOne) {
    auto remoteConfig = gameserver::NewServerConfig(root_ / "remote");
    ASSERT_TRUE(remoteConfig) << remoteConfig.Message();
    // Port 0 asks the system for a free port, so the test can't collide with a server that is
    // already running.
    remoteConfig->Port = 0;
    std::filesystem::create_directories(root_ / "remote");
    auto remote = gameserver::Server::Start(remoteConfig.Value());
    ASSERT_TRUE(remote) << remote.Message();
    gameserver::Server& server = *remote.Value();
    AddAccount(server.Store(), server.Config().Passwords, "7654321", "kunci rahasia");
    // What `dermaga-admin client-config` prints for this server.
    const std::filesystem::path clientFile = root_ / "client.toml";
    // The address is taken from the running server, because the configuration only asked for port
    // 0 and the real port is known after the start.
    WriteText(clientFile, gameserver::ClientConfigText(server.Config(), server.BaseUrl()));

    engine::LogCapture log;
    auto connection = ServerConnection::Open(world, DataDir(), clientFile);
    ASSERT_TRUE(connection) << connection.Message();
    EXPECT_FALSE(connection->IsEmbedded());
    EXPECT_EQ(connection->BaseUrl(), server.BaseUrl());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Game server: " + server.BaseUrl() +
                                                         " (from " + clientFile.string() + ")"));
    EXPECT_FALSE(std::filesystem::exists(EmbeddedServerDir(DataDir())))
        << "no embedded server was started";

    // The account was added to the remote store only, so being accepted shows that the request
    // went there.
    const LoginResponse answer = Login("7654321", "kunci rahasia");
    EXPECT_FALSE(answer.Error) << answer.Message.value_or("");
}

// Each case makes Open fail for a different reason, and together they must leave the game
// unconfigured.
TEST_F(ServerConnectionTest, WithoutAUsableServerTheRequestsFailSayingThereIsNoConfiguration) {
    WriteText(root_ / "broken.toml", "[server\nbase_url = ");
    WriteText(root_ / "keyless.toml", "[server]\nbase_url = \"http://127.0.0.1:1\"\n");
    const std::filesystem::path editedData = root_ / "edited";
    // The key values share the recognisable text "leaked-key", which the loop looks for in the log
    // after the start has failed.
    WriteText(EmbeddedServerDir(editedData) / "server.toml",
              "[protocol]\nchecksum_key = \"leaked-key-1\"\nenvelope_key = \"leaked-key-2\"\n");
    // A server.toml edited to name PostgreSQL: the game carries the SQLite store only.
    const std::filesystem::path postgresData = root_ / "postgres";
    auto postgres = gameserver::NewServerConfig(EmbeddedServerDir(postgresData));
    ASSERT_TRUE(postgres) << postgres.Message();
    // Moving the store from SQLite to PostgreSQL is the one change to an otherwise freshly made
    // configuration, so the store is what gets refused.
    postgres->Store.Sqlite.clear();
    postgres->Store.Postgres = "postgresql://dermaga@127.0.0.1/dermaga";
    std::filesystem::create_directories(EmbeddedServerDir(postgresData));
    ASSERT_TRUE(gameserver::SaveServerConfig(postgres.Value(),
                                             EmbeddedServerDir(postgresData) / "server.toml"));
    struct Case {
        const char* name;
        // An empty clientFile sends the case to the embedded server in dataDir; otherwise the file
        // is what Open reads.
        std::filesystem::path dataDir, clientFile;
        std::string fragment;
    };
    const Case cases[] = {
        {"missing file", DataDir(), root_ / "absent.toml", (root_ / "absent.toml").string()},
        {"not TOML", DataDir(), root_ / "broken.toml", (root_ / "broken.toml").string()},
        {"no keys", DataDir(), root_ / "keyless.toml", "checksum_key"},
        {"broken server.toml", editedData, {}, "Cannot start the embedded server"},
        {"PostgreSQL store", postgresData, {}, "no PostgreSQL store"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps one case's error from satisfying the next.
        engine::LogCapture log;
        auto connection = ServerConnection::Open(world, c.dataDir, c.clientFile);
        ASSERT_FALSE(connection);
        EXPECT_NE(connection.Message().find(c.fragment), std::string::npos) << connection.Message();
        // The whole error message must be in the log, so the key check below covers the message
        // too.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, connection.Message()));
        EXPECT_FALSE(log.Contains("leaked-key")) << "a key's value reached the log";
    }
    EXPECT_FALSE(world.Service<ServerSettings>().IsConfigured());
    // The login still has to call back with an error, since without an answer Login would step
    // until its 30 s limit.
    const LoginResponse answer = Login("7654321", "kunci rahasia");
    ASSERT_TRUE(answer.Error);
    EXPECT_NE(answer.Message.value_or("").find("no client configuration"), std::string::npos);
}

}  // namespace
}  // namespace game

/*
 * Runs the admin program as a separate process and checks its exit codes, output and files, then
 * starts a server inside the test process to see that what the tool wrote takes effect. The two
 * sides meet in one configuration path: the fixture has it created before a test body runs, the
 * command runner appends it to its arguments, and the server is loaded from it. Commands can run
 * before or after the server starts, because both work on the store that this configuration names.
 * The last two tests leave the fixture aside and try the server binary and the embedded server on
 * folders of their own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <toml++/toml.h>

#include <fstream>

#include "Process.h"
#include "TestSupport.h"
#include "common/ReadFile.h"

namespace gameserver::test {
namespace {

// The arguments come by value, so putting the program's path in front changes only this copy. The
// input carries the password line for commands with --password-stdin.
ProcessResult Admin(std::vector<std::string> arguments, const std::string& input = {}) {
    arguments.insert(arguments.begin(), DERMAGA_ADMIN_BINARY);
    return RunProcess(arguments, input);
}

// A helper that returns a value cannot use ASSERT, so a failed read is recorded as a test failure
// and the caller goes on with empty text.
std::string ReadText(const std::filesystem::path& file) {
    Result<std::string> text = dermaga::ReadFile(file);
    EXPECT_TRUE(text) << text.Message();
    return text ? text.Value() : std::string();
}

// A configuration made by the admin tool and a server started from it in this process.
class AdminTest : public testing::Test {
protected:
    // Port 0 leaves the choice of a free port to the system, so tests running side by side do not
    // collide. A failure here keeps the test body from running.
    void SetUp() override {
        const ProcessResult init = Admin({"init", "--config", file_.string(), "--port", "0"});
        ASSERT_EQ(init.ExitCode, 0) << init.Err;
    }

    // Has to succeed before Client is called, which reads the port and the protocol settings from
    // server_. Commands whose effect must be there at startup are run before it.
    void StartServer() {
        auto config = LoadServerConfig(file_);
        ASSERT_TRUE(config) << config.Message();
        auto started =
            Server::Start(config.Value(), ServerOptions{std::make_shared<spdlog::logger>(
                                              "quiet", std::make_shared<CaptureSink>())});
        ASSERT_TRUE(started) << started.Message();
        server_ = std::move(started.Value());
    }

    // The port is asked of the running server because the file only says 0.
    GameClient Client(const std::string& deviceId) const {
        return GameClient("127.0.0.1", server_->Port(), server_->Config().Protocol(), deviceId);
    }

    ProcessResult Run(std::vector<std::string> arguments, const std::string& input = {}) {
        arguments.push_back("--config");
        arguments.push_back(file_.string());
        return Admin(arguments, input);
    }

    // The order of these members matters: file_ is built from dir_, and destruction runs
    // backwards, so the server is gone before the folder it works in.
    TempFolder dir_;
    std::filesystem::path file_ = dir_.Path() / "server.toml";
    std::unique_ptr<Server> server_;
};

TEST_F(AdminTest, InitWritesAPrivateConfigurationAndPrintsTheMatchingClientOne) {
    struct stat info {};
    ASSERT_EQ(::stat(file_.c_str(), &info), 0);
    // The mask drops the file type bits from st_mode; what remains must be read and write for the
    // owner and nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const toml::table written = toml::parse_file(file_.string());
    for (const char* setting : {"host", "port"}) {
        EXPECT_TRUE(written["server"][setting]) << setting;
    }
    EXPECT_EQ(written["store"]["sqlite"].value<std::string>(),
              (dir_.Path() / "dermaga.sqlite3").string());

    const std::filesystem::path other = dir_.Path() / "other.toml";
    // A real port is given here so that the address in the client's configuration can be
    // predicted: 15123 must come back in base_url. No server is started on it.
    const ProcessResult init = Admin({"init", "--config", other.string(), "--port", "15123"});
    ASSERT_EQ(init.ExitCode, 0) << init.Err;
    // The whole standard output is parsed, so the command may print nothing but the client's TOML
    // there.
    const toml::table client = toml::parse(init.Out);
    auto config = LoadServerConfig(other);
    ASSERT_TRUE(config);
    EXPECT_EQ(client["server"]["base_url"].value<std::string>(), "http://127.0.0.1:15123");
    EXPECT_EQ(client["protocol"]["checksum_key"].value<std::string>(), config->ChecksumKey);
    EXPECT_EQ(client["protocol"]["envelope_key"].value<std::string>(), config->EnvelopeKey);
    EXPECT_NE(config->ChecksumKey, LoadServerConfig(file_).Value().ChecksumKey);

    // Replacing a configuration would sign every client out: only with --force.
    const std::string before = ReadText(other);
    EXPECT_EQ(Admin({"init", "--config", other.string()}).ExitCode, 1);
    EXPECT_EQ(ReadText(other), before);
    EXPECT_EQ(Admin({"init", "--config", other.string(), "--force"}).ExitCode, 0);
    EXPECT_NE(ReadText(other), before);
}

// Covers the ways an account gets its password: read from standard input, given in a CSV column,
// or generated by the tool when none is supplied. The logins at the end try one account of each
// kind.
TEST_F(AdminTest, AddedAndImportedAccountsCanLogIn) {
    EXPECT_EQ(Run({"user", "add", "--wemp", "1000001", "--name", "Budi", "--gender", "male",
                   "--branch", "BR1", "--password-stdin"},
                  "sandi-budi\n")
                  .ExitCode,
              0);
    const ProcessResult generated =
        Run({"user", "add", "--wemp", "1000002", "--name", "Sari", "--gender", "female"});
    ASSERT_EQ(generated.ExitCode, 0) << generated.Err;
    // A search from the right that starts at position 0 can match only there, so this is a test
    // for how the output begins.
    ASSERT_EQ(generated.Out.rfind("wemp,generated_password\n1000002,", 0), 0u) << generated.Out;
    // The password is the 12 characters after the last comma; the fixed length leaves out the line
    // end.
    const std::string sariPassword = generated.Out.substr(generated.Out.rfind(',') + 1, 12);
    EXPECT_EQ(
        Run({"user", "add", "--wemp", "1000001", "--name", "Again", "--gender", "male"}).ExitCode,
        1);

    const auto csv = dir_.Path() / "accounts.csv";
    // The first record has a comma inside quotes and a gender written as F; the second has an
    // empty password, which asks for a generated one. The unnamed stream closes at the end of the
    // statement, so the file is complete before the import reads it.
    std::ofstream(csv) << "wemp,name,gender,branch,division,password\r\n"
                          "2000001,\"Siti, S.Kom\",F,BR2,DV2,sandi-siti\r\n"
                          "2000002,Andi,male,BR2,,\r\n";
    const ProcessResult imported = Run({"user", "import", csv.string()});
    ASSERT_EQ(imported.ExitCode, 0) << imported.Err;
    // The first row after the heading is 2000002: an account that brought its own password is not
    // listed.
    ASSERT_EQ(imported.Out.rfind("wemp,generated_password\n2000002,", 0), 0u) << imported.Out;
    const std::string andiPassword = imported.Out.substr(imported.Out.rfind(',') + 1, 12);

    // A file with one bad record imports nothing and names the record's line.
    const auto bad = dir_.Path() / "bad.csv";
    std::ofstream(bad)
        << "3000001,Ok,male\n\n3000002,\"Said \"\"Hi\"\"\",male\n3000003,Bad,unknown\n";
    const ProcessResult refused = Run({"user", "import", bad.string()});
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_NE(refused.Err.find("line 4: the gender must be male or female"), std::string::npos)
        << refused.Err;

    StartServer();
    GameClient game = Client("device-a");
    // The last column is the gender as the protocol sends it, M or F, whichever spelling was
    // entered.
    const std::vector<std::tuple<std::string, std::string, std::string, std::string>> logins = {
        {"1000001", "sandi-budi", "Budi", "M"},
        {"1000002", sariPassword, "Sari", "F"},
        {"2000001", "sandi-siti", "Siti, S.Kom", "F"},
        {"2000002", andiPassword, "Andi", "M"},
    };
    for (const auto& [wemp, password, name, gender] : logins) {
        const proto::LoginResponse login = game.Login(wemp, password);
        ASSERT_EQ(ErrorCode(login), "") << wemp;
        EXPECT_EQ(login.userData->Name, name);
        EXPECT_EQ(login.userData->Gender, gender);
    }
    EXPECT_EQ(ErrorCode(game.Login("3000001", "anything")), "3002");
}

// The steps build on each other: the account and the active event must exist before the login, and
// the login before the save and the scores. After that the admin tool reads and changes the same
// data from another process while the server is up. The account's name contains tags for the HTML
// export further down.
TEST_F(AdminTest, EventsDevicesSavesAndResultsAreManagedWhileTheServerRuns) {
    ASSERT_EQ(Run({"user", "add", "--wemp", "1000001", "--name", "<b>Budi</b>", "--gender", "male",
                   "--password-stdin"},
                  "sandi-budi\n")
                  .ExitCode,
              0);
    ASSERT_EQ(Run({"event", "add", "--id", "3", "--name", "Batch 3", "--activate"}).ExitCode, 0);
    EXPECT_EQ(Run({"event", "add", "--id", "3", "--name", "Again"}).ExitCode, 1);
    StartServer();
    GameClient game = Client("device-a");
    ASSERT_EQ(game.Login("1000001", "sandi-budi").eventId, 3);
    ASSERT_EQ(ErrorCode(game.SubmitSave("1000001", R"({"Day":4})")), "");
    // The five points all differ, so a swapped column would show in the exported row.
    ASSERT_EQ(ErrorCode(game.SubmitScore(proto::Score{"1000001", 3, 1, 10, 20, 30, 40, 50})), "");
    ASSERT_EQ(ErrorCode(game.SubmitPlaySession(proto::PlaySession{"1000001", 3, 1, 3600, 514})),
              "");

    const ProcessResult shown = Run({"save", "show", "--wemp", "1000001"});
    EXPECT_EQ(shown.Out, "{\"Day\":4}\n");
    const ProcessResult csv = Run({"scores", "export", "--format", "csv"});
    ASSERT_EQ(csv.ExitCode, 0) << csv.Err;
    EXPECT_EQ(csv.Out.substr(0, csv.Out.find("\r\n")),
              "event_id,event_name,wemp,name,gender,branch_id,division_id,session_id,k_point,"
              "l_point,m_point,p_point,r_point,duration_seconds,average_duration_seconds,"
              "score_submitted_at,play_session_submitted_at");
    // The empty fields after male are the branch and the division, which this account lacks. The
    // match starts at a line break and stops before the two submission times, which differ from
    // run to run.
    EXPECT_NE(csv.Out.find("\r\n3,Batch 3,1000001,<b>Budi</b>,male,,,1,10,20,30,40,50,3600,514,"),
              std::string::npos)
        << csv.Out;
    const auto html = dir_.Path() / "results.html";
    ASSERT_EQ(Run({"scores", "export", "--format", "html", "--output", html.string()}).ExitCode, 0);
    EXPECT_EQ(std::filesystem::status(html).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << "the results are as private as the configuration";
    const std::string page = ReadText(html);
    // Both checks are needed, since a page could hold the escaped name in one place and the raw
    // one in another.
    EXPECT_NE(page.find("&lt;b&gt;Budi&lt;/b&gt;"), std::string::npos);
    EXPECT_EQ(page.find("<b>Budi"), std::string::npos) << "a name was not escaped";
    EXPECT_NE(page.find("Batch 3"), std::string::npos);

    EXPECT_EQ(Run({"save", "clear", "--wemp", "1000001"}).ExitCode, 0);
    EXPECT_EQ(game.LoadSave("1000001").saveData->SaveData, "");
    // With no save left the command has to fail instead of printing a blank line.
    EXPECT_EQ(Run({"save", "show", "--wemp", "1000001"}).ExitCode, 1);
    EXPECT_EQ(Run({"device", "reset", "--wemp", "1000001"}).ExitCode, 0);
    EXPECT_FALSE(game.Validate("1000001").IsDeviceValid);
    EXPECT_EQ(Run({"device", "reset", "--wemp", "9999999"}).ExitCode, 1);
}

TEST_F(AdminTest, TheDemoSetupCanRunAgainAndGivesAPlayableAccount) {
    const auto demoFile = dir_.Path() / "demo" / "server.toml";
    // The second pass meets the configuration and the account left by the first, and must still
    // succeed with the same output.
    for (int run = 0; run < 2; ++run) {
        const ProcessResult demo = Admin({"demo", "--config", demoFile.string(), "--port", "0"});
        ASSERT_EQ(demo.ExitCode, 0) << demo.Err;
        EXPECT_EQ(demo.Out, "demo account: employee number 1000001, password demo1234\n");
    }
    // Points the fixture at the demo's file, so StartServer loads that one and not the one made in
    // SetUp.
    file_ = demoFile;
    StartServer();
    GameClient game = Client("device-a");
    const proto::LoginResponse login = game.Login("1000001", "demo1234");
    EXPECT_EQ(ErrorCode(login), "");
    EXPECT_EQ(login.eventId, 1);
}

TEST(ServerCommandTest, AnUnusableConfigurationStopsTheServerWithAMessage) {
    TempFolder dir;
    const auto file = dir.Path() / "server.toml";
    std::ofstream(file) << "[server]\nport = 1\n";
    // The file's only setting is in [server]; what stops the program is the missing key, which it
    // must report before exiting with 1.
    const ProcessResult run = RunProcess({DERMAGA_SERVER_BINARY, "--config", file.string()});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Err.find("protocol.checksum_key is missing"), std::string::npos) << run.Err;
}

TEST(EmbeddedServerTest, KeepsItsKeysAcrossStartsAndListensOnLoopback) {
    TempFolder dir;
    auto quiet = [] {
        return ServerOptions{
            std::make_shared<spdlog::logger>("quiet", std::make_shared<CaptureSink>())};
    };
    auto first = StartEmbedded(dir.Path(), quiet());
    ASSERT_TRUE(first) << first.Message();
    // This is a copy, because the first server is destroyed before its keys are compared with the
    // second one's.
    const ServerConfig config = first.Value()->Config();
    EXPECT_EQ(first.Value()->BaseUrl(),
              "http://127.0.0.1:" + std::to_string(first.Value()->Port()));
    // Sized for one player, whatever the file says.
    EXPECT_LE(config.Workers, 4);
    EXPECT_EQ(config.IoThreads, 1);
    struct stat info {};
    ASSERT_EQ(::stat((dir.Path() / "server.toml").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_TRUE(AddAccounts(first.Value()->Store(),
                            {NewAccount{"1", "A", "male", "", "", "sandi-1"}}, config.Passwords));
    // Ends the first server, so the next start is a restart on the same folder, with the account
    // just added still in its store.
    first.Value().reset();

    auto second = StartEmbedded(dir.Path(), quiet());
    ASSERT_TRUE(second) << second.Message();
    EXPECT_EQ(second.Value()->Config().ChecksumKey, config.ChecksumKey);
    EXPECT_EQ(second.Value()->Config().EnvelopeKey, config.EnvelopeKey);
    GameClient game("127.0.0.1", second.Value()->Port(), second.Value()->Config().Protocol(), "d");
    EXPECT_EQ(ErrorCode(game.Login("1", "sandi-1")), "");
}

}  // namespace
}  // namespace gameserver::test

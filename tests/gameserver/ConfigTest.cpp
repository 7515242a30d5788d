/*
 * Checks how a server configuration is created, saved, loaded and turned into the text a client
 * needs. Most tests write a small TOML text into a temporary folder, load it and compare either
 * the resulting fields or a part of the error message. Saving is checked by loading the file
 * again, and by making sure that a refused configuration leaves no file. The tests share nothing
 * but the process environment, which one of them sets and clears around its loads.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <toml++/toml.h>

#include <fstream>

#include "TestSupport.h"

namespace gameserver::test {
namespace {

// Replaces whatever the file held. The unnamed stream is closed at the end of the statement, so a
// load on the next line sees the whole text.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// Gives the permission bits alone. As info starts zeroed, a failed stat yields 0, which cannot
// pass for the expected 0600.
unsigned Mode(const std::filesystem::path& file) {
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info.st_mode & 0777;
}

// Both keys have the required 32 characters. The text ends inside [protocol], so a line added
// right after it, such as "versions = []", belongs to that table; other settings need a heading of
// their own first.
constexpr const char* kKeys =
    "[protocol]\nchecksum_key = \"0123456789abcdef0123456789abcdef\"\n"
    "envelope_key = \"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345\"\n";

TEST(ConfigTest, ASavedConfigurationReadsBackTheSameAndPrivate) {
    TempFolder dir;
    auto config = NewServerConfig(dir.Path() / "data");
    ASSERT_TRUE(config);
    config->Host = "0.0.0.0";
    config->Port = 15001;
    config->Versions = {0.01f, 0.02f};
    config->TlsCertificate = dir.Path() / "cert.pem";
    config->TlsPrivateKey = dir.Path() / "key.pem";
    config->Limits = LoginLimits{4, 40, 600};
    config->Passwords = PasswordSettings{3, 12288};
    config->MaxBodyBytes = 65536;
    const auto file = dir.Path() / "server.toml";
    // An older copy readable by others must not stay readable.
    WriteText(file, "old");
    ::chmod(file.c_str(), 0644);
    ASSERT_TRUE(SaveServerConfig(config.Value(), file));
    EXPECT_EQ(Mode(file), 0600u);
    auto loaded = LoadServerConfig(file);
    ASSERT_TRUE(loaded) << loaded.Message();
    // Compares the whole configuration, so a field that saving or loading drops or rounds shows up
    // here.
    EXPECT_EQ(loaded.Value(), config.Value());
    // A default-made iterator marks the end, so this counts the folder's entries. One entry also
    // means that saving and loading neither create the data folder nor need the certificate files
    // named above.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1)
        << "the temporary file was left behind";
}

TEST(ConfigTest, AConfigurationOutsideTheRangesIsNotWritten) {
    struct Case {
        const char* expected;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*edit)(ServerConfig&);
    };
    const Case cases[] = {
        {"server.workers must be a whole number from 1 to 1024",
         [](ServerConfig& c) { c.Workers = 0; }},
        {"server.port must be a whole number from 0 to 65535",
         [](ServerConfig& c) { c.Port = 65536; }},
        {"limits.max_body_bytes must be a whole number from 1024",
         [](ServerConfig& c) { c.MaxBodyBytes = 10; }},
        {"passwords.argon2_opslimit must be a whole number from 1 to 1000",
         [](ServerConfig& c) { c.Passwords.OpsLimit = 1001; }},
        {"protocol.envelope_key must be 32", [](ServerConfig& c) { c.EnvelopeKey += "x"; }},
    };
    TempFolder dir;
    // Each round starts from a fresh, valid configuration and breaks one field, so the message
    // must come from that edit. The values lie outside their ranges: 65536 for a port, 1001 where
    // 1000 is the most, or a key of 33 characters.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        auto config = NewServerConfig(dir.Path());
        ASSERT_TRUE(config);
        c.edit(config.Value());
        const Status saved = SaveServerConfig(config.Value(), dir.Path() / "server.toml");
        ASSERT_FALSE(saved);
        EXPECT_NE(saved.Message().find(c.expected), std::string::npos) << saved.Message();
        // The check must come before any writing. Were a file left here, the later rounds in this
        // folder would fail too.
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "server.toml"));
    }
}

// Environment variables belong to the whole process, so they are removed right after the load and
// before an ASSERT could leave the test. In the first part only the envelope key is set; the
// checksum key must still come from the file.
TEST(ConfigTest, KeysFromTheEnvironmentOverrideTheFile) {
    TempFolder dir;
    const auto file = dir.Path() / "server.toml";
    WriteText(file, kKeys);
    ::setenv("DERMAGA_ENVELOPE_KEY", "zyxwvutsrqponmlkjihgfedcba987654", 1);
    auto loaded = LoadServerConfig(file);
    ::unsetenv("DERMAGA_ENVELOPE_KEY");
    ASSERT_TRUE(loaded) << loaded.Message();
    EXPECT_EQ(loaded->ChecksumKey, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(loaded->EnvelopeKey, "zyxwvutsrqponmlkjihgfedcba987654");
    // Keys may come from the environment alone.
    WriteText(file, "[server]\nport = 1\n");
    ::setenv("DERMAGA_CHECKSUM_KEY", "0123456789abcdef0123456789abcdef", 1);
    ::setenv("DERMAGA_ENVELOPE_KEY", "zyxwvutsrqponmlkjihgfedcba987654", 1);
    loaded = LoadServerConfig(file);
    ::unsetenv("DERMAGA_CHECKSUM_KEY");
    ::unsetenv("DERMAGA_ENVELOPE_KEY");
    EXPECT_TRUE(loaded) << loaded.Message();
}

// Paths resolve in two steps: data_dir against the folder of the file, the others against
// data_dir. So "db/x.sqlite3" becomes data/db/x.sqlite3 and "c.pem" becomes data/c.pem, while the
// absolute /etc/k.pem stays as it is.
TEST(ConfigTest, RelativePathsAreTakenFromTheConfigurationsFolder) {
    TempFolder dir;
    const auto file = dir.Path() / "server.toml";
    WriteText(file, std::string(kKeys) +
                        "[server]\ndata_dir = \"data\"\n[store]\nsqlite = \"db/x.sqlite3\"\n"
                        "[tls]\ncertificate = \"c.pem\"\nprivate_key = \"/etc/k.pem\"\n");
    auto loaded = LoadServerConfig(file);
    ASSERT_TRUE(loaded) << loaded.Message();
    EXPECT_EQ(loaded->DataDir, dir.Path() / "data");
    EXPECT_EQ(loaded->Store.Sqlite, dir.Path() / "data/db/x.sqlite3");
    EXPECT_EQ(loaded->TlsCertificate, dir.Path() / "data/c.pem");
    EXPECT_EQ(loaded->TlsPrivateKey, "/etc/k.pem");
    // Without settings the folder is the file's and the store a SQLite file in it.
    WriteText(file, kKeys);
    loaded = LoadServerConfig(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->DataDir, dir.Path());
    EXPECT_EQ(loaded->Store.Sqlite, dir.Path() / "dermaga.sqlite3");
}

TEST(ConfigTest, BadSettingsAreRefusedNamingThem) {
    const std::string keys = kKeys;
    // Each text is paired with a part of the message it must cause. Misspelt names such as "prot"
    // are errors and not ignored lines, and text that is not valid TOML has to come back as a
    // failed result like the rest.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {keys + "[server]\nprot = 80\n", "unknown setting server.prot"},
        {keys + "[srever]\nport = 80\n", "unknown table [srever]"},
        {keys + "[server]\nport = \"80\"\n", "server.port must be a whole number"},
        {keys + "[server]\nport = 70000\n", "server.port must be a whole number from 0 to 65535"},
        {keys + "[server]\nlog_level = \"loud\"\n", "server.log_level"},
        {keys + "[protocol.extra]\n", "unknown setting protocol.extra"},
        {keys + "[store]\nsqlite = \"a\"\npostgres = \"b\"\n", "not both"},
        {keys + "[tls]\ncertificate = \"c.pem\"\n", "[tls] needs both"},
        {keys + "[passwords]\nargon2_memlimit_kib = 1024\n", "OWASP"},
        {keys + "[limits]\nmax_body_bytes = 10\n", "limits.max_body_bytes"},
        {"[protocol]\nchecksum_key = \"0123456789abcdef0123456789abcdef\"\n",
         "protocol.envelope_key is missing"},
        {"[protocol]\nchecksum_key = \"short-key\"\nenvelope_key = "
         "\"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345\"\n",
         "protocol.checksum_key must be 32"},
        {keys + "versions = []\n", "protocol.versions"},
        {"[server\nport = 1\n", "cannot read"},
    };
    TempFolder dir;
    const auto file = dir.Path() / "server.toml";
    for (const auto& [text, expected] : cases) {
        WriteText(file, text);
        auto loaded = LoadServerConfig(file);
        ASSERT_FALSE(loaded) << text;
        EXPECT_NE(loaded.Message().find(expected), std::string::npos)
            << "for\n"
            << text << "got: " << loaded.Message();
        // One case uses "short-key" as its key: the message may name the setting and the required
        // length but must not quote the value.
        EXPECT_EQ(loaded.Message().find("short-key"), std::string::npos) << "a key was shown";
    }
}

TEST(ConfigTest, TheClientConfigurationCarriesTheServersKeysAndVersion) {
    auto config = NewServerConfig("/srv/dermaga");
    ASSERT_TRUE(config);
    config->Host = "0.0.0.0";
    const std::string url = ServerUrl(config.Value(), 14000);
    EXPECT_EQ(url, "http://127.0.0.1:14000");
    const toml::table client = toml::parse(ClientConfigText(config.Value(), url));
    EXPECT_EQ(client["server"]["base_url"].value<std::string>(), url);
    EXPECT_EQ(client["protocol"]["checksum_key"].value<std::string>(), config->ChecksumKey);
    EXPECT_EQ(client["protocol"]["envelope_key"].value<std::string>(), config->EnvelopeKey);
    // An exact comparison of doubles: a float 0.01 widened to double would be about 0.00999999978,
    // so the text must carry the short decimal.
    EXPECT_EQ(client["protocol"]["version"].value<double>(), 0.01);
    EXPECT_NE(config->ChecksumKey, config->EnvelopeKey);
    EXPECT_EQ(config->ChecksumKey.size(), 32u);
}

}  // namespace
}  // namespace gameserver::test

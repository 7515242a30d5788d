/*
 * Checks that LoadClientConfig turns a TOML file into a base URL, keys, a version and timeouts,
 * and that it refuses broken files with a message naming the file. The fixture writes a text to
 * one path in a temporary folder and hands that path to the loader. Two tests also bring in the
 * server's side: what ClientConfigText prints must load in the game, and a malformed key must be
 * refused by both loaders in the same words.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/server/ClientConfig.h"
#include "gameserver/ServerConfig.h"
#include "testsupport/TempFolder.h"

namespace game {
namespace {

class ClientConfigFile : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the loader opens the file. Opening it also truncates, which lets the looping
        // tests reuse one path.
        std::ofstream(path) << text;
        return path;
    }
    // Must stay above path, whose initializer reads it; members are initialized in declaration
    // order.
    dermaga::test::TempFolder folder{"client"};
    std::filesystem::path path = folder / "client.toml";
};

TEST_F(ClientConfigFile, ReadsServerKeysAndTimeouts) {
    auto config = LoadClientConfig(Write(R"(
[server]
base_url = "https://game.example/"
connect_timeout_seconds = 4
total_timeout_seconds = 9
[protocol]
checksum_key = "0123456789abcdef0123456789abcdef"
envelope_key = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"
version = 0.01
)"));
    ASSERT_TRUE(config) << config.Message();
    EXPECT_EQ(config->baseUrl, "https://game.example") << "the paths bring their own slash";
    EXPECT_EQ(config->protocol.SecretKey, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(config->protocol.EncryptionKey, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    EXPECT_FLOAT_EQ(config->protocol.SDKVersion, 0.01f);
    EXPECT_EQ(config->http.connectTimeoutSeconds, 4);
    EXPECT_EQ(config->http.totalTimeoutSeconds, 9);
}

TEST_F(ClientConfigFile, BrokenFilesNameTheFileAndTheKey) {
    struct Case {
        const char* name;
        std::string text;
        const char* fragment;
    };
    // An empty fragment is found at position 0 of any string, so the "not toml" case only demands
    // that the message names the file.
    const Case cases[] = {
        {"not toml", "[server\nbase_url = ", ""},
        {"no base url", "[protocol]\nchecksum_key = \"k\"\nenvelope_key = \"e\"\n", "base_url"},
        {"no keys", "[server]\nbase_url = \"http://x\"\n", "checksum_key"},
        {"short key",
         "[server]\nbase_url = \"http://x\"\n[protocol]\nchecksum_key = "
         "\"0123456789abcdef0123456789abcdef\"\nenvelope_key = \"short\"\n",
         "envelope_key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto config = LoadClientConfig(Write(c.text));
        ASSERT_FALSE(config);
        EXPECT_NE(config.Message().find(path.string()), std::string::npos) << config.Message();
        EXPECT_NE(config.Message().find(c.fragment), std::string::npos) << config.Message();
    }
}

TEST_F(ClientConfigFile, WhatTheServerToolWritesTheGameAccepts) {
    struct Case {
        const char* name;
        std::vector<float> versions;
        std::string host, url, expectedUrl;
    };
    const Case cases[] = {
        {"defaults", {0.01f}, "127.0.0.1", "", "http://127.0.0.1:14000"},
        {"newer version first", {0.02f, 0.01f}, "0.0.0.0", "", "http://127.0.0.1:14000"},
        {"IPv6 host", {0.01f}, "::1", "", "http://[::1]:14000"},
        {"given URL", {0.01f}, "127.0.0.1", "https://game.example/", "https://game.example"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto server = gameserver::NewServerConfig("/srv/dermaga");
        ASSERT_TRUE(server) << server.Message();
        server->Versions = c.versions;
        server->Host = c.host;
        // As `dermaga-admin client-config [--url URL]` prints it.
        const std::string url =
            c.url.empty() ? gameserver::ServerUrl(server.Value(), 14000) : c.url;
        auto client = LoadClientConfig(Write(gameserver::ClientConfigText(server.Value(), url)));
        ASSERT_TRUE(client) << client.Message();
        EXPECT_EQ(client->baseUrl, c.expectedUrl);
        // The keys come from NewServerConfig and not from this test, so they are compared with the
        // server's own copy.
        EXPECT_EQ(client->protocol.SecretKey, server->ChecksumKey);
        EXPECT_EQ(client->protocol.EncryptionKey, server->EnvelopeKey);
        // An exact comparison: the version must survive being printed as text and parsed back.
        // With two versions listed, the client must get the one that Protocol() reports.
        EXPECT_EQ(client->protocol.SDKVersion, server->Protocol().SDKVersion);
    }
}

TEST_F(ClientConfigFile, ABadKeyIsRefusedByServerAndGameInTheSameWords) {
    const std::string good = "0123456789abcdef0123456789abcdef";
    struct Case {
        const char* name;
        std::string key;
    };
    // The last three keys are 32 bytes long, so their length cannot be what refuses them. The
    // space and the tab each replace one character (16 + 1 + 15), and the accented letter takes
    // two bytes in UTF-8 after 30 ASCII ones.
    const Case cases[] = {
        {"short", "short-key"},
        {"one too many", good + "x"},
        {"a space", "0123456789abcdef 123456789abcdef"},
        {"a tab", "0123456789abcdef\t123456789abcdef"},
        {"not ASCII", "0123456789abcdef0123456789abcd\u00e9"},
    };
    const std::string serverFile = (folder / "server.toml").string();
    for (const char* setting : {"checksum_key", "envelope_key"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(setting) + ", " + c.name);
            // Only the setting under test gets the bad key, so the message can name just that one.
            // Wrapping one side in std::string compares the characters and not the pointers.
            const std::string checksum = setting == std::string("checksum_key") ? c.key : good;
            const std::string envelope = setting == std::string("envelope_key") ? c.key : good;
            const std::string keys = "[protocol]\nchecksum_key = \"" + checksum +
                                     "\"\nenvelope_key = \"" + envelope + "\"\n";
            std::ofstream(serverFile) << keys;
            auto server = gameserver::LoadServerConfig(serverFile);
            // The game's file needs a base_url as well; without it the refusal could be about that
            // setting and not the key.
            auto client = LoadClientConfig(Write("[server]\nbase_url = \"http://x\"\n" + keys));
            ASSERT_FALSE(server);
            ASSERT_FALSE(client);
            const std::string expected = "protocol." + std::string(setting) +
                                         " must be 32 printable ASCII characters without spaces";
            EXPECT_EQ(server.Message(), serverFile + ": " + expected);
            EXPECT_EQ(client.Message(), path.string() + ": " + expected);
        }
    }
}

}  // namespace
}  // namespace game

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/server/ClientConfig.h"

namespace game {
namespace {

class ClientConfigFile : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& text) {
        std::ofstream(path) << text;
        return path;
    }
    void TearDown() override { std::filesystem::remove(path); }
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("dermaga-client-" + std::to_string(::getpid()) + ".toml");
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
    const Case cases[] = {
        {"not toml", "[server\nbase_url = ", ""},
        {"no base url", "[protocol]\nchecksum_key = \"k\"\nenvelope_key = \"e\"\n", "base_url"},
        {"no keys", "[server]\nbase_url = \"http://x\"\n", "checksum_key"},
        {"short key",
         "[server]\nbase_url = \"http://x\"\n[protocol]\nchecksum_key = \"k\"\nenvelope_key = "
         "\"short\"\n",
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

}  // namespace
}  // namespace game

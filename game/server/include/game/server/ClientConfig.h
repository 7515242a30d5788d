#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Result.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "protocol/Config.h"

namespace game {

/// How the game reaches its server: the base URL, the protocol keys and version, and the
/// HTTP timeouts. Read from the client configuration file (TOML):
///
///     [server]
///     base_url = "https://game.example"   # origin without a trailing slash
///     connect_timeout_seconds = 10
///     total_timeout_seconds = 30
///     ca_file = ""                          # optional CA bundle
///     [protocol]
///     checksum_key = "..."                  # 32 printable ASCII characters, no spaces,
///     envelope_key = "..."                  # both shared with the server
///     version = 0.01
struct ClientConfig {
    std::string baseUrl;
    protocol::Config protocol;
    engine::HttpOptions http;
};

/// Reads a client configuration; fails naming the file and the missing or wrong key.
engine::Result<ClientConfig> LoadClientConfig(const std::filesystem::path& path);

/// The world's connection settings: the configuration and the device identifier stamped into
/// every request (the device's own unless a test gives another). Until `Configure` is called
/// it has none, and requests fail with an answer that says so.
class ServerSettings : public engine::WorldService {
public:
    void Configure(ClientConfig config, std::string deviceId = {}) {
        config_ = std::move(config);
        deviceId_ = std::move(deviceId);
        configured_ = true;
    }
    bool IsConfigured() const { return configured_; }
    const ClientConfig& Config() const { return config_; }
    const std::string& DeviceId() const;

private:
    ClientConfig config_;
    std::string deviceId_;
    bool configured_ = false;
};

}  // namespace game

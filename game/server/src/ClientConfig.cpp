/*
 * Builds the client's server settings from a TOML file. LoadClientConfig reads the required texts
 * first, has the protocol library check the two keys, then fills the optional values with
 * fallbacks. The first required value that fails ends the load with an error that begins with the
 * file's path.
 */
#include "game/server/ClientConfig.h"

#include <toml++/toml.h>

#include "engine/platform/Platform.h"

namespace game {

engine::Result<ClientConfig> LoadClientConfig(const std::filesystem::path& path) {
    const std::string file = path.string();
    toml::table table;
    try {
        // Only a parse error is caught here; it is turned into an error result, so a malformed
        // file does not throw out of this function.
        table = toml::parse_file(file);
    } catch (const toml::parse_error& e) {
        return engine::Status::Error(file + ": " + std::string(e.description()));
    }
    ClientConfig config;
    auto text = [&](std::string_view section, std::string_view key,
                    std::string& out) -> engine::Status {
        auto value = table[section][key].value<std::string>();
        if (!value) {
            return engine::Status::Error(file + ": " + std::string(section) + "." +
                                         std::string(key) + " is missing or not text");
        }
        out = *value;
        return {};
    };
    if (auto s = text("server", "base_url", config.baseUrl); !s) {
        return s;
    }
    // Strips every trailing slash, so "host/api//" becomes "host/api"; the empty test keeps back()
    // off an empty string.
    while (!config.baseUrl.empty() && config.baseUrl.back() == '/') {
        config.baseUrl.pop_back();  // the endpoint paths start with their own slash
    }
    using protocol::kConfigTable;
    if (auto s = text(kConfigTable, protocol::kChecksumKeySetting, config.protocol.SecretKey); !s) {
        return s;
    }
    if (auto s = text(kConfigTable, protocol::kEnvelopeKeySetting, config.protocol.EncryptionKey);
        !s) {
        return s;
    }
    // Must follow both key reads, since it checks the values they stored.
    if (auto s = protocol::CheckKeys(config.protocol); !s) {
        return engine::Status::Error(file + ": " + s.Message());
    }
    config.protocol.SDKVersion = static_cast<float>(
        table[kConfigTable]["version"].value_or(static_cast<double>(protocol::kLibraryVersion)));
    // A missing entry keeps the default the struct was constructed with.
    config.http.connectTimeoutSeconds =
        table["server"]["connect_timeout_seconds"].value_or(config.http.connectTimeoutSeconds);
    config.http.totalTimeoutSeconds =
        table["server"]["total_timeout_seconds"].value_or(config.http.totalTimeoutSeconds);
    config.http.caFile = table["server"]["ca_file"].value_or(std::string());
    return config;
}

// A non-empty deviceId_ takes precedence over the engine's own identifier.
const std::string& ServerSettings::DeviceId() const {
    return deviceId_.empty() ? engine::Device::UniqueIdentifier() : deviceId_;
}

}  // namespace game

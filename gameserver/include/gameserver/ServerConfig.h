#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "gameserver/Passwords.h"
#include "gameserver/store/Result.h"
#include "protocol/Config.h"

namespace gameserver {

/// Where the records are kept. Exactly one of the two is set.
struct StoreSettings {
    /// The SQLite file (the default: dermaga.sqlite3 in the data folder).
    std::filesystem::path Sqlite;
    /// A PostgreSQL URL; it may hold a password and is never logged.
    std::string Postgres;
    /// PostgreSQL connections, or SQLite reader connections, per server process.
    int Connections = 8;

    bool operator==(const StoreSettings&) const = default;
};

/// Login attempts counted in the store, shared by every server on it, over a window that
/// begins with the first attempt; once either count reaches its limit, logins of that account
/// or from that address are refused until the window ends. A successful login clears the
/// account's count and takes itself off the address's.
struct LoginLimits {
    int FailuresPerAccount = 5;
    int FailuresPerAddress = 50;
    int WindowSeconds = 900;

    bool operator==(const LoginLimits&) const = default;
};

/// Everything a server process needs, read from its TOML file ([server], [tls], [protocol],
/// [store], [limits], [passwords]). Paths are absolute once loaded.
struct ServerConfig {
    /// Listen address; 127.0.0.1 keeps the server on this machine.
    std::string Host = "127.0.0.1";
    /// Listen port; 0 picks a free one.
    int Port = 14000;
    /// The server's folder: relative paths of the file are taken from here.
    std::filesystem::path DataDir;
    /// spdlog level: trace, debug, info, warn, error, critical or off.
    std::string LogLevel = "info";
    /// Threads that decrypt, check and store requests (they also wait on the store).
    int Workers = 32;
    /// Threads that run the connections.
    int IoThreads = 2;
    /// Open connections beyond this are refused at once.
    int MaxConnections = 10000;
    /// Open connections from one client address beyond this are refused at once, so that one
    /// address cannot take every connection (raise it behind a proxy, which is one address).
    int MaxConnectionsPerAddress = 1000;
    /// Seconds a new connection may wait before its first byte.
    int FirstByteTimeoutSeconds = 5;
    /// Seconds to read a request once its first byte has come.
    int ReadTimeoutSeconds = 10;
    /// Seconds to write an answer.
    int WriteTimeoutSeconds = 10;
    /// Seconds a kept-alive connection may wait for its next request.
    int IdleTimeoutSeconds = 60;

    /// PEM certificate chain and private key; both empty serves plain HTTP.
    std::filesystem::path TlsCertificate;
    std::filesystem::path TlsPrivateKey;

    /// The two 32-character protocol keys shared with the clients. DERMAGA_CHECKSUM_KEY and
    /// DERMAGA_ENVELOPE_KEY in the environment override the file.
    std::string ChecksumKey;
    std::string EnvelopeKey;
    /// Library versions accepted in requests; the first is the one clients are told to use.
    std::vector<float> Versions = {protocol::kLibraryVersion};
    /// Seconds a request id's time may differ from the server's clock, either way.
    int ReplayWindowSeconds = 300;

    StoreSettings Store;

    /// Largest request body in bytes.
    std::size_t MaxBodyBytes = 2 * 1024 * 1024;
    LoginLimits Limits;
    PasswordSettings Passwords;

    /// The protocol settings of these keys and the first accepted version.
    protocol::Config Protocol() const;

    bool operator==(const ServerConfig&) const = default;
};

/// A configuration with fresh random keys whose SQLite file lies in dataDir.
Result<ServerConfig> NewServerConfig(const std::filesystem::path& dataDir);

/// Reads the file, applies the environment's keys and checks every value. Unknown tables and
/// settings are refused, naming them, so that a misspelt setting is not silently ignored.
Result<ServerConfig> LoadServerConfig(const std::filesystem::path& file);

/// Checks every value; the message names the setting, never a key's value.
Status CheckServerConfig(const ServerConfig& config);

/// Writes the configuration atomically with mode 0600 (it holds the keys).
Status SaveServerConfig(const ServerConfig& config, const std::filesystem::path& file);

/// The TOML a client needs to talk to this server: its URL, the keys and the version.
std::string ClientConfigText(const ServerConfig& config, const std::string& url);

/// http(s)://host:port of the configuration, with a wildcard host shown as 127.0.0.1.
std::string ServerUrl(const ServerConfig& config, std::uint16_t port);

}  // namespace gameserver

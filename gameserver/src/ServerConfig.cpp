#include "gameserver/ServerConfig.h"

#include <toml++/toml.h>

#include <charconv>
#include <cstdlib>
#include <set>
#include <sstream>

#include "gameserver/AtomicFile.h"

namespace gameserver {
namespace {

constexpr std::size_t kKeyLength = 32;
constexpr const char* kChecksumKeyVariable = "DERMAGA_CHECKSUM_KEY";
constexpr const char* kEnvelopeKeyVariable = "DERMAGA_ENVELOPE_KEY";

// Reads the settings of one table and remembers which it read, so that the rest can be refused.
class Section {
public:
    Section(const toml::table& root, std::string name) : name_(std::move(name)) {
        if (const toml::node* node = root.get(name_)) {
            table_ = node->as_table();
            if (table_ == nullptr) {
                status_ = Status::Error("[" + name_ + "] must be a table");
            }
        }
    }

    void Int(std::string_view key, int& out, std::int64_t min, std::int64_t max) {
        std::int64_t value = out;
        Integer(key, value, min, max);
        out = static_cast<int>(value);
    }

    void Size(std::string_view key, std::size_t& out, std::int64_t min, std::int64_t max) {
        auto value = static_cast<std::int64_t>(out);
        Integer(key, value, min, max);
        out = static_cast<std::size_t>(value);
    }

    void Text(std::string_view key, std::string& out) {
        if (const toml::node* node = Find(key)) {
            const auto* value = node->as_string();
            if (value == nullptr) {
                Fail(key, "must be a text");
                return;
            }
            out = value->get();
        }
    }

    void Path(std::string_view key, std::filesystem::path& out) {
        std::string text;
        if (Find(key) != nullptr) {
            Text(key, text);
            out = text;
        }
    }

    void Floats(std::string_view key, std::vector<float>& out) {
        if (const toml::node* node = Find(key)) {
            const auto* array = node->as_array();
            std::vector<float> values;
            bool valid = array != nullptr && !array->empty();
            if (valid) {
                for (const toml::node& element : *array) {
                    if (const auto* real = element.as_floating_point()) {
                        values.push_back(static_cast<float>(real->get()));
                    } else if (const auto* whole = element.as_integer()) {
                        values.push_back(static_cast<float>(whole->get()));
                    } else {
                        valid = false;
                    }
                }
            }
            if (!valid) {
                Fail(key, "must be a list of numbers with at least one entry");
                return;
            }
            out = std::move(values);
        }
    }

    bool Has(std::string_view key) const { return table_ != nullptr && table_->contains(key); }

    // The first error, including any setting of this table that nothing read.
    Status Finish() {
        if (status_ && table_ != nullptr) {
            for (const auto& [key, node] : *table_) {
                if (!read_.contains(std::string(key.str()))) {
                    return Status::Error("unknown setting " + name_ + "." + std::string(key.str()));
                }
            }
        }
        return status_;
    }

private:
    // Leaves out unchanged when the setting is absent or wrong.
    void Integer(std::string_view key, std::int64_t& out, std::int64_t min, std::int64_t max) {
        if (const toml::node* node = Find(key)) {
            const auto* value = node->as_integer();
            if (value == nullptr || value->get() < min || value->get() > max) {
                Fail(key, "must be a whole number from " + std::to_string(min) + " to " +
                              std::to_string(max));
                return;
            }
            out = value->get();
        }
    }

    const toml::node* Find(std::string_view key) {
        read_.insert(std::string(key));
        return table_ != nullptr ? table_->get(key) : nullptr;
    }

    void Fail(std::string_view key, const std::string& what) {
        if (status_) {
            status_ = Status::Error(name_ + "." + std::string(key) + " " + what);
        }
    }

    std::string name_;
    const toml::table* table_ = nullptr;
    std::set<std::string> read_;
    Status status_;
};

std::filesystem::path Absolute(const std::filesystem::path& path,
                               const std::filesystem::path& base) {
    if (path.empty()) {
        return path;
    }
    return (path.is_absolute() ? path : base / path).lexically_normal();
}

void KeyFromEnvironment(const char* variable, std::string& key) {
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
        key = value;
    }
}

Status CheckKey(std::string_view setting, const char* variable, const std::string& key) {
    if (key.empty()) {
        return Status::Error("protocol." + std::string(setting) + " is missing (set it in the " +
                             "file or in " + variable + ")");
    }
    bool printable = key.size() == kKeyLength;
    for (const char c : key) {
        printable = printable && c > ' ' && c < 0x7f;
    }
    if (!printable) {
        return Status::Error("protocol." + std::string(setting) + " must be " +
                             std::to_string(kKeyLength) +
                             " printable ASCII characters without spaces");
    }
    return {};
}

double VersionNumber(float version) {
    // Through the float's shortest text, so 0.01 is written 0.01 and not 0.009999999776.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, version);
    double number = 0;
    std::from_chars(text, written.ptr, number);
    return number;
}

}  // namespace

protocol::Config ServerConfig::Protocol() const {
    protocol::Config config;
    config.SecretKey = ChecksumKey;
    config.EncryptionKey = EnvelopeKey;
    if (!Versions.empty()) {
        config.SDKVersion = Versions.front();
    }
    return config;
}

Result<ServerConfig> NewServerConfig(const std::filesystem::path& dataDir) {
    ServerConfig config;
    config.DataDir = std::filesystem::absolute(dataDir).lexically_normal();
    config.Store.Sqlite = config.DataDir / "dermaga.sqlite3";
    for (std::string* key : {&config.ChecksumKey, &config.EnvelopeKey}) {
        Result<std::string> fresh = GenerateKey(kKeyLength);
        if (!fresh) {
            return fresh.ToStatus();
        }
        *key = std::move(fresh.Value());
    }
    return config;
}

Result<ServerConfig> LoadServerConfig(const std::filesystem::path& file) {
    toml::table root;
    try {
        root = toml::parse_file(file.string());
    } catch (const toml::parse_error& error) {
        std::ostringstream where;
        where << error.source().begin;
        return Status::Error("cannot read " + file.string() + " (" + where.str() +
                             "): " + std::string(error.description()));
    }
    ServerConfig config;
    const std::filesystem::path base =
        std::filesystem::absolute(file).parent_path().lexically_normal();

    Section server(root, "server");
    server.Text("host", config.Host);
    server.Int("port", config.Port, 0, 65535);
    server.Path("data_dir", config.DataDir);
    server.Text("log_level", config.LogLevel);
    server.Int("workers", config.Workers, 1, 1024);
    server.Int("io_threads", config.IoThreads, 1, 64);
    server.Int("max_connections", config.MaxConnections, 1, 1'000'000);
    server.Int("read_timeout_seconds", config.ReadTimeoutSeconds, 1, 3600);
    server.Int("write_timeout_seconds", config.WriteTimeoutSeconds, 1, 3600);
    server.Int("idle_timeout_seconds", config.IdleTimeoutSeconds, 1, 86400);

    Section tls(root, "tls");
    tls.Path("certificate", config.TlsCertificate);
    tls.Path("private_key", config.TlsPrivateKey);

    Section protocol(root, "protocol");
    protocol.Text("checksum_key", config.ChecksumKey);
    protocol.Text("envelope_key", config.EnvelopeKey);
    protocol.Floats("versions", config.Versions);
    protocol.Int("replay_window_seconds", config.ReplayWindowSeconds, 1, 86400);

    Section store(root, "store");
    store.Path("sqlite", config.Store.Sqlite);
    store.Text("postgres", config.Store.Postgres);
    store.Int("connections", config.Store.Connections, 1, 256);
    const bool bothStores = store.Has("sqlite") && store.Has("postgres");

    Section limits(root, "limits");
    limits.Size("max_body_bytes", config.MaxBodyBytes, 1024, 1024LL * 1024 * 1024);
    limits.Int("login_failures_per_account", config.Limits.FailuresPerAccount, 1, 1'000'000);
    limits.Int("login_failures_per_address", config.Limits.FailuresPerAddress, 1, 1'000'000);
    limits.Int("login_failure_window_seconds", config.Limits.WindowSeconds, 1, 86400 * 30);

    Section passwords(root, "passwords");
    int opsLimit = static_cast<int>(config.Passwords.OpsLimit);
    passwords.Int("argon2_opslimit", opsLimit, 1, 1000);
    passwords.Size("argon2_memlimit_kib", config.Passwords.MemLimitKiB, 1, 4LL * 1024 * 1024);
    config.Passwords.OpsLimit = static_cast<unsigned long long>(opsLimit);

    for (Section* section : {&server, &tls, &protocol, &store, &limits, &passwords}) {
        if (Status finished = section->Finish(); !finished) {
            return Status::Error(file.string() + ": " + finished.Message());
        }
    }
    static const std::set<std::string> kSections = {"server", "tls",    "protocol",
                                                    "store",  "limits", "passwords"};
    for (const auto& [name, node] : root) {
        if (!kSections.contains(std::string(name.str()))) {
            return Status::Error(file.string() + ": unknown table [" + std::string(name.str()) +
                                 "]");
        }
    }
    if (bothStores) {
        return Status::Error(file.string() + ": [store] takes sqlite or postgres, not both");
    }

    config.DataDir = Absolute(config.DataDir.empty() ? base : config.DataDir, base);
    config.TlsCertificate = Absolute(config.TlsCertificate, config.DataDir);
    config.TlsPrivateKey = Absolute(config.TlsPrivateKey, config.DataDir);
    if (config.Store.Postgres.empty()) {
        config.Store.Sqlite = Absolute(
            config.Store.Sqlite.empty() ? "dermaga.sqlite3" : config.Store.Sqlite, config.DataDir);
    }
    KeyFromEnvironment(kChecksumKeyVariable, config.ChecksumKey);
    KeyFromEnvironment(kEnvelopeKeyVariable, config.EnvelopeKey);
    if (Status checked = CheckServerConfig(config); !checked) {
        return Status::Error(file.string() + ": " + checked.Message());
    }
    return config;
}

Status CheckServerConfig(const ServerConfig& config) {
    if (config.Host.empty()) {
        return Status::Error("server.host is empty");
    }
    if (config.Port < 0 || config.Port > 65535) {
        return Status::Error("server.port must be from 0 to 65535");
    }
    static const std::set<std::string> kLevels = {"trace", "debug",    "info", "warn",
                                                  "error", "critical", "off"};
    if (!kLevels.contains(config.LogLevel)) {
        return Status::Error(
            "server.log_level must be trace, debug, info, warn, error, critical or off");
    }
    if (config.TlsCertificate.empty() != config.TlsPrivateKey.empty()) {
        return Status::Error("[tls] needs both certificate and private_key, or neither");
    }
    if (Status key = CheckKey("checksum_key", kChecksumKeyVariable, config.ChecksumKey); !key) {
        return key;
    }
    if (Status key = CheckKey("envelope_key", kEnvelopeKeyVariable, config.EnvelopeKey); !key) {
        return key;
    }
    if (config.Versions.empty()) {
        return Status::Error("protocol.versions needs at least one version");
    }
    if (config.Store.Sqlite.empty() == config.Store.Postgres.empty()) {
        return Status::Error("[store] needs exactly one of sqlite and postgres");
    }
    if (Status cost = CheckPasswordSettings(config.Passwords); !cost) {
        return Status::Error("[passwords] " + cost.Message());
    }
    return {};
}

Status SaveServerConfig(const ServerConfig& config, const std::filesystem::path& file) {
    if (Status checked = CheckServerConfig(config); !checked) {
        return checked;
    }
    toml::array versions;
    for (const float version : config.Versions) {
        versions.push_back(VersionNumber(version));
    }
    toml::table store{{"connections", config.Store.Connections}};
    if (config.Store.Postgres.empty()) {
        store.insert("sqlite", config.Store.Sqlite.string());
    } else {
        store.insert("postgres", config.Store.Postgres);
    }
    toml::table root{
        {"server", toml::table{{"host", config.Host},
                               {"port", config.Port},
                               {"data_dir", config.DataDir.string()},
                               {"log_level", config.LogLevel},
                               {"workers", config.Workers},
                               {"io_threads", config.IoThreads},
                               {"max_connections", config.MaxConnections},
                               {"read_timeout_seconds", config.ReadTimeoutSeconds},
                               {"write_timeout_seconds", config.WriteTimeoutSeconds},
                               {"idle_timeout_seconds", config.IdleTimeoutSeconds}}},
        {"protocol", toml::table{{"checksum_key", config.ChecksumKey},
                                 {"envelope_key", config.EnvelopeKey},
                                 {"versions", versions},
                                 {"replay_window_seconds", config.ReplayWindowSeconds}}},
        {"store", store},
        {"limits", toml::table{{"max_body_bytes", static_cast<std::int64_t>(config.MaxBodyBytes)},
                               {"login_failures_per_account", config.Limits.FailuresPerAccount},
                               {"login_failures_per_address", config.Limits.FailuresPerAddress},
                               {"login_failure_window_seconds", config.Limits.WindowSeconds}}},
        {"passwords",
         toml::table{
             {"argon2_opslimit", static_cast<std::int64_t>(config.Passwords.OpsLimit)},
             {"argon2_memlimit_kib", static_cast<std::int64_t>(config.Passwords.MemLimitKiB)}}},
    };
    if (!config.TlsCertificate.empty()) {
        root.insert("tls", toml::table{{"certificate", config.TlsCertificate.string()},
                                       {"private_key", config.TlsPrivateKey.string()}});
    }
    std::ostringstream text;
    text << "# dermaga-server configuration. It holds the protocol keys: keep it private "
            "(mode 0600).\n\n"
         << root << "\n";
    return WriteFileAtomic(
        file, text.str(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

std::string ServerUrl(const ServerConfig& config, std::uint16_t port) {
    std::string host = config.Host;
    if (host == "0.0.0.0" || host == "::") {
        host = "127.0.0.1";
    } else if (host.find(':') != std::string::npos) {
        host = "[" + host + "]";
    }
    return (config.TlsCertificate.empty() ? "http://" : "https://") + host + ":" +
           std::to_string(port);
}

std::string ClientConfigText(const ServerConfig& config, const std::string& url) {
    toml::table root{
        {"server", toml::table{{"base_url", url}}},
        {"protocol", toml::table{{"checksum_key", config.ChecksumKey},
                                 {"envelope_key", config.EnvelopeKey},
                                 {"version", VersionNumber(config.Protocol().SDKVersion)}}},
    };
    std::ostringstream text;
    text << "# Dermaga client configuration for " << url << "\n" << root << "\n";
    return text.str();
}

}  // namespace gameserver

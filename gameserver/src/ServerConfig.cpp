/*
 * Loads, checks and saves the server's TOML configuration and derives from it the protocol
 * settings, the server's URL and the text of a client configuration. EachSetting is the single
 * list of settings; it hands them to a visitor, which reads them from a file, writes them or
 * checks their ranges. Loading runs in a fixed order: read the tables, refuse unknown names,
 * resolve paths, apply the keys from the environment, then check the whole. CheckServerConfig also
 * guards saving and Server::Start, so a configuration built in code meets the same rules as one
 * from a file.
 */
#include "gameserver/ServerConfig.h"

#include <toml++/toml.h>

#include <algorithm>
#include <concepts>
#include <cstdlib>
#include <deque>
#include <set>
#include <sstream>
#include <utility>

#include "common/FloatText.h"
#include "gameserver/AtomicFile.h"

namespace gameserver {
namespace {

// A value in either variable replaces the key from the file, which lets the file leave the keys
// out.
constexpr const char* kChecksumKeyVariable = "DERMAGA_CHECKSUM_KEY";
constexpr const char* kEnvelopeKeyVariable = "DERMAGA_ENVELOPE_KEY";

/// Inclusive limits of a whole-number setting.
struct Range {
    std::int64_t min = 0;
    std::int64_t max = 0;
};

// The settings of server.toml: table, name, member and, for whole numbers, the range. Reading,
// writing and checking the file all follow this one list; the defaults are the members' own.
// Config is ServerConfig or const ServerConfig.
template <class Config, class Visit>
void EachSetting(Config& config, Visit&& visit) {
    // The member goes to the visitor by reference, so FileReader can fill it in place. Whole
    // numbers must come with a Range, because the integer overloads of the visitors take one. The
    // order of tables here also decides which error is reported first.
    visit("server", "host", config.Host);
    // Port 0 is allowed and asks the system for a free port. The upper limit lets Server::Start
    // narrow the value to 16 bits without loss.
    visit("server", "port", config.Port, Range{0, 65535});
    visit("server", "data_dir", config.DataDir);
    visit("server", "log_level", config.LogLevel);
    visit("server", "workers", config.Workers, Range{1, 1024});
    visit("server", "io_threads", config.IoThreads, Range{1, 64});
    visit("server", "max_connections", config.MaxConnections, Range{1, 1'000'000});
    visit("server", "read_timeout_seconds", config.ReadTimeoutSeconds, Range{1, 3600});
    visit("server", "write_timeout_seconds", config.WriteTimeoutSeconds, Range{1, 3600});
    visit("server", "idle_timeout_seconds", config.IdleTimeoutSeconds, Range{1, 86400});

    visit("tls", "certificate", config.TlsCertificate);
    visit("tls", "private_key", config.TlsPrivateKey);

    // The names of the two keys come from the protocol constants that ClientConfigText uses as
    // well, so both files spell them alike.
    visit(protocol::kConfigTable, protocol::kChecksumKeySetting, config.ChecksumKey);
    visit(protocol::kConfigTable, protocol::kEnvelopeKeySetting, config.EnvelopeKey);
    visit(protocol::kConfigTable, "versions", config.Versions);
    visit(protocol::kConfigTable, "replay_window_seconds", config.ReplayWindowSeconds,
          Range{1, 86400});

    visit("store", "sqlite", config.Store.Sqlite);
    visit("store", "postgres", config.Store.Postgres);
    visit("store", "connections", config.Store.Connections, Range{1, 256});

    visit("limits", "max_body_bytes", config.MaxBodyBytes, Range{1024, 1024LL * 1024 * 1024});
    visit("limits", "login_failures_per_account", config.Limits.FailuresPerAccount,
          Range{1, 1'000'000});
    visit("limits", "login_failures_per_address", config.Limits.FailuresPerAddress,
          Range{1, 1'000'000});
    visit("limits", "login_failure_window_seconds", config.Limits.WindowSeconds,
          Range{1, 86400 * 30});

    // These ranges look at one number at a time. Whether passes and memory are enough together is
    // left to CheckPasswordSettings: 1 pass with 1 KiB fits here and is refused there.
    visit("passwords", "argon2_opslimit", config.Passwords.OpsLimit, Range{1, 1000});
    visit("passwords", "argon2_memlimit_kib", config.Passwords.MemLimitKiB,
          Range{1, 4LL * 1024 * 1024});
}

std::string SettingName(std::string_view table, std::string_view name) {
    return std::string(table) + "." + std::string(name);
}

std::string RangeProblem(const Range& range) {
    return "must be a whole number from " + std::to_string(range.min) + " to " +
           std::to_string(range.max);
}

template <std::integral T>
bool InRange(T value, const Range& range) {
    // The std::cmp functions compare by mathematical value. With plain operators a signed limit
    // could be converted to unsigned, and -1 would turn into a huge number.
    return std::cmp_greater_equal(value, range.min) && std::cmp_less_equal(value, range.max);
}

// Reads the settings of one table and remembers which it read, so that the rest can be refused.
class Section {
public:
    // A table missing from the file is no error: table_ stays null, Find returns nothing and the
    // settings keep their defaults.
    Section(const toml::table& root, std::string_view name) : name_(name) {
        if (const toml::node* node = root.get(name_)) {
            table_ = node->as_table();
            if (table_ == nullptr) {
                status_ = Status::Error("[" + name_ + "] must be a table");
            }
        }
    }

    const std::string& Name() const { return name_; }

    // Each Read leaves out unchanged when the setting is absent or wrong.
    template <std::integral T>
    void Read(std::string_view key, T& out, const Range& range) {
        if (const toml::node* node = Find(key)) {
            const auto* value = node->as_integer();
            // The range is tested on the full 64-bit value before the cast narrows it. A workers
            // value of 2000 fails with "server.workers must be a whole number from 1 to 1024", and
            // 4.0 fails as well because TOML makes it a float.
            if (value == nullptr || !InRange(value->get(), range)) {
                Fail(key, RangeProblem(range));
                return;
            }
            out = static_cast<T>(value->get());
        }
    }

    void Read(std::string_view key, std::string& out) {
        if (const toml::node* node = Find(key)) {
            const auto* value = node->as_string();
            if (value == nullptr) {
                Fail(key, "must be a text");
                return;
            }
            out = value->get();
        }
    }

    void Read(std::string_view key, std::filesystem::path& out) {
        std::string text;
        // Find is asked first because the assignment below would otherwise replace the default
        // path with an empty one when the setting is absent.
        if (Find(key) != nullptr) {
            Read(key, text);
            out = text;
        }
    }

    void Read(std::string_view key, std::vector<float>& out) {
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
            // The list is replaced as a whole once its entries have been accepted, so a bad entry
            // leaves no half-read list behind.
            out = std::move(values);
        }
    }

    bool Has(std::string_view key) const { return table_ != nullptr && table_->contains(key); }

    // The first error, including any setting of this table that nothing read.
    Status Finish() {
        // Unknown names are looked for only while no setting has failed, so a wrong value is
        // reported before a misspelt name.
        if (status_ && table_ != nullptr) {
            for (const auto& [key, node] : *table_) {
                if (!read_.contains(std::string(key.str()))) {
                    return Status::Error("unknown setting " + SettingName(name_, key.str()));
                }
            }
        }
        return status_;
    }

private:
    const toml::node* Find(std::string_view key) {
        // The name is recorded even when the setting is absent, because Finish takes whatever is
        // not in this set for unknown. A new Read must therefore look up its setting through Find.
        read_.insert(std::string(key));
        return table_ != nullptr ? table_->get(key) : nullptr;
    }

    void Fail(std::string_view key, const std::string& what) {
        // Later errors are ignored, which leaves the first one in the order of EachSetting.
        if (status_) {
            status_ = Status::Error(SettingName(name_, key) + " " + what);
        }
    }

    std::string name_;
    const toml::table* table_ = nullptr;
    std::set<std::string> read_;
    Status status_;
};

// Reads the file's tables in the order the settings name them.
class FileReader {
public:
    explicit FileReader(const toml::table& root) : root_(root) {}

    template <class T, class... Bounds>
    void operator()(std::string_view table, std::string_view key, T& out, const Bounds&... range) {
        // The optional range passes through as a parameter pack, so the type of the member and the
        // presence of a range choose the matching Read.
        SectionOf(table).Read(key, out, range...);
    }

    bool Has(std::string_view table, std::string_view key) { return SectionOf(table).Has(key); }

    // The first error: a wrong setting, an unknown one, or an unknown table.
    Status Finish() {
        for (Section& section : sections_) {
            if (Status finished = section.Finish(); !finished) {
                return finished;
            }
        }
        // By now the visitor has created a section for each table it named, so a leftover entry is
        // foreign. A plain setting above the first table header is caught here too and reported as
        // an unknown table.
        for (const auto& entry : root_) {
            const std::string_view name = entry.first.str();
            const auto known = [name](const Section& s) { return s.Name() == name; };
            if (std::none_of(sections_.begin(), sections_.end(), known)) {
                return Status::Error("unknown table [" + std::string(name) + "]");
            }
        }
        return {};
    }

private:
    Section& SectionOf(std::string_view table) {
        for (Section& section : sections_) {
            if (section.Name() == table) {
                return section;
            }
        }
        // Growing a deque at its end leaves references to earlier elements valid, so a Section&
        // handed out before stays good.
        return sections_.emplace_back(root_, table);
    }

    // The reader and its sections point into the parsed document, which must outlive them.
    const toml::table& root_;
    std::deque<Section> sections_;
};

// Writes every setting with a value; empty texts and paths are left out, and so are tables
// left without settings.
class FileWriter {
public:
    template <std::integral T>
    void operator()(std::string_view table, std::string_view key, T value, const Range&) {
        // TOML integers are signed 64-bit. The cast loses nothing because SaveServerConfig checks
        // the ranges before it writes.
        Table(table).insert(key, static_cast<std::int64_t>(value));
    }
    void operator()(std::string_view table, std::string_view key, const std::string& value) {
        // An empty postgres written beside sqlite would make LoadServerConfig refuse the file,
        // since it tests whether both settings are present and not whether they have a value.
        if (!value.empty()) {
            Table(table).insert(key, value);
        }
    }
    void operator()(std::string_view table, std::string_view key,
                    const std::filesystem::path& value) {
        (*this)(table, key, value.string());
    }
    void operator()(std::string_view table, std::string_view key,
                    const std::vector<float>& values) {
        toml::array numbers;
        for (const float value : values) {
            // A plain conversion of the float 1.1 to double gives about 1.10000002384, and the
            // file would show those extra digits.
            numbers.push_back(dermaga::ShortestFloatDouble(value));
        }
        Table(table).insert(key, std::move(numbers));
    }

    const toml::table& Root() const { return root_; }

private:
    toml::table& Table(std::string_view name) {
        // emplace returns the existing table if there is one, so settings of one table gather in
        // it. A table comes into being with its first written setting.
        return *root_.emplace(name, toml::table{}).first->second.as_table();
    }

    toml::table root_;
};

// The first whole number outside its range.
class RangeChecker {
public:
    template <class T, class... Bounds>
    void operator()(std::string_view table, std::string_view key, const T& value,
                    const Bounds&... range) {
        // Texts, paths and lists arrive without a range; if constexpr drops the comparison for
        // them, which would not compile otherwise.
        if constexpr (sizeof...(Bounds) == 1) {
            if (status_ && !InRange(value, range...)) {
                status_ = Status::Error(SettingName(table, key) + " " + RangeProblem(range...));
            }
        }
    }

    const Status& First() const { return status_; }

private:
    Status status_;
};

std::filesystem::path Absolute(const std::filesystem::path& path,
                               const std::filesystem::path& base) {
    // An empty path means "not set" and must stay empty: joined to the base it would name a
    // folder, and the checks on the TLS pair and the store would take it for a value.
    if (path.empty()) {
        return path;
    }
    return (path.is_absolute() ? path : base / path).lexically_normal();
}

void KeyFromEnvironment(const char* variable, std::string& key) {
    // A variable that is set but empty counts as unset and leaves the file's key in place.
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
        key = value;
    }
}

Status CheckKey(std::string_view setting, const char* variable, const std::string& key) {
    Status checked = protocol::CheckKey(setting, key);
    // The hint about where to set the key is added only when it is missing; a key that is present
    // but refused gets the protocol's message alone.
    if (!checked && key.empty()) {
        return Status::Error(checked.Message() + " (set it in the file or in " + variable + ")");
    }
    return checked;
}

}  // namespace

protocol::Config ServerConfig::Protocol() const {
    protocol::Config config;
    config.SecretKey = ChecksumKey;
    config.EncryptionKey = EnvelopeKey;
    // The first version in the list is the one ClientConfigText gives to clients, so its order
    // matters. With an empty list the protocol's own default stays.
    if (!Versions.empty()) {
        config.SDKVersion = Versions.front();
    }
    return config;
}

Result<ServerConfig> NewServerConfig(const std::filesystem::path& dataDir) {
    ServerConfig config;
    // The folder is made absolute so that the saved paths do not depend on the directory a later
    // process starts in.
    config.DataDir = std::filesystem::absolute(dataDir).lexically_normal();
    config.Store.Sqlite = config.DataDir / "dermaga.sqlite3";
    // The two keys are drawn separately, so knowing one tells nothing about the other.
    for (std::string* key : {&config.ChecksumKey, &config.EnvelopeKey}) {
        Result<std::string> fresh = GenerateKey(protocol::kKeyLength);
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

    FileReader reader(root);
    EachSetting(config, reader);
    if (Status read = reader.Finish(); !read) {
        return Status::Error(file.string() + ": " + read.Message());
    }
    // This must come before the default below fills in sqlite, after which a chosen file and a
    // default one look the same.
    if (reader.Has("store", "sqlite") && reader.Has("store", "postgres")) {
        return Status::Error(file.string() + ": [store] takes sqlite or postgres, not both");
    }

    // data_dir has to be resolved first because the paths below are taken relative to it. For
    // /etc/game/server.toml with data_dir "data", the certificate "cert.pem" becomes
    // /etc/game/data/cert.pem.
    config.DataDir = Absolute(config.DataDir.empty() ? base : config.DataDir, base);
    config.TlsCertificate = Absolute(config.TlsCertificate, config.DataDir);
    config.TlsPrivateKey = Absolute(config.TlsPrivateKey, config.DataDir);
    // The default SQLite file is filled in only without PostgreSQL, because CheckServerConfig
    // wants exactly one store.
    if (config.Store.Postgres.empty()) {
        config.Store.Sqlite = Absolute(
            config.Store.Sqlite.empty() ? "dermaga.sqlite3" : config.Store.Sqlite, config.DataDir);
    }
    // The environment is applied before the check, or a file without keys would be refused even
    // though the variables supply them.
    KeyFromEnvironment(kChecksumKeyVariable, config.ChecksumKey);
    KeyFromEnvironment(kEnvelopeKeyVariable, config.EnvelopeKey);
    if (Status checked = CheckServerConfig(config); !checked) {
        return Status::Error(file.string() + ": " + checked.Message());
    }
    return config;
}

Status CheckServerConfig(const ServerConfig& config) {
    RangeChecker ranges;
    // The ranges are checked again even after loading, since a configuration may come from code or
    // have been changed since it was read.
    EachSetting(config, ranges);
    if (!ranges.First()) {
        return ranges.First();
    }
    if (config.Host.empty()) {
        return Status::Error("server.host is empty");
    }
    static const std::set<std::string> kLevels = {"trace", "debug",    "info", "warn",
                                                  "error", "critical", "off"};
    if (!kLevels.contains(config.LogLevel)) {
        return Status::Error(
            "server.log_level must be trace, debug, info, warn, error, critical or off");
    }
    // The two sides differ when just one of the paths is set; both set means https and both empty
    // means http.
    if (config.TlsCertificate.empty() != config.TlsPrivateKey.empty()) {
        return Status::Error("[tls] needs both certificate and private_key, or neither");
    }
    if (Status key =
            CheckKey(protocol::kChecksumKeySetting, kChecksumKeyVariable, config.ChecksumKey);
        !key) {
        return key;
    }
    if (Status key =
            CheckKey(protocol::kEnvelopeKeySetting, kEnvelopeKeyVariable, config.EnvelopeKey);
        !key) {
        return key;
    }
    if (config.Versions.empty()) {
        return Status::Error("protocol.versions needs at least one version");
    }
    // Equal answers mean that both stores are set or neither is, and both cases are refused.
    if (config.Store.Sqlite.empty() == config.Store.Postgres.empty()) {
        return Status::Error("[store] needs exactly one of sqlite and postgres");
    }
    if (Status cost = CheckPasswordSettings(config.Passwords); !cost) {
        return Status::Error("[passwords] " + cost.Message());
    }
    return {};
}

Status SaveServerConfig(const ServerConfig& config, const std::filesystem::path& file) {
    // Checking before writing keeps a working file from being replaced by one that
    // LoadServerConfig would refuse.
    if (Status checked = CheckServerConfig(config); !checked) {
        return checked;
    }
    FileWriter writer;
    EachSetting(config, writer);
    std::ostringstream text;
    text << "# dermaga-server configuration. It holds the protocol keys: keep it private "
            "(mode 0600).\n\n"
         << writer.Root() << "\n";
    return WriteFileAtomic(
        file, text.str(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A wildcard host is good for listening but not as a destination, so the URL names the loopback
// address instead. That test comes first because "::" also contains a colon. Another IPv6 host
// such as ::1 becomes [::1], which keeps its colons apart from the one before the port.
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

// The text carries both protocol keys in the clear, so whoever stores or sends it must treat it as
// being as private as the server's own file.
std::string ClientConfigText(const ServerConfig& config, const std::string& url) {
    toml::table root{
        {"server", toml::table{{"base_url", url}}},
        {protocol::kConfigTable,
         toml::table{{protocol::kChecksumKeySetting, config.ChecksumKey},
                     {protocol::kEnvelopeKeySetting, config.EnvelopeKey},
                     {"version", dermaga::ShortestFloatDouble(config.Protocol().SDKVersion)}}},
    };
    std::ostringstream text;
    text << "# Dermaga client configuration for " << url << "\n" << root << "\n";
    return text.str();
}

}  // namespace gameserver

/*
 * Works out the folders for the application's data and configuration. For data, the option wins
 * over DERMAGA_DATA_DIR, then come the XDG variable and a folder under HOME; configuration has
 * only the last two steps. Variables are read through an EnvLookup, so a caller can supply its own
 * in place of the process environment.
 */
#include "engine/platform/Paths.h"

#include <cstdlib>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolder = "dermaga";

// $<xdgVariable>/dermaga when it is absolute, else ~/<homeFallback>/dermaga.
Result<fs::path> XdgFolder(const EnvLookup& env, const std::string& xdgVariable,
                           const fs::path& homeFallback) {
    if (auto xdg = env(xdgVariable); xdg && fs::path(*xdg).is_absolute()) {
        return fs::path(*xdg) / kAppFolder;
    }
    auto home = env("HOME");
    if (!home) {
        return Result<fs::path>::Error("Cannot find the home folder: HOME and " + xdgVariable +
                                       " are not set");
    }
    return fs::path(*home) / homeFallback / kAppFolder;
}

}  // namespace

EnvLookup ProcessEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        // A variable set to nothing counts as unset; an empty HOME would otherwise give the
        // relative path .local/share/dermaga.
        if (!value || !*value) {
            return std::nullopt;
        }
        return std::string(value);
    };
}

Result<fs::path> ResolveDataDir(const std::string& dataDirOption, const EnvLookup& env) {
    std::optional<std::string> chosen;
    if (!dataDirOption.empty()) {
        chosen = dataDirOption;
    } else {
        chosen = env("DERMAGA_DATA_DIR");
    }
    if (chosen) {
        std::error_code error;
        // A relative choice is fixed against the current directory now, so a later change of
        // directory does not move it. No application folder is appended to a chosen path.
        fs::path absolute = fs::absolute(*chosen, error);
        if (error) {
            return Result<fs::path>::Error("Cannot use the data folder " + *chosen + ": " +
                                           error.message());
        }
        return absolute.lexically_normal();
    }
    return XdgFolder(env, "XDG_DATA_HOME", fs::path(".local") / "share");
}

Result<fs::path> ResolveConfigDir(const EnvLookup& env) {
    return XdgFolder(env, "XDG_CONFIG_HOME", ".config");
}

}  // namespace engine

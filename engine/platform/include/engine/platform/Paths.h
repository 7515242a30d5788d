#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Result.h"

namespace engine {

/// Reads an environment variable (a seam so that tests need not touch the real environment).
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

/// The process environment; empty variables read as unset.
EnvLookup ProcessEnvironment();

/// The persistent data folder: `dataDirOption` (the --data-dir value, empty when not given),
/// else DERMAGA_DATA_DIR, else $XDG_DATA_HOME/dermaga, else ~/.local/share/dermaga. Relative
/// overrides are taken from the current folder; a relative XDG_DATA_HOME is ignored, as the
/// XDG rules say. The folder is not created here.
Result<std::filesystem::path> ResolveDataDir(const std::string& dataDirOption,
                                             const EnvLookup& env);

/// The folder of the preferences file: $XDG_CONFIG_HOME/dermaga, else ~/.config/dermaga.
Result<std::filesystem::path> ResolveConfigDir(const EnvLookup& env);

}  // namespace engine

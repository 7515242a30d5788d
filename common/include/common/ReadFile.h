#pragma once

#include <filesystem>
#include <string>

#include "common/Result.h"

namespace dermaga {

/// The whole content of a file, byte for byte; the error names the file and why it cannot be
/// read.
Result<std::string> ReadFile(const std::filesystem::path& path);

}  // namespace dermaga

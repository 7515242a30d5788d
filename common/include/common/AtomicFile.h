#pragma once

#include <filesystem>
#include <string_view>

#include "common/Result.h"

namespace dermaga {

/// Replaces `path` with `data` so that a crash leaves either the old or the new file, never a
/// torn one: a temporary file in the same folder (private from its creation on) is written,
/// flushed to disk, given `permissions` and renamed over the target, then the folder is
/// flushed. The folder must exist. On failure the old file is untouched, the temporary file is
/// removed and the error names the file and the step that failed.
Status WriteFileAtomic(const std::filesystem::path& path, std::string_view data,
                       std::filesystem::perms permissions);

}  // namespace dermaga

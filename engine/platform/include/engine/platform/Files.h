#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "common/ReadFile.h"
#include "engine/core/Result.h"

namespace engine {

/// Who may read a written file.
enum class FileAccess {
    Shared,   ///< rw-r--r--
    Private,  ///< rw------- (keys, identifiers)
};

/// Replaces `path` with `data` so that a crash leaves either the old or the new file, never
/// a torn one: a temporary file in the same folder is written, flushed to disk and renamed
/// over the target, then the folder is flushed. The folder must exist. On failure the old
/// file is untouched, the temporary file is removed and the error names the file.
/// Everything the game writes goes through here (dermaga::WriteFileAtomic with its modes).
Status WriteFileAtomic(const std::filesystem::path& path, std::string_view data,
                       FileAccess access = FileAccess::Shared);

/// The whole content of a file.
using dermaga::ReadFile;

/// Renames a file that could not be used (corrupt, unknown format) to
/// "<name>.corrupt-<UTC time>" next to it, so that nothing is lost silently and the next
/// write does not overwrite it; returns the new path.
Result<std::filesystem::path> KeepAside(const std::filesystem::path& path);

}  // namespace engine

#pragma once

#include <filesystem>
#include <string_view>

#include "gameserver/store/Result.h"

namespace gameserver {

/// Writes a whole file so that a crash leaves either the old or the new content: a temporary
/// file in the same folder, written and flushed to disk, then renamed over the target, then the
/// folder flushed. The new file has exactly the given permissions from its creation on, so a
/// file with secrets is never readable by others, not even for a moment.
Status WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                           std::filesystem::perms permissions);

/// Creates a folder (and its missing parents) that only its owner can enter, for the server's
/// store and keys. An existing folder is left as it is.
Status CreatePrivateFolder(const std::filesystem::path& folder);

}  // namespace gameserver

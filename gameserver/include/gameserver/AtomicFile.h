#pragma once

#include <filesystem>
#include <string_view>

#include "common/AtomicFile.h"
#include "gameserver/store/Result.h"

namespace gameserver {

/// Files are written with dermaga::WriteFileAtomic (crash-safe, exact permissions).
using dermaga::WriteFileAtomic;

/// Creates a folder (and its missing parents) that only its owner can enter, for the server's
/// store and keys. An existing folder is made private when it is this user's.
Status CreatePrivateFolder(const std::filesystem::path& folder);

}  // namespace gameserver

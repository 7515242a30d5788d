#pragma once

// The files of the save folder ("/savedata" under the persistent data folder) and the few
// file operations the save model needs.

#include <optional>
#include <string>

#include "engine/core/Result.h"
#include "engine/platform/Files.h"

namespace game::savefiles {

/// "<persistent data folder>/savedata".
std::string Folder();
std::string JsonPath();
std::string BinaryPath();
std::string AccountPath();

bool Exists(const std::string& path);
/// The whole file, or nullopt when it does not exist or cannot be opened.
std::optional<std::string> Read(const std::string& path);
/// Replaces the file atomically (the old or the new version survives a crash), creating the
/// save folder first.
engine::Status Write(const std::string& path, const std::string& bytes,
                     engine::FileAccess access = engine::FileAccess::Shared);
/// Deletes the file; true when it existed.
bool Remove(const std::string& path);
/// Renames an unreadable file out of the way ("<path>.corrupt-<UTC time>") so that the next
/// save does not overwrite it; the new path, or an empty one when renaming failed.
std::string SetAside(const std::string& path);

}  // namespace game::savefiles

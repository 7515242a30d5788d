#pragma once

#include <filesystem>

#include "engine/core/World.h"

namespace game {

/// Development live reload: from the first scene on, F5 compiles the dialogue scripts whose
/// sources (or shared includes) are newer than their compiled JSON with `compilerScript`
/// (tools/ink/compile.js, run by node beside the game), then reloads every compiled script
/// into the running game's asset registry. A script that fails to compile keeps its old
/// version; the compiler's messages go to the log and the first one into a popup. The content
/// folder's other assets are read again when next used, and scene files when next loaded.
void EnableDevReload(engine::World& world, std::filesystem::path contentRoot,
                     std::filesystem::path compilerScript);

}  // namespace game

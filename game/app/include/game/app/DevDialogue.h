#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Result.h"
#include "engine/core/World.h"
#include "game/core/NPCData.h"

namespace game {

/// A character of the cast files as a conversation needs it: its record (with one
/// scenarioRecord entry per script) and its logo sprite name.
struct CastCharacter {
    std::shared_ptr<NPCData> record;
    std::string NpcLogo;
};

/// Finds a character in content/cast: the one with `characterId`, or, when that is empty,
/// the first whose scripts include `scriptName`. Nothing when there is none (a passer-by's
/// script); an error for a cast file that cannot be read or an unknown id.
engine::Result<std::optional<CastCharacter>> FindCastCharacter(
    const std::filesystem::path& contentRoot, const std::string& scriptName,
    const std::string& characterId);

/// Starts the main scene as StartMainScene does and, once the game has started, talks to
/// `character` (a passer-by when absent) with the script `scriptName`, as a tap on a
/// character on a map will: header, coins, completion (the record updated and saved).
void StartDevDialogue(engine::World& world, const std::filesystem::path& contentRoot,
                      std::string scriptName, std::optional<CastCharacter> character);

}  // namespace game

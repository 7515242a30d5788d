#pragma once

#include <string>

#include "engine/core/World.h"

namespace game {

/// A development entry until characters open the minigames: once the game has started, it
/// charges the minutes a minigame character costs and opens `minigameId` through the
/// minigame manager, as a character's confirmed interaction would.
void OpenMinigameOnStart(engine::World& world, std::string minigameId);

}  // namespace game

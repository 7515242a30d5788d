#pragma once

#include "engine/core/World.h"

namespace game {

/// Name of the navigation development scene built in code.
inline constexpr const char* kDevNavSceneName = "DevNav";

/// Adds the navigation development scene to the world's scene sources and starts loading it:
/// a yard of containers on a navigation mesh, with the debug view on (F3 toggles it) and a
/// worker (content/templates/DevWorker) who walks to wherever the yard is clicked, animated
/// (walking while moving, idle when stopped; W waves). A first click is made for the player,
/// so that a screenshot shows the worker on the way. Not part of the game.
void StartDevNavScene(engine::World& world);

}  // namespace game

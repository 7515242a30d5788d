#pragma once

#include "engine/core/World.h"

namespace game {

/// Name of the demo scene built in code.
inline constexpr const char* kDemoSceneName = "DemoHarbour";

/// Adds the demo scene to the world's scene sources and starts loading it: a ship that sails
/// to the pier, a crane that turns, a lighthouse that blinks and a routine that tells how the
/// day goes in the log. Stands in until the content scenes and the window front-end land.
void StartDemoScene(engine::World& world);

}  // namespace game

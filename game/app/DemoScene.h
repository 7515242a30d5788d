#pragma once

#include "engine/core/World.h"

namespace game {

/// Name of the demo scene built in code.
inline constexpr const char* kDemoSceneName = "DemoHarbour";

/// Adds the demo scene to the world's scene sources and starts loading it: a ship that sails
/// to the pier, a crane that turns, a lighthouse that blinks and a routine that tells how the
/// day goes in the log and on screen, seen by a camera in the light of a low sun, with a
/// canvas of a title, a flag, a speed slider and a restart button. Stands in until the
/// content scenes land.
void StartDemoScene(engine::World& world);

}  // namespace game

#pragma once

#include <cstdint>

namespace engine {

/// Frame time of the current world. Scaled time follows the global time scale (0 freezes it:
/// minigames pause this way); real (unscaled) time always runs.
namespace Time {
/// Scaled seconds of the current frame.
float DeltaTime();
/// Real seconds of the current frame.
float UnscaledDeltaTime();
/// Scaled seconds since the world started.
double TimeSinceStart();
/// Real seconds since the world started.
double UnscaledTimeSinceStart();
float TimeScale();
/// Sets the global time scale (negative values count as 0).
void SetTimeScale(float scale);
/// Frames stepped so far; the first frame is 1.
std::int64_t FrameCount();
/// Seconds of one physics step.
float FixedDeltaTime();
void SetFixedDeltaTime(float seconds);
}  // namespace Time

}  // namespace engine

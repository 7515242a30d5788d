/*
 * Exposes the clock of the current World, whose values World::Step advances; a new time scale
 * shows in DeltaTime from the next Step on.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine::Time {

float DeltaTime() {
    return World::Current().deltaTime;
}
float UnscaledDeltaTime() {
    return World::Current().unscaledDeltaTime;
}
double TimeSinceStart() {
    return World::Current().time;
}
double UnscaledTimeSinceStart() {
    return World::Current().unscaledTime;
}
float TimeScale() {
    return World::Current().timeScale;
}
void SetTimeScale(float scale) {
    // A negative scale becomes 0, which holds scaled time still while unscaled time goes on.
    World::Current().timeScale = std::max(0.0f, scale);
}
std::int64_t FrameCount() {
    return World::Current().frameCount;
}
float FixedDeltaTime() {
    return World::Current().fixedDeltaTime;
}
void SetFixedDeltaTime(float seconds) {
    World::Current().fixedDeltaTime = seconds;
}

}  // namespace engine::Time

/*
 * Adds to a stored y angle and writes all three angles back each frame, overwriting turns made
 * elsewhere.
 */
#include "game/ui/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

namespace {
constexpr float kDegreesPerSecond = 100;
}  // namespace

void Rotate::Start() {
    angle = GetTransform().EulerAngles();
}

void Rotate::Update() {
    angle.y += kDegreesPerSecond * engine::Time::DeltaTime();
    GetTransform().SetEulerAngles(angle);
}

}  // namespace game

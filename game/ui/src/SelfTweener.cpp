/*
 * Moves or turns its object every frame according to TweenMode. Update does this directly from the
 * frame time, while ExecuteTween is a separate, self-repeating animation that runs only when
 * called.
 */
#include "game/ui/SelfTweener.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace game {

namespace {

constexpr float kSpinDegreesPerSecond = 600;
constexpr float kSlowTurnDegreesPerSecond = 100;
constexpr float kHopSeconds = 0.1f;
constexpr float kHopHeight = 0.5f;

/// Turns about the object's own axes (a rotation applied after the current one).
void TurnLocally(engine::Transform& t, engine::Vec3 degrees) {
    // The new turn is multiplied on the right, which makes it act about the object's own axes
    // instead of its parent's.
    t.SetLocalRotation(t.LocalRotation() * engine::Quat::Euler(degrees));
}

}  // namespace

void SelfTweener::Update() {
    engine::Transform& t = GetTransform();
    float dt = engine::Time::DeltaTime();
    switch (TweenMode) {
        case SelfTweenMovement::ROTATE_CW:
            // A frame of 0.02 s turns the object by 12 degrees.
            TurnLocally(t, {0, 0, -kSpinDegreesPerSecond * dt});
            break;
        case SelfTweenMovement::ROTATE_CCW:
            TurnLocally(t, {0, 0, kSpinDegreesPerSecond * dt});
            break;
        case SelfTweenMovement::UP_AND_DOWN: {
            interval += dt;
            if (interval >= kHopSeconds) {
                // Time beyond 0.1 s is discarded, so a long frame still makes a single hop.
                interval = 0;
                engine::Vec3 p = t.LocalPosition();
                // Hops alternate, so the object switches between two heights 0.5 apart; with
                // reverseNext false the first one goes down.
                p.y += reverseNext ? kHopHeight : -kHopHeight;
                t.SetLocalPosition(p);
                reverseNext = !reverseNext;
            }
            break;
        }
        case SelfTweenMovement::ROTATE_Y_SLOW:
            TurnLocally(t, {0, kSlowTurnDegreesPerSecond * dt, 0});
            break;
        case SelfTweenMovement::NONE:
            break;
    }
}

void SelfTweener::ExecuteTween() {
    if (TweenMode != SelfTweenMovement::ROTATE_CW) {
        return;
    }
    engine::Tween::Rotation(GetTransform(), {0, 0, 0}, 0.1f, engine::RotateMode::Beyond360)
        .SetLink(*this)
        .OnComplete([this] { ExecuteTween(); });
}

}  // namespace game

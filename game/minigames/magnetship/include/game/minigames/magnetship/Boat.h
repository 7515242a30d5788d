#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/Contact2DEvents.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game::MagnetShip {

/// The ship: it sails forward at constant speed, turns towards the magnet it is tied to, and
/// parks, picks up coins, wrecks or gets lost by what it touches.
class Boat : public engine::Component, public engine::IContact2DHandler {
public:
    /// Forward speed, map units per second.
    float Speed = 0;

    void SetSettings(float speed, float avMultiply);
    /// Turns towards `position` (in the ship's parent's space), faster when it is closer.
    void RotateToPoint(engine::Vec3 position);
    void ResetDistanceClick();

    static void Describe(engine::FieldList<Boat>& fields);

    void OnCollisionEnter2D(const engine::Contact2DEvent& event) override;
    void OnTriggerEnter2D(const engine::Contact2DEvent& event) override;
    void OnTriggerExit2D(const engine::Contact2DEvent& event) override;

protected:
    void FixedUpdate() override;

private:
    /// Removes the ship for good from the run (parked, wrecked or lost).
    void Leave();

    engine::Ref<engine::Rigidbody2D> _rigidbody;
    float _angleRad = 0;
    float _angleDeg = 0;
    float _firstDistanceClick = -1;
    float _avMultiply = 1;
    bool _gone = false;
};

}  // namespace game::MagnetShip

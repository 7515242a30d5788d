#pragma once

#include "engine/core/Component.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game::MagnetShip {

/// The magnet-ship game's tuning values.
class GameSettings : public engine::Component {
public:
    /// Points for a parked ship; half of it (integer division) for a coin.
    int SuccessScore() const { return _successScore; }
    /// Points lost when a ship is wrecked or leaves the map.
    int FailedScore() const { return _failedScore; }
    /// Forward speed of a ship, map units per second.
    float BoatSpeed() const { return _boatSpeed; }
    /// Turn-rate factor.
    float AVMultiply() const { return _avMultiply; }

    static void Describe(engine::FieldList<GameSettings>& fields);

private:
    int _successScore = 100;
    int _failedScore = 50;
    float _boatSpeed = 40;
    float _avMultiply = 1.5f;
};

}  // namespace game::MagnetShip

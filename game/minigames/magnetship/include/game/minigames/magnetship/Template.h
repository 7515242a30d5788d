#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game::MagnetShip {

/// A ship's start position on a map, with its first heading.
class SpawnPoint : public engine::Component {
public:
    /// Initial heading, degrees about the screen axis (0 faces right).
    float StartingShipRotation = 0;

    static void Describe(engine::FieldList<SpawnPoint>& fields);
};

/// A map layout: its magnets and ship starts. Its obstacles, coins, parking zone and playable
/// area are colliders tagged "MagneticShip_Obstacle", "MagneticShip_Coin",
/// "MagneticShip_ParkingZone" and "MagneticShip_MapEdge".
class Template : public engine::Component {
public:
    /// The magnet points; at least one.
    std::vector<engine::Ref<engine::SceneObject>> ControlPoints;
    /// At least one.
    std::vector<engine::Ref<SpawnPoint>> SpawnPoints;

    static void Describe(engine::FieldList<Template>& fields);
};

}  // namespace game::MagnetShip

#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// One named walking route of a map: the scene positions to walk through, in order.
struct WaypointData {
    /// Key of the map's route index; unique within a map.
    std::string Name;
    std::vector<engine::Ref<engine::SceneObject>> WaypointList;
    /// Designer flag; no behaviour reads it.
    bool IsRandom = false;

    static void Describe(engine::FieldList<WaypointData>& fields);
};

}  // namespace game

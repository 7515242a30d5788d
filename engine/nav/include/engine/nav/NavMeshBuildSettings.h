#pragma once

#include "engine/content/Fields.h"

namespace engine {

/// How a map's navigation mesh is built: the size of the agents that walk it and the grid it
/// is sampled on. A map's designers set these once on its NavMeshSurface.
struct NavMeshBuildSettings {
    /// Metres kept clear of walls and obstacles; 0.05 to 5.
    float agentRadius = 0.4f;
    /// Metres of headroom an agent needs; 0.1 to 10.
    float agentHeight = 1.8f;
    /// Metres of step an agent climbs; 0 to 5.
    float agentClimb = 0.4f;
    /// Degrees of the steepest walkable slope; 0 to 89.
    float maxSlope = 45;
    /// Metres of one grid cell across; smaller is finer and slower to build; 0.05 to 1.
    float cellSize = 0.2f;
    /// Metres of one grid cell in height; 0.02 to 1.
    float cellHeight = 0.1f;

    static void Describe(FieldList<NavMeshBuildSettings>& fields);
};

}  // namespace engine

#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/render/Matrix.h"
#include "engine/render/Mesh.h"

namespace engine {

/// What a triangle of the source geometry is to the agents.
enum class NavArea : std::uint8_t {
    /// Floors, ramps and stairs: walkable where the slope allows.
    Walkable,
    /// Solid but never walked on (crates, walls, furniture); agents keep their radius away.
    Obstacle,
};

constexpr auto EnumNames(NavArea) {
    return std::to_array<EnumName<NavArea>>(
        {{"WALKABLE", NavArea::Walkable}, {"OBSTACLE", NavArea::Obstacle}});
}

/// The world-space triangles a navigation mesh is built from, each marked walkable or
/// obstacle.
struct NavMeshInput {
    std::vector<Vec3> vertices;
    /// Three vertex indices per triangle (either winding).
    std::vector<int> triangles;
    /// One per triangle.
    std::vector<NavArea> areas;

    /// Adds a mesh moved into the world by `toWorld`.
    void AddMesh(const Mesh& mesh, const Mat4& toWorld, NavArea area);
    /// Adds a box of `size` around the origin, moved into the world by `toWorld`.
    void AddBox(Vec3 size, const Mat4& toWorld, NavArea area);
    int TriangleCount() const { return static_cast<int>(areas.size()); }
    bool HasWalkable() const;
    /// A fingerprint of the geometry and the settings: a cached mesh is reused while the
    /// hash it was built for matches.
    std::uint64_t Hash(const NavMeshBuildSettings& settings) const;
};

}  // namespace engine

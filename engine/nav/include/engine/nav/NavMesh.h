#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace engine {

/// A built navigation mesh (Detour): the walkable surface of a map as polygons, with the
/// queries the game needs. Immutable; shared by the agents' crowd and the debug view. Built
/// by BuildNavMesh (NavMeshBuilder.h) or read back from its serialised data.
class NavMesh {
public:
    /// A mesh from the bytes of Data(); fails on data that is not a navigation mesh.
    static Result<std::shared_ptr<const NavMesh>> FromData(std::string data);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// The serialised mesh (what the cache beside a map holds).
    const std::string& Data() const { return data_; }
    int PolygonCount() const;

    /// The point of the mesh nearest to `point` within `halfExtents` of it; none when the
    /// box holds no polygon.
    std::optional<Vec3> NearestPoint(Vec3 point, Vec3 halfExtents) const;
    /// Metres from the mesh point nearest to `point` to the mesh's nearest edge, up to
    /// `maxRadius`; none when `point` is off the mesh. The mesh is already shrunk by the agent
    /// radius, so another agent passes a point that stands `2 × radius` from every edge.
    std::optional<float> DistanceToEdge(Vec3 point, float maxRadius) const;
    /// Where a ray first meets the mesh's surface within `maxDistance`; none when it misses
    /// (click-to-walk: the walkable point under a screen point).
    std::optional<Vec3> Raycast(const Ray& ray, float maxDistance = 1000) const;
    /// The corners of the shortest path between the mesh points nearest to `from` and `to`
    /// (both ends included); empty when either end is off the mesh or no path exists.
    std::vector<Vec3> FindPath(Vec3 from, Vec3 to) const;

    /// The surface's triangles and the outer edges of its polygons (debug view).
    struct Triangle {
        Vec3 a, b, c;
    };
    std::vector<Triangle> Triangles() const;
    struct Edge {
        Vec3 a, b;
    };
    std::vector<Edge> PolygonEdges() const;

    /// Detour's objects (for the crowd inside this module).
    struct Impl;
    Impl& Internal() const { return *impl_; }

private:
    NavMesh() = default;
    std::string data_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

/// Triangles in local space. Meshes are immutable once built and shared between renderers.
class Mesh {
public:
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, counter-clockwise seen from outside

    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }

    /// A box of the given size centred on the origin.
    static std::shared_ptr<const Mesh> Box(Vec3 size = Vec3::One());
    /// A flat square in the x-z plane facing up (+y), centred on the origin.
    static std::shared_ptr<const Mesh> Plane(float width = 10, float depth = 10);
    /// An upright cylinder centred on the origin.
    static std::shared_ptr<const Mesh> Cylinder(float radius = 0.5f, float height = 2,
                                                int segments = 24);
    /// A UV sphere centred on the origin.
    static std::shared_ptr<const Mesh> Sphere(float radius = 0.5f, int segments = 24,
                                              int rings = 16);
    /// An upright capsule (cylinder with half-sphere caps) of total height `height`.
    static std::shared_ptr<const Mesh> Capsule(float radius = 0.5f, float height = 2,
                                               int segments = 24, int rings = 8);
};

}  // namespace engine

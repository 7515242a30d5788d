/*
 * Generates simple shapes centred on the origin as indexed triangle lists. A shape starts with an
 * empty mesh and appends pieces: quads for the flat shapes, a profile swept around the y axis for
 * the round ones, and discs for the cylinder's ends. The helpers offset their indices by the
 * vertices already present, so pieces can follow one another. Segment and ring counts that are too
 * small are raised before the helpers divide by them.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTau = 6.28318530718f;

// Corners must run counter-clockwise seen from the side `normal` points to; both triangles keep
// that order. Quads do not share vertices, since neighbouring faces need their own normals.
void AddQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, normal, {0, 0}});
    m.vertices.push_back({b, normal, {1, 0}});
    m.vertices.push_back({c, normal, {1, 1}});
    m.vertices.push_back({d, normal, {0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

/// A surface of revolution around y: `profile(ring)` gives (radius, y, normal y-part).
template <class Profile>
void AddRevolution(Mesh& m, int segments, int rings, Profile profile) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    // Both loops include their end, giving (rings + 1) * (segments + 1) vertices. The last column
    // repeats the first position because the seam needs both u = 0 and u = 1.
    for (int r = 0; r <= rings; ++r) {
        // The profile's order is radius, y, the normal's y part, then its outward part.
        auto [radius, y, ny, nr] = profile(r);
        for (int s = 0; s <= segments; ++s) {
            float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
            float cx = std::cos(a), cz = std::sin(a);
            m.vertices.push_back({{radius * cx, y, radius * cz},
                                  Vec3{nr * cx, ny, nr * cz}.Normalized(),
                                  {static_cast<float>(s) / static_cast<float>(segments),
                                   static_cast<float>(r) / static_cast<float>(rings)}});
        }
    }
    auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // With 4 segments a row holds 5 vertices, so the cell at r = 0, s = 2 uses base + 2,
            // 3, 7 and 8.
            std::uint32_t i =
                base + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            m.indices.insert(m.indices.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
        }
    }
}

void AddDisc(Mesh& m, float radius, float y, bool up, int segments) {
    auto centre = static_cast<std::uint32_t>(m.vertices.size());
    Vec3 n{0, up ? 1.0f : -1.0f, 0};
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
        m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)},
                              n,
                              {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    for (int s = 0; s < segments; ++s) {
        std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(s);
        // The rim order depends on the direction so that the triangles face along `n`.
        if (up) {
            m.indices.insert(m.indices.end(), {centre, a + 1, a});
        } else {
            m.indices.insert(m.indices.end(), {centre, a, a + 1});
        }
    }
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::Box(Vec3 size) {
    auto m = std::make_shared<Mesh>();
    Vec3 h = size * 0.5f;
    AddQuad(*m, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1});
    AddQuad(*m, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z},
            {0, 0, -1});
    AddQuad(*m, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {1, 0, 0});
    AddQuad(*m, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z},
            {-1, 0, 0});
    AddQuad(*m, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {0, 1, 0});
    AddQuad(*m, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z},
            {0, -1, 0});
    return m;
}

std::shared_ptr<const Mesh> Mesh::Plane(float width, float depth) {
    auto m = std::make_shared<Mesh>();
    float x = width / 2, z = depth / 2;
    AddQuad(*m, {-x, 0, z}, {x, 0, z}, {x, 0, -z}, {-x, 0, -z}, {0, 1, 0});
    return m;
}

std::shared_ptr<const Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    float h = height / 2;
    // The side and the ends keep separate rim vertices because their normals differ: 3 segments
    // give 8 side vertices and 5 for either end.
    AddRevolution(*m, segments, 1, [&](int r) {
        return std::tuple{radius, r == 0 ? h : -h, 0.0f, 1.0f};
    });
    AddDisc(*m, radius, h, true, segments);
    AddDisc(*m, radius, -h, false, segments);
    return m;
}

std::shared_ptr<const Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    // The end rings shrink to the poles, so one triangle of each cell there has practically no
    // area.
    AddRevolution(*m, segments, rings, [&](int r) {
        float phi = kTau / 2 * static_cast<float>(r) / static_cast<float>(rings);  // 0 at the top
        return std::tuple{radius * std::sin(phi), radius * std::cos(phi), std::cos(phi),
                          std::sin(phi)};
    });
    return m;
}

// `height` includes the caps: height 2 and radius 0.5 leave a straight part from y = -0.5 to 0.5.
// If the height is no more than twice the radius, the result is a sphere.
std::shared_ptr<const Mesh> Mesh::Capsule(float radius, float height, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    float half = std::max(height / 2 - radius, 0.0f);  // half length of the straight part
    // Top cap, straight part and bottom cap as one profile from top to bottom.
    int total = 2 * rings + 1;
    AddRevolution(*m, segments, total, [&](int r) {
        bool top = r <= rings;
        float quarter = kTau / 4;
        // The equator is used twice, once shifted up and once down, and the cells between form the
        // straight part. With 2 rings, r = 2 and r = 3 both get step 2, a quarter turn, and r = 5
        // ends at step 4.
        float step = top ? static_cast<float>(r) : static_cast<float>(r - 1);
        float phi = quarter * step / static_cast<float>(rings);  // 0 at the top, pi at the bottom
        float y = radius * std::cos(phi) + (top ? half : -half);
        return std::tuple{radius * std::sin(phi), y, std::cos(phi), std::sin(phi)};
    });
    return m;
}

}  // namespace engine

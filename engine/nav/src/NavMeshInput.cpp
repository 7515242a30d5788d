// Source geometry of a navigation mesh, its fingerprint, and the build settings' fields.
#include "engine/nav/NavMeshInput.h"

#include <cstring>

namespace engine {

// Gathers triangles from meshes and boxes into one world-space list and fingerprints it together
// with the build settings. Three parallel arrays carry the geometry: `triangles` holds three
// vertex indices for each entry of `areas`, and both adding methods keep them in step. The
// fingerprint lets a stored mesh be matched to the input it was built from.
void NavMeshBuildSettings::Describe(FieldList<NavMeshBuildSettings>& fields) {
    fields.Add("agentRadius", &NavMeshBuildSettings::agentRadius).Range(0.05, 5).Unit("metres");
    fields.Add("agentHeight", &NavMeshBuildSettings::agentHeight).Range(0.1, 10).Unit("metres");
    fields.Add("agentClimb", &NavMeshBuildSettings::agentClimb).Range(0, 5).Unit("metres");
    fields.Add("maxSlope", &NavMeshBuildSettings::maxSlope).Range(0, 89).Unit("degrees");
    fields.Add("cellSize", &NavMeshBuildSettings::cellSize).Range(0.05, 1).Unit("metres");
    fields.Add("cellHeight", &NavMeshBuildSettings::cellHeight).Range(0.02, 1).Unit("metres");
}

void NavMeshInput::AddMesh(const Mesh& mesh, const Mat4& toWorld, NavArea area) {
    // Indices of the added mesh count from its own first vertex; `base` shifts them to where its
    // vertices land in the shared list.
    const int base = static_cast<int>(vertices.size());
    for (const Vertex& v : mesh.vertices) {
        vertices.push_back(toWorld.MultiplyPoint(v.position));
    }
    for (std::uint32_t index : mesh.indices) {
        triangles.push_back(base + static_cast<int>(index));
    }
    areas.insert(areas.end(), mesh.indices.size() / 3, area);
}

void NavMeshInput::AddBox(Vec3 size, const Mat4& toWorld, NavArea area) {
    const int base = static_cast<int>(vertices.size());
    const Vec3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // The bits of `i` choose the side on x, y and z: corner 5, binary 101, is (+x, -y, +z).
        // The face table relies on this numbering.
        Vec3 corner{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        vertices.push_back(toWorld.MultiplyPoint(corner));
    }
    // Two triangles per face: -x, +x, -y, +y, -z, +z.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : kFaces) {
        // A face 0, 2, 6, 4 is split along its diagonal into 0, 2, 6 and 0, 6, 4, which gives the
        // 12 areas added below.
        triangles.insert(triangles.end(), {base + f[0], base + f[1], base + f[2], base + f[0],
                                           base + f[2], base + f[3]});
    }
    areas.insert(areas.end(), 12, area);
}

bool NavMeshInput::HasWalkable() const {
    for (NavArea a : areas) {
        if (a == NavArea::Walkable) {
            return true;
        }
    }
    return false;
}

// The order of the bytes counts, so the same sources added in another order give another hash and
// a new build.
std::uint64_t NavMeshInput::Hash(const NavMeshBuildSettings& settings) const {
    // FNV-1a over the bytes that decide the build.
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        }
    };
    // A setting that affects the build must be listed here too, or changing it would go on using
    // an old cache.
    const float values[] = {settings.agentRadius, settings.agentHeight, settings.agentClimb,
                            settings.maxSlope,    settings.cellSize,    settings.cellHeight};
    mix(values, sizeof values);
    mix(vertices.data(), vertices.size() * sizeof(Vec3));
    mix(triangles.data(), triangles.size() * sizeof(int));
    mix(areas.data(), areas.size() * sizeof(NavArea));
    return hash;
}

}  // namespace engine

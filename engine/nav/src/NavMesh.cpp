// The runtime navigation mesh: Detour data and the queries on it.
#include "engine/nav/NavMesh.h"

#include <DetourAlloc.h>

#include <cstring>
#include <limits>

#include "NavMeshImpl.h"

namespace engine {

namespace {

// Turns serialised bytes into a live Detour mesh and answers questions about it. FromData sets up
// mesh, query and filter in that order, and the other methods rely on all three. Point, edge and
// path queries first snap their input to a polygon with findNearestPoly, then search from there;
// ray casts and debug geometry walk the tiles directly. The searches share one query object and
// its node pool, so calls on one mesh must not overlap between threads.
constexpr int kMaxQueryNodes = 4096;
// Bounds both the polygons of a path and its corners, as FindPath sizes its two stack buffers with
// it.
constexpr int kMaxPathPolys = 512;

/// Calls `visit(a, b, c)` for every detail triangle of every polygon.
template <class Visit>
void ForEachTriangle(const dtNavMesh& mesh, Visit visit) {
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // getMaxTiles counts slots, not loaded tiles; an unused slot has no header.
        if (!tile || !tile->header) {
            continue;
        }
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Off-mesh connections are links between two points and have no surface to visit.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
                continue;
            }
            const dtPolyDetail& detail = tile->detailMeshes[p];
            for (int i = 0; i < detail.triCount; ++i) {
                // Each detail triangle takes four bytes: three vertex indices and a flag byte,
                // hence the stride of 4.
                const unsigned char* tri = &tile->detailTris[(detail.triBase + i) * 4];
                Vec3 v[3];
                // Indices below vertCount name the polygon's own corners, the rest its extra
                // detail vertices. With vertCount 5 and vertBase 10, index 7 reads detail vertex
                // 10 + 7 - 5 = 12.
                for (int k = 0; k < 3; ++k) {
                    const float* src =
                        tri[k] < poly.vertCount
                            ? &tile->verts[poly.verts[tri[k]] * 3]
                            : &tile->detailVerts[(detail.vertBase + tri[k] - poly.vertCount) * 3];
                    v[k] = ToVec3(src);
                }
                visit(v[0], v[1], v[2]);
            }
        }
    }
}

/// Distance along the ray to the triangle, or a negative number when it misses.
float RayTriangle(const Ray& ray, Vec3 a, Vec3 b, Vec3 c) {
    constexpr float kEpsilon = 1e-7f;
    Vec3 e1 = b - a, e2 = c - a;
    Vec3 p = Vec3::Cross(ray.direction, e2);
    float det = Vec3::Dot(e1, p);
    // A determinant near zero means the ray runs parallel to the triangle, and dividing by it
    // would blow up. Both signs pass, so triangles are hit from either side.
    if (det > -kEpsilon && det < kEpsilon) {
        return -1;
    }
    float inv = 1 / det;
    Vec3 s = ray.origin - a;
    float u = Vec3::Dot(s, p) * inv;
    if (u < 0 || u > 1) {
        return -1;
    }
    Vec3 q = Vec3::Cross(s, e1);
    float v = Vec3::Dot(ray.direction, q) * inv;
    if (v < 0 || u + v > 1) {
        return -1;
    }
    // Negative when the triangle lies behind the origin, which callers treat as a miss too. The
    // distance is in lengths of ray.direction.
    return Vec3::Dot(e2, q) * inv;
}

}  // namespace

Result<std::shared_ptr<const NavMesh>> NavMesh::FromData(std::string data) {
    std::shared_ptr<NavMesh> navMesh(new NavMesh());
    navMesh->impl_ = std::make_unique<Impl>();
    Impl& d = *navMesh->impl_;
    // Detour keeps (and frees) its own copy of the tile data.
    auto* tile = static_cast<unsigned char*>(dtAlloc(data.size(), DT_ALLOC_PERM));
    if (!tile) {
        return Status::Error("out of memory for the navigation mesh");
    }
    std::memcpy(tile, data.data(), data.size());
    d.mesh = dtAllocNavMesh();
    if (!d.mesh ||
        dtStatusFailed(d.mesh->init(tile, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        if (d.mesh) {
            dtFreeNavMesh(d.mesh);
            d.mesh = nullptr;
        }
        // A failed init leaves the buffer with the caller; after a successful one the mesh frees
        // it, because of DT_TILE_FREE_DATA.
        dtFree(tile);
        return Status::Error("the data is not a navigation mesh");
    }
    d.query = dtAllocNavMeshQuery();
    if (!d.query || dtStatusFailed(d.query->init(d.mesh, kMaxQueryNodes))) {
        return Status::Error("the navigation mesh query cannot be set up");
    }
    // Queries see only polygons that carry kWalkFlag; one built without it is never found.
    d.filter.setIncludeFlags(kWalkFlag);
    d.filter.setExcludeFlags(0);
    // Moved last, since the steps above still read its size. Detour links polygons inside its own
    // copy, so these bytes stay as they were given.
    navMesh->data_ = std::move(data);
    return std::shared_ptr<const NavMesh>(std::move(navMesh));
}

// Defined here because unique_ptr needs the complete Impl to destroy it.
NavMesh::~NavMesh() = default;

int NavMesh::PolygonCount() const {
    int count = 0;
    for (int t = 0; t < impl_->mesh->getMaxTiles(); ++t) {
        // The cast picks the public const overload of getTile; the non-const one is private to
        // dtNavMesh.
        const dtMeshTile* tile = static_cast<const dtNavMesh*>(impl_->mesh)->getTile(t);
        if (tile && tile->header) {
            count += tile->header->polyCount;
        }
    }
    return count;
}

std::optional<Vec3> NavMesh::NearestPoint(Vec3 point, Vec3 halfExtents) const {
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour reports success even when the box holds no polygon and then leaves ref at 0, so both
    // are checked.
    if (dtStatusFailed(impl_->query->findNearestPoly(&point.x, &halfExtents.x, &impl_->filter, &ref,
                                                     nearest)) ||
        ref == 0) {
        return std::nullopt;
    }
    return ToVec3(nearest);
}

std::optional<float> NavMesh::DistanceToEdge(Vec3 point, float maxRadius) const {
    // Half extents: a point counts as on the mesh within 0.5 m sideways and 2 m up or down.
    const Vec3 extents{0.5f, 2, 0.5f};
    dtPolyRef ref = 0;
    float nearest[3];
    dtNavMeshQuery& q = *impl_->query;
    if (dtStatusFailed(q.findNearestPoly(&point.x, &extents.x, &impl_->filter, &ref, nearest)) ||
        ref == 0) {
        return std::nullopt;
    }
    float distance = maxRadius;
    float hit[3], normal[3];
    // Measured from the snapped point, not from the one passed in. With no edge in reach the
    // result is maxRadius.
    if (dtStatusFailed(q.findDistanceToWall(ref, nearest, maxRadius, &impl_->filter, &distance, hit,
                                            normal))) {
        return std::nullopt;
    }
    return distance;
}

std::optional<Vec3> NavMesh::Raycast(const Ray& ray, float maxDistance) const {
    // Stays at the maximum until a triangle is hit, which marks a miss below. Every triangle is
    // tested, so the cost grows with the mesh.
    float best = std::numeric_limits<float>::max();
    ForEachTriangle(*impl_->mesh, [&](Vec3 a, Vec3 b, Vec3 c) {
        float t = RayTriangle(ray, a, b, c);
        if (t >= 0 && t <= maxDistance && t < best) {
            best = t;
        }
    });
    if (best == std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return ray.GetPoint(best);
}

std::vector<Vec3> NavMesh::FindPath(Vec3 from, Vec3 to) const {
    const Vec3 extents{2, 4, 2};
    dtPolyRef start = 0, end = 0;
    float startPoint[3], endPoint[3];
    dtNavMeshQuery& q = *impl_->query;
    q.findNearestPoly(&from.x, &extents.x, &impl_->filter, &start, startPoint);
    q.findNearestPoly(&to.x, &extents.x, &impl_->filter, &end, endPoint);
    // The statuses above can go unchecked because a failed search leaves its reference at 0.
    if (!start || !end) {
        return {};
    }
    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    // For an unreachable end, Detour succeeds with a partial path to the closest polygon it found.
    // Comparing the last polygon with end turns that, or a path cut off at kMaxPathPolys, into an
    // empty result.
    if (dtStatusFailed(q.findPath(start, end, startPoint, endPoint, &impl_->filter, polys,
                                  &polyCount, kMaxPathPolys)) ||
        polyCount == 0 || polys[polyCount - 1] != end) {
        return {};
    }
    float corners[kMaxPathPolys * 3];
    int cornerCount = 0;
    // Pulls the polygon corridor tight into the points where the path turns, including both ends.
    q.findStraightPath(startPoint, endPoint, polys, polyCount, corners, nullptr, nullptr,
                       &cornerCount, kMaxPathPolys);
    std::vector<Vec3> path;
    for (int i = 0; i < cornerCount; ++i) {
        path.push_back(ToVec3(&corners[i * 3]));
    }
    return path;
}

std::vector<NavMesh::Triangle> NavMesh::Triangles() const {
    std::vector<Triangle> out;
    ForEachTriangle(*impl_->mesh, [&](Vec3 a, Vec3 b, Vec3 c) { out.push_back({a, b, c}); });
    return out;
}

std::vector<NavMesh::Edge> NavMesh::PolygonEdges() const {
    std::vector<Edge> out;
    const dtNavMesh& mesh = *impl_->mesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) {
            continue;
        }
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            for (int i = 0; i < poly.vertCount; ++i) {
                int j = (i + 1) % poly.vertCount;
                // Shared edges would be drawn twice; draw each from its lower polygon only.
                if (poly.neis[i] != 0 && (poly.neis[i] - 1) < p) {
                    continue;
                }
                out.push_back({ToVec3(&tile->verts[poly.verts[i] * 3]),
                               ToVec3(&tile->verts[poly.verts[j] * 3])});
            }
        }
    }
    return out;
}

}  // namespace engine

// Building a navigation mesh from marked triangles with Recast (one tile), and its cache.
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "NavMeshImpl.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

// Turns marked world-space triangles into a Detour navigation mesh held as one block of bytes, and
// keeps that block in a file between runs. The triangles are sampled into a grid of vertical
// spans, obstacles are filled in, spans an agent cannot use are filtered out, and what is left
// becomes regions, contours, polygons and finally tile data. Each stage reads the result of the
// one before, so the order is fixed. Loading goes through the cache first and falls back to a full
// build when the file does not match the input.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
// Owns a Recast object, so that the early returns of a failed build free whatever was allocated up
// to then.
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Converts metres into whole cells, rounding to the cautious side: height and radius up, climb
// down. With cells of 0.25, a height of 1.8 is 7.2 and becomes 8, a climb of 0.4 is 1.6 and
// becomes 1, and a radius of 0.4 is 1.6 and becomes 2. The grid's bounds and size stay zero here;
// BuildNavMesh fills them in from the geometry.
rcConfig MakeConfig(const NavMeshBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region sizes count cells, not metres, so they shrink with the cell size: 64 cells of 0.25 m
    // cover 4 square metres.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour's tile format takes at most six vertices per polygon; with a larger value the tile
    // data could not be created.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6 * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    return cfg;
}

/// Recast's area of each triangle: walkable sources where their slope allows (either
/// winding), everything else solid but not walkable.
std::vector<unsigned char> TriangleAreas(const NavMeshInput& input, float maxSlope) {
    // The upward part of a unit normal is the cosine of the slope, so a limit of 60 degrees asks
    // for at least 0.5. Comparing cosines saves an arc cosine per triangle.
    const float minUp = std::cos(maxSlope * kDegToRad);
    std::vector<unsigned char> areas(input.areas.size(), RC_NULL_AREA);
    for (std::size_t t = 0; t < areas.size(); ++t) {
        if (input.areas[t] != NavArea::Walkable) {
            continue;
        }
        Vec3 a = input.vertices[static_cast<std::size_t>(input.triangles[t * 3])];
        Vec3 b = input.vertices[static_cast<std::size_t>(input.triangles[t * 3 + 1])];
        Vec3 c = input.vertices[static_cast<std::size_t>(input.triangles[t * 3 + 2])];
        Vec3 n = Vec3::Cross(b - a, c - a);
        float length = n.Length();
        // A triangle without area has no normal; testing the length first avoids dividing by zero
        // and leaves it unwalkable.
        if (length > 0 && std::fabs(n.y) / length >= minUp) {
            areas[t] = RC_WALKABLE_AREA;
        }
    }
    return areas;
}

/// Obstacles are solid. Recast only sees their surfaces, so the floor inside one taller than
/// an agent (a container, a building) would be a walkable pocket that nobody can reach or
/// leave, and points near it would snap into it. Every column an obstacle's triangles cross
/// is filled from the lowest of them to the highest.
bool FillObstacles(rcContext& ctx, const NavMeshInput& input, const rcConfig& cfg,
                   rcHeightfield& solid) {
    std::vector<int> triangles;
    for (std::size_t t = 0; t < input.areas.size(); ++t) {
        if (input.areas[t] == NavArea::Obstacle) {
            triangles.insert(triangles.end(), input.triangles.begin() + static_cast<long>(t * 3),
                             input.triangles.begin() + static_cast<long>(t * 3 + 3));
        }
    }
    if (triangles.empty()) {
        return true;
    }
    // The obstacles get a grid of their own with the same bounds and cells as `solid`, so that a
    // column has the same index in both and holds obstacle spans alone here.
    RecastPtr<rcHeightfield> obstacles(rcAllocHeightfield());
    const int count = static_cast<int>(triangles.size() / 3);
    std::vector<unsigned char> areas(static_cast<std::size_t>(count), RC_NULL_AREA);
    if (!obstacles ||
        !rcCreateHeightfield(&ctx, *obstacles, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch) ||
        !rcRasterizeTriangles(&ctx, &input.vertices[0].x, static_cast<int>(input.vertices.size()),
                              triangles.data(), areas.data(), count, *obstacles, 0)) {
        return false;
    }
    for (int i = 0; i < cfg.width * cfg.height; ++i) {
        // Recast links the spans of a column from the lowest up, so the first one gives the
        // bottom. A crate whose faces leave spans 0 to 1 and 12 to 13 is filled from 0 to 13.
        const rcSpan* span = obstacles->spans[i];
        if (!span) {
            continue;
        }
        const unsigned short bottom = static_cast<unsigned short>(span->smin);
        unsigned short top = 0;
        for (; span; span = span->next) {
            top = std::max(top, static_cast<unsigned short>(span->smax));
        }
        // The new span merges with those it touches in `solid`. Where the merged top is within
        // `walkableClimb` of the old one, the old area is kept: with a climb of 3, a walkable
        // floor topping at 10 under an obstacle topping at 12 stays walkable, while one topping at
        // 20 makes it unwalkable.
        if (!rcAddSpan(&ctx, solid, i % cfg.width, i / cfg.width, bottom, top, RC_NULL_AREA,
                       cfg.walkableClimb)) {
            return false;
        }
    }
    return true;
}

/// 64 million cells: a 1.6 km square map at 20 cm cells.
constexpr long long kMaxCells = 8192LL * 8192LL;

constexpr char kCacheMagic[4] = {'D', 'N', 'A', 'V'};
// 2: obstacles are filled solid.
constexpr std::uint32_t kCacheVersion = 2;
// Magic, version and input hash take 4 + 4 + 8 = 16 bytes; the tile data starts right after them.
constexpr std::size_t kCacheHeader =
    sizeof kCacheMagic + sizeof(std::uint32_t) + sizeof(std::uint64_t);

}  // namespace

Result<std::shared_ptr<const NavMesh>> BuildNavMesh(const NavMeshInput& input,
                                                    const NavMeshBuildSettings& settings) {
    // This also turns away empty input, for which `vertices[0]` below would not exist.
    if (!input.HasWalkable()) {
        return Status::Error("there is no walkable geometry");
    }
    rcConfig cfg = MakeConfig(settings);
    const auto* verts = &input.vertices[0].x;
    const int vertCount = static_cast<int>(input.vertices.size());
    const int triCount = input.TriangleCount();
    rcCalcBounds(verts, vertCount, cfg.bmin, cfg.bmax);
    // A border of cells keeps geometry that is flat in x or z (a wall alone) a real grid.
    for (int axis : {0, 2}) {
        // With cells of 0.25, a wall lying at x = 5 gets bounds of 4.5 to 5.5 and so four columns
        // instead of none.
        cfg.bmin[axis] -= 2 * cfg.cs;
        cfg.bmax[axis] += 2 * cfg.cs;
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The product is taken in 64 bits, as two large sides can overflow an int. Checking before any
    // grid is allocated also keeps the int products of width and height used later within range.
    if (static_cast<long long>(cfg.width) * cfg.height > kMaxCells) {
        return Status::Error("the geometry is too large to sample (" + std::to_string(cfg.width) +
                             " x " + std::to_string(cfg.height) + " cells; use larger cells)");
    }
    std::vector<unsigned char> areas = TriangleAreas(input, settings.maxSlope);
    if (std::find(areas.begin(), areas.end(), RC_WALKABLE_AREA) == areas.end()) {
        return Status::Error(
            "no walkable triangle is flat enough (the steepest walkable slope "
            "is " +
            std::to_string(static_cast<int>(settings.maxSlope)) + " degrees)");
    }

    rcContext ctx(false);
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        return Status::Error("out of memory for the height field");
    }
    if (!rcRasterizeTriangles(&ctx, verts, vertCount, input.triangles.data(), areas.data(),
                              triCount, *solid, cfg.walkableClimb) ||
        !FillObstacles(ctx, input, cfg, *solid)) {
        return Status::Error("the geometry cannot be rasterised");
    }
    // The order matters: the first filter can make spans walkable again, such as low steps within
    // the climb height, and the next two must still be able to reject those for a drop beside them
    // or too little headroom. All three come after the obstacles are filled, so they judge the
    // final solid.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    // Eroding by the agent's radius pulls the walkable area back from walls and drops. The mesh
    // therefore describes where an agent's centre may be, and path queries can treat the agent as
    // a point.
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) ||
        // Monotone partitioning builds a 60 m map with 200 crates in about 30 ms, watershed
        // regions in about 50 (bench/nav); its longer, thinner polygons cost nothing once
        // paths are straightened.
        !rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return Status::Error("the walkable surface cannot be divided into regions");
    }
    // The compact field holds what the remaining steps need, so the larger grid's memory is given
    // back early.
    solid.reset();
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!contours || !polys || !detail ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys) ||
        !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *detail)) {
        return Status::Error("the walkable surface cannot be turned into polygons");
    }
    if (polys->npolys == 0) {
        return Status::Error(
            "no walkable polygon is left (the walkable geometry is too small, "
            "too steep or covered by obstacles for the agent size)");
    }
    // A polygon whose flags stay 0 matches no include flag of a query filter, so without this step
    // no query would find any ground.
    for (int i = 0; i < polys->npolys; ++i) {
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    }

    // The parameters only borrow the arrays of `polys` and `detail`, which must live until the
    // tile data is created. Fields left at zero mean no off-mesh links and a tile at grid position
    // 0, 0.
    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour wants these in metres, hence the settings and not the cell counts in `cfg`.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        return Status::Error(
            "the polygons cannot be made into a navigation mesh (too many "
            "vertices for one tile?)");
    }
    // Detour allocated the block, so it has to go back through dtFree once its bytes are copied.
    std::string bytes(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
    dtFree(data);
    return NavMesh::FromData(std::move(bytes));
}

// The cache only saves time: an absent, unreadable, outdated or damaged file leads to a build, and
// a failed write is logged while the new mesh is still returned. Only a failed build is an error
// for the caller.
Result<CachedNavMesh> LoadOrBuildNavMesh(const NavMeshInput& input,
                                         const NavMeshBuildSettings& settings,
                                         const std::filesystem::path& cacheFile) {
    const std::uint64_t hash = input.Hash(settings);
    std::error_code error;
    if (std::filesystem::exists(cacheFile, error)) {
        Result<std::string> cached = ReadFile(cacheFile);
        // The size test comes first, so the reads of the header below stay inside the file's
        // bytes.
        if (cached && cached->size() > kCacheHeader &&
            std::memcmp(cached->data(), kCacheMagic, sizeof kCacheMagic) == 0) {
            std::uint32_t version = 0;
            std::uint64_t storedHash = 0;
            std::memcpy(&version, cached->data() + sizeof kCacheMagic, sizeof version);
            std::memcpy(&storedHash, cached->data() + sizeof kCacheMagic + sizeof version,
                        sizeof storedHash);
            // The hash notices changed geometry or settings, but not a changed build. When
            // BuildNavMesh or its fixed values change, the version has to be raised, or old files
            // would still be accepted.
            if (version == kCacheVersion && storedHash == hash) {
                auto mesh = NavMesh::FromData(cached->substr(kCacheHeader));
                if (mesh) {
                    return CachedNavMesh{std::move(mesh).Value(), true};
                }
                // Reached only when the header matches but the data does not load; a file that is
                // merely out of date is rebuilt without a warning.
                Log::Warning("Navigation mesh cache " + cacheFile.string() +
                             " is damaged; building again");
            }
        }
    }
    Result<std::shared_ptr<const NavMesh>> built = BuildNavMesh(input, settings);
    if (!built) {
        return built.ToStatus();
    }
    // The parts must be written in the order and sizes in which they are read above.
    std::string file(kCacheMagic, sizeof kCacheMagic);
    file.append(reinterpret_cast<const char*>(&kCacheVersion), sizeof kCacheVersion);
    file.append(reinterpret_cast<const char*>(&hash), sizeof hash);
    file += built.Value()->Data();
    if (Status written = WriteFileAtomic(cacheFile, file); !written) {
        Log::Warning("Navigation mesh cache not written: " + written.Message());
    }
    return CachedNavMesh{std::move(built).Value(), false};
}

}  // namespace engine

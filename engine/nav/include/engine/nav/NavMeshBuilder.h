#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Result.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshInput.h"

namespace engine {

/// Builds a navigation mesh (Recast) from marked geometry. Fails with the reason when the
/// geometry holds nothing walkable or gives no walkable polygon.
Result<std::shared_ptr<const NavMesh>> BuildNavMesh(const NavMeshInput& input,
                                                    const NavMeshBuildSettings& settings);

/// A mesh and whether it came from the cache.
struct CachedNavMesh {
    std::shared_ptr<const NavMesh> mesh;
    bool fromCache = false;
};

/// The mesh cached in `cacheFile` when it was built from the same geometry and settings
/// (same hash), else a new build, written there atomically for next time. A cache that
/// cannot be read or written costs only the build (a warning is logged).
Result<CachedNavMesh> LoadOrBuildNavMesh(const NavMeshInput& input,
                                         const NavMeshBuildSettings& settings,
                                         const std::filesystem::path& cacheFile);

}  // namespace engine

#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/NavMesh.h"

namespace engine {

/// Polygon flag of every walkable polygon; the query filter includes it.
constexpr unsigned short kWalkFlag = 1;

struct NavMesh::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;

    ~Impl() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

inline Vec3 ToVec3(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace engine

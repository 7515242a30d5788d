#pragma once

#include <filesystem>
#include <memory>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshInput.h"
#include "engine/render/Model.h"

namespace engine {

/// Marks its object's geometry as a source of the map's navigation mesh: a model's
/// triangles, or without a model a box of `size` (scaled by the object) around `center`.
class NavMeshSource : public Component {
public:
    NavArea area = NavArea::Walkable;
    /// The walkable or solid geometry; none for a box.
    Asset<Model> model;
    Vec3 center;
    Vec3 size = Vec3::One();

    static void Describe(FieldList<NavMeshSource>& fields);
    /// Adds this source's triangles, in world space, to `input`.
    void AddTo(NavMeshInput& input) const;
};

/// The navigation mesh of one map: when its scene loads, it is built from the scene's
/// NavMeshSource objects with the map's agent settings and becomes the world's mesh. With
/// the cache on, a map loaded from scenes/<Name>.scene.json reuses scenes/<Name>.navmesh
/// while it was built from the same geometry and settings, and writes it otherwise.
class NavMeshSurface : public Component {
public:
    NavMeshBuildSettings settings;
    bool useCache = true;

    static void Describe(FieldList<NavMeshSurface>& fields);

    /// Builds (or reads from the cache) and installs the mesh; failures are logged.
    Status Build();
    /// The mesh this surface built; null before a build or after a failed one.
    const std::shared_ptr<const NavMesh>& Mesh() const { return mesh_; }
    /// True when the last build came from the cache.
    bool LoadedFromCache() const { return fromCache_; }
    /// Where the cache of this map is kept; empty when the map has no scene file.
    std::filesystem::path CacheFile() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<const NavMesh> mesh_;
    bool fromCache_ = false;
};

}  // namespace engine

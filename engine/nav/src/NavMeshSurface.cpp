// A map's navigation mesh: its sources, the build when the map loads, and the cache.
#include "engine/nav/NavMeshSurface.h"

#include <fmt/format.h>

#include <chrono>

#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/Navigation.h"

namespace engine {

// Collects the sources of a scene into one input, gets a navigation mesh from the cache or a fresh
// build, and hands it to the world's Navigation. This happens in Awake, and Build can be called
// again to replace the mesh. The surface remembers the mesh it installed, so that on its
// destruction it withdraws that one and no other.
void NavMeshSource::Describe(FieldList<NavMeshSource>& fields) {
    fields.Add("area", &NavMeshSource::area);
    fields.Add("model", &NavMeshSource::model);
    fields.Add("center", &NavMeshSource::center).Unit("metres");
    fields.Add("size", &NavMeshSource::size).Unit("metres");
}

void NavMeshSource::AddTo(NavMeshInput& input) const {
    const Transform& t = GetTransform();
    // The offset is applied first, in local space, so it is scaled and turned with the object: a
    // centre of (1, 0, 0) on an unrotated object at x = 10 with scale 2 ends up at x = 12.
    const Mat4 toWorld =
        Mat4::TRS(t.Position(), t.Rotation(), t.LossyScale()) * Mat4::Translate(center);
    if (model) {
        input.AddMesh(*model->mesh, toWorld, area);
    } else {
        input.AddBox(size, toWorld, area);
    }
}

void NavMeshSurface::Describe(FieldList<NavMeshSurface>& fields) {
    fields.Add("settings", &NavMeshSurface::settings);
    fields.Add("useCache", &NavMeshSurface::useCache);
}

void NavMeshSurface::Awake() {
    Build();
}

void NavMeshSurface::OnDestroy() {
    Navigation& nav = Navigation::Of(Owner().GetWorld());
    // Another surface may have installed its mesh since; that one has to stay.
    if (mesh_ && nav.Mesh() == mesh_) {
        nav.SetNavMesh(nullptr);
    }
}

// Returns an empty path when there is nowhere to keep a cache, which Build takes as building
// without one. The cache lies beside the scene's own file, so that file must exist under the
// content root.
std::filesystem::path NavMeshSurface::CacheFile() const {
    Scene* scene = Owner().GetScene();
    if (!scene) {
        return {};
    }
    const std::filesystem::path& root = Owner().GetWorld().Service<ContentPack>().Root();
    std::error_code error;
    const std::filesystem::path folder = root / "scenes";
    if (root.empty() || !std::filesystem::exists(folder / (scene->Name() + ".scene.json"), error)) {
        return {};
    }
    return folder / (scene->Name() + ".navmesh");
}

Status NavMeshSurface::Build() {
    Scene* scene = Owner().GetScene();
    const std::string sceneName = scene ? scene->Name() : Owner().Name();
    std::vector<NavMeshSource*> sources =
        scene ? scene->FindObjectsOfType<NavMeshSource>()
              : Owner().GetWorld().FindObjectsOfType<NavMeshSource>();
    NavMeshInput input;
    std::string files;
    for (const NavMeshSource* source : sources) {
        source->AddTo(input);
        // The names serve only the error message, to show which models were meant to be walked on.
        if (source->model && source->area == NavArea::Walkable) {
            files += (files.empty() ? "" : ", ") + source->model->file;
        }
    }
    const auto started = std::chrono::steady_clock::now();
    const std::filesystem::path cache = useCache ? CacheFile() : std::filesystem::path();
    // A placeholder, since a Result needs a value or an error from the start; each branch below
    // replaces it.
    Result<CachedNavMesh> built = Status::Error("no build");
    if (!cache.empty()) {
        built = LoadOrBuildNavMesh(input, settings, cache);
    } else if (auto mesh = BuildNavMesh(input, settings)) {
        built = CachedNavMesh{std::move(mesh).Value(), false};
    } else {
        built = mesh.ToStatus();
    }
    if (!built) {
        const std::string message = "Navigation mesh of scene '" + sceneName +
                                    "' couldn't be built: " + built.Message() +
                                    (files.empty() ? "" : " (walkable geometry: " + files + ")");
        Log::Error(message);
        mesh_.reset();
        return Status::Error(message);
    }
    mesh_ = built->mesh;
    fromCache_ = built->fromCache;
    Navigation::Of(Owner().GetWorld()).SetNavMesh(mesh_);
    // The time covers the cache lookup or build and the handover, but not the gathering of the
    // sources, which comes before `started`.
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    Log::Info(fmt::format("Navigation mesh of scene '{}' {} in {:.1f} ms ({} polygons)", sceneName,
                          fromCache_ ? "read from its cache" : "built", ms, mesh_->PolygonCount()));
    return {};
}

}  // namespace engine

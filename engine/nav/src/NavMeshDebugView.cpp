// The navigation debug view: translucent polygons, their edges and the agents' paths.
#include "engine/nav/NavMeshDebugView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

/// Heights above the surface, so the view never flickers into the ground under it.
constexpr float kSurfaceLift = 0.04f;
// The layers are stacked, surface at 0.04, edges at 0.06 and paths at 0.1, so that they do not
// flicker into one another either.
constexpr float kEdgeLift = 0.06f;
constexpr float kPathLift = 0.1f;
constexpr float kEdgeWidth = 0.07f;
constexpr float kPathWidth = 0.16f;
// Seconds between two rebuilds of the path strips, which are too changeable to draw once and too
// costly to rebuild each frame for nothing.
constexpr float kPathSeconds = 0.1f;

const Vec3 kUp{0, 1, 0};

// Each triangle brings three vertices of its own, so the indices are simply the next three
// numbers.
void AddTriangle(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c) {
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (Vec3 p : {a, b, c}) {
        mesh.vertices.push_back({p, kUp, {}});
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
}

/// A flat strip of `width` from a to b.
void AddStrip(Mesh& mesh, Vec3 a, Vec3 b, float width) {
    // Direction and length are measured in the ground plane, so a vertical edge is left out: it
    // has no sideways direction. The ends keep their own heights, so a strip still follows a
    // slope. From (0, 0, 0) to (0, 0, 2) with a width of 0.2 it covers x from -0.1 to 0.1.
    Vec3 along = b - a;
    along.y = 0;
    if (along.Length() < 1e-4f) {
        return;
    }
    Vec3 side = Vec3::Cross(along, kUp).Normalized() * (width / 2);
    AddTriangle(mesh, a - side, a + side, b + side);
    AddTriangle(mesh, a - side, b + side, b - side);
}

SceneObject& Layer(Transform& parent, const char* name, Color color) {
    SceneObject& object = parent.Owner().GetWorld().CreateObject(name, &parent);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.GetMaterial().color = color;
    renderer.GetMaterial().unlit = true;
    return object;
}

// The layers are children of the view's object, so points go into its local space. The lift is
// added before that, in world space, and stays upright and in metres however the object is turned
// or scaled.
Vec3 Lifted(const Transform& t, Vec3 world, float lift) {
    return t.InverseTransformPoint(world + Vec3{0, lift, 0});
}

}  // namespace

void NavMeshDebugView::Describe(FieldList<NavMeshDebugView>& fields) {
    fields.Add("visible", &NavMeshDebugView::visible);
}

void NavMeshDebugView::Start() {
    surface_ = &Layer(GetTransform(), "NavMesh Surface", {0.15f, 0.8f, 0.45f, 0.4f});
    edges_ = &Layer(GetTransform(), "NavMesh Edges", {0.05f, 0.4f, 0.2f, 1});
    paths_ = &Layer(GetTransform(), "NavMesh Paths", {1, 0.6f, 0.05f, 1});
    Show(visible);
}

void NavMeshDebugView::OnDestroy() {
    for (const Ref<SceneObject>& layer : {surface_, edges_, paths_}) {
        Destroy(layer.Get());
    }
}

// Also works before Start, when the layers do not exist yet: the wish is kept in `visible`, and
// Start applies it.
void NavMeshDebugView::Show(bool shown) {
    visible = shown;
    for (const Ref<SceneObject>& layer : {surface_, edges_, paths_}) {
        if (layer) {
            layer->SetActive(shown);
        }
    }
    // A full timer makes the next visible Update rebuild the paths at once instead of showing old
    // ones.
    sincePaths_ = kPathSeconds;
}

void NavMeshDebugView::Update() {
    // The key is read before the test for visibility; otherwise a hidden view could not be
    // switched on again.
    if (Owner().GetWorld().Service<InputState>().GetKeyDown(Key::F3)) {
        Show(!visible);
    }
    if (!visible) {
        return;
    }
    // While hidden the view does not follow mesh changes; the comparison catches up on the first
    // visible frame.
    if (Navigation::Of(Owner().GetWorld()).Mesh() != drawn_) {
        RebuildMesh();
    }
    // Unscaled time keeps the paths refreshing while the game's time is slowed or stopped.
    sincePaths_ += Time::UnscaledDeltaTime();
    if (sincePaths_ >= kPathSeconds) {
        sincePaths_ = 0;
        RebuildPaths();
    }
}

void NavMeshDebugView::RebuildMesh() {
    drawn_ = Navigation::Of(Owner().GetWorld()).Mesh();
    auto surface = std::make_shared<Mesh>();
    auto edges = std::make_shared<Mesh>();
    // Without a navigation mesh both meshes stay empty, and assigning them below clears what was
    // drawn before.
    if (drawn_) {
        const Transform& t = GetTransform();
        for (const NavMesh::Triangle& tri : drawn_->Triangles()) {
            AddTriangle(*surface, Lifted(t, tri.a, kSurfaceLift), Lifted(t, tri.b, kSurfaceLift),
                        Lifted(t, tri.c, kSurfaceLift));
        }
        for (const NavMesh::Edge& edge : drawn_->PolygonEdges()) {
            AddStrip(*edges, Lifted(t, edge.a, kEdgeLift), Lifted(t, edge.b, kEdgeLift),
                     kEdgeWidth);
        }
    }
    if (surface_) {
        surface_->GetComponent<MeshRenderer>()->mesh = std::move(surface);
    }
    if (edges_) {
        edges_->GetComponent<MeshRenderer>()->mesh = std::move(edges);
    }
}

void NavMeshDebugView::RebuildPaths() {
    auto mesh = std::make_shared<Mesh>();
    const Transform& t = GetTransform();
    for (const NavMeshAgent* agent : Navigation::Of(Owner().GetWorld()).Agents()) {
        std::vector<Vec3> corners = agent->PathCorners();
        // The first corner is the agent's own position, so an agent without a path has just one
        // and draws nothing.
        for (std::size_t i = 1; i < corners.size(); ++i) {
            AddStrip(*mesh, Lifted(t, corners[i - 1], kPathLift), Lifted(t, corners[i], kPathLift),
                     kPathWidth);
        }
        if (corners.size() > 1) {
            // A small cross marks where the agent is going.
            Vec3 end = corners.back();
            AddStrip(*mesh, Lifted(t, end + Vec3{-0.3f, 0, -0.3f}, kPathLift),
                     Lifted(t, end + Vec3{0.3f, 0, 0.3f}, kPathLift), kPathWidth * 1.5f);
            AddStrip(*mesh, Lifted(t, end + Vec3{-0.3f, 0, 0.3f}, kPathLift),
                     Lifted(t, end + Vec3{0.3f, 0, -0.3f}, kPathLift), kPathWidth * 1.5f);
        }
    }
    if (paths_) {
        paths_->GetComponent<MeshRenderer>()->mesh = std::move(mesh);
    }
}

}  // namespace engine

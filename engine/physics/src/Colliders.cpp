// The shapes of the collider kinds, as Bullet builds them.
#include <algorithm>
#include <cmath>

#include "BulletMath.h"
#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/Mesh.h"

namespace engine {

using physics::ToBullet;

namespace {

// Bullet keeps a margin around convex shapes; a thin volume gets a thinner one, so that the
// margin never grows the volume past the size asked for.
constexpr float kDefaultMargin = 0.04f;
// Lower bound for half extents and radii, so that a zero size or scale still gives a shape with
// some volume.
constexpr float kSmallest = 1e-4f;

Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
float MaxOf(Vec3 v) {
    return std::max({v.x, v.y, v.z});
}

}  // namespace

Collider::Shape BoxCollider::MakeShape(Vec3 scale) const {
    // Bullet takes half extents, and the absolute value lets mirrored (negative) scales through.
    // The margin is a fifth of the thinnest half extent, capped at the default: a half extent of
    // 0.1 gives 0.02, and from 0.2 upwards it stays 0.04.
    Vec3 half = Abs(size.Scaled(scale)) * 0.5f;
    half = {std::max(half.x, kSmallest), std::max(half.y, kSmallest), std::max(half.z, kSmallest)};
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    box->setMargin(std::min(kDefaultMargin, 0.2f * std::min({half.x, half.y, half.z})));
    return {std::move(box), nullptr};
}

std::array<float, 4> BoxCollider::ShapeParams() const {
    return {size.x, size.y, size.z, 0};
}

Collider::Shape SphereCollider::MakeShape(Vec3 scale) const {
    // A Bullet sphere has a single radius, so the largest axis decides: radius 0.5 at scale (1,
    // -3, 2) becomes 1.5.
    float r = std::max(std::fabs(radius) * MaxOf(Abs(scale)), kSmallest);
    return {std::make_unique<btSphereShape>(r), nullptr};
}

std::array<float, 4> SphereCollider::ShapeParams() const {
    return {radius, 0, 0, 0};
}

Collider::Shape CapsuleCollider::MakeShape(Vec3 scale) const {
    Vec3 s = Abs(scale);
    // The radius follows the larger of the two axes across the capsule, the height its own.
    float across = direction == Axis::X   ? std::max(s.y, s.z)
                   : direction == Axis::Y ? std::max(s.x, s.z)
                                          : std::max(s.x, s.y);
    float along = direction == Axis::X ? s.x : direction == Axis::Y ? s.y : s.z;
    float r = std::max(std::fabs(radius) * across, kSmallest);
    // Bullet wants the distance between the cap centres, so both caps come off the total height:
    // height 2 with radius 0.5 leaves 1. When the caps alone exceed the height, this stops at 0
    // and the capsule becomes a ball of radius r.
    float cylinder = std::max(std::fabs(height) * along - 2 * r, 0.0f);
    std::unique_ptr<btCollisionShape> shape;
    switch (direction) {
        case Axis::X:
            shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            break;
        case Axis::Y:
            shape = std::make_unique<btCapsuleShape>(r, cylinder);
            break;
        case Axis::Z:
            shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            break;
    }
    return {std::move(shape), nullptr};
}

std::array<float, 4> CapsuleCollider::ShapeParams() const {
    // The axis is included so that changing the direction also rebuilds the shape.
    return {radius, height, static_cast<float>(direction), 0};
}

/// Bullet's indexed view of a mesh and its bounding-volume tree; it points into the mesh.
struct MeshCollider::Triangles {
    // Needs a mesh with at least one vertex, as it takes the address of the first; SetMesh ensures
    // this by asking for a triangle. Bullet reads the vertices and indices in place, so the mesh's
    // arrays must not be reallocated while this exists.
    explicit Triangles(std::shared_ptr<const Mesh> source) : mesh(std::move(source)) {
        btIndexedMesh part;
        part.m_numTriangles = mesh->TriangleCount();
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
        part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
        part.m_indexType = PHY_INTEGER;
        part.m_numVertices = static_cast<int>(mesh->vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(&mesh->vertices[0].position.x);
        part.m_vertexStride = sizeof(Vertex);
        part.m_vertexType = PHY_FLOAT;
        array.addIndexedMesh(part, PHY_INTEGER);
        tree = std::make_unique<btBvhTriangleMeshShape>(&array, true);
    }
    // The order matters: members are destroyed in reverse, so the tree goes before the array it
    // reads, and the array before the mesh it points into.
    std::shared_ptr<const Mesh> mesh;
    btTriangleIndexVertexArray array;
    std::unique_ptr<btBvhTriangleMeshShape> tree;
};

void MeshCollider::SetMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    triangles_ = mesh_ && mesh_->TriangleCount() > 0 ? std::make_shared<Triangles>(mesh_) : nullptr;
    // Counts up on every call, even for a null or identical mesh; ShapeParams reports the number,
    // which is how a new mesh gets the shape rebuilt.
    ++meshVersion_;
}

void MeshCollider::OnEnable() {
    // A mesh already set in code or loaded earlier is kept. After a failed load the collider is
    // still registered, without a shape, and the next enable tries again.
    if (!mesh_ && !model.empty()) {
        auto& content = Owner().GetWorld().Service<ContentPack>();
        auto loaded = LoadGltfMesh((content.Root() / "models" / model).string(), node);
        if (loaded) {
            SetMesh(loaded.Value());
        } else {
            Log::Error("[MeshCollider] " + Owner().Name() + ": " + loaded.Message());
        }
    }
    Collider::OnEnable();
}

Collider::Shape MeshCollider::MakeShape(Vec3 scale) const {
    if (!triangles_) {
        return {};
    }
    // Only a thin scaled wrapper is made here, so a change of scale doesn't rebuild the tree. The
    // wrapper doesn't own the tree, hence triangles_ goes along as keepAlive and outlasts a later
    // SetMesh.
    return {std::make_unique<btScaledBvhTriangleMeshShape>(triangles_->tree.get(), ToBullet(scale)),
            triangles_};
}

std::array<float, 4> MeshCollider::ShapeParams() const {
    return {static_cast<float>(meshVersion_), 0, 0, 0};
}

}  // namespace engine

#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;

namespace engine {

class Mesh;
class PhysicsWorld;

/// A bit per layer (0 to 31): which colliders a ray cast or the pointer may hit.
using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = ~LayerMask{0};
constexpr LayerMask LayerBit(int layer) {
    return LayerMask{1} << layer;
}

/// A collision volume on its object. It follows the object's transform (position, rotation,
/// lossy scale) on every physics step with nothing to synchronise by hand. A trigger volume
/// reports enter, stay and exit to the components of both objects (see ITriggerHandler);
/// solid colliders are what ray casts and the pointer hit.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    /// Offset of the volume from the object's origin, in its local space.
    Vec3 center;
    bool isTrigger = false;
    /// The layer (0 to 31) that layer masks select.
    int layer = 0;

    static void Describe(FieldList<Collider>& fields);

    /// The owning object's tag.
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const { return Tag() == tag; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// A Bullet shape and what it points into (a mesh's triangles).
    struct Shape {
        std::unique_ptr<btCollisionShape> shape;
        std::shared_ptr<const void> keepAlive;
    };
    /// The volume's shape at this lossy scale, without the centre offset; no shape when there
    /// is nothing to collide with (a mesh collider without a mesh).
    virtual Shape MakeShape(Vec3 scale) const = 0;
    /// The values MakeShape reads besides the scale: the shape is rebuilt when they change.
    virtual std::array<float, 4> ShapeParams() const = 0;
    /// Level geometry (ground, walls) is hit by ray casts and the pointer but takes no part in
    /// trigger events, so that volumes standing on it cost nothing each step.
    virtual bool IsLevelGeometry() const { return false; }

private:
    friend class PhysicsWorld;
    struct Body;  // its Bullet object, kept by the physics world
    std::unique_ptr<Body> body_;
    PhysicsWorld* world_ = nullptr;
    std::uint64_t id_ = 0;  // registration order: events and pairs are sorted by it
};

/// A box of `size` around the centre.
class BoxCollider : public Collider {
public:
    Vec3 size = Vec3::One();
    static void Describe(FieldList<BoxCollider>& fields);

protected:
    Shape MakeShape(Vec3 scale) const override;
    std::array<float, 4> ShapeParams() const override;
};

/// A sphere of `radius` around the centre (scaled by the largest scale axis).
class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    static void Describe(FieldList<SphereCollider>& fields);

protected:
    Shape MakeShape(Vec3 scale) const override;
    std::array<float, 4> ShapeParams() const override;
};

/// A capsule of total `height` (caps included) and `radius` along one local axis.
class CapsuleCollider : public Collider {
public:
    enum class Axis { X, Y, Z };
    float radius = 0.5f;
    float height = 2;
    Axis direction = Axis::Y;
    static void Describe(FieldList<CapsuleCollider>& fields);

protected:
    Shape MakeShape(Vec3 scale) const override;
    std::array<float, 4> ShapeParams() const override;
};

constexpr auto EnumNames(CapsuleCollider::Axis) {
    using A = CapsuleCollider::Axis;
    return std::to_array<EnumName<A>>({{"X", A::X}, {"Y", A::Y}, {"Z", A::Z}});
}

/// Triangles of a mesh: the node `node` of the glTF file models/`model` of the content pack
/// (the whole file when `node` is empty), loaded when it is first enabled, or a mesh set in
/// code. It is level geometry: ray casts and the pointer hit either side of its triangles,
/// and it is never in a trigger event (neither as a trigger nor as what enters one).
class MeshCollider : public Collider {
public:
    std::string model;
    std::string node;
    static void Describe(FieldList<MeshCollider>& fields);

    /// Uses this mesh instead of the content file's.
    void SetMesh(std::shared_ptr<const Mesh> mesh);
    const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }

protected:
    void OnEnable() override;
    Shape MakeShape(Vec3 scale) const override;
    std::array<float, 4> ShapeParams() const override;
    bool IsLevelGeometry() const override { return true; }

private:
    struct Triangles;
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Triangles> triangles_;  // Bullet's view of mesh_, built once per mesh
    int meshVersion_ = 0;
};

}  // namespace engine

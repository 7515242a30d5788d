#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace engine {

class Camera;

/// Whether a ray cast may hit trigger volumes.
enum class QueryTriggers { Ignore, Collide };

/// The nearest hit of a ray cast.
struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point;
    /// The surface normal at the point, facing the ray.
    Vec3 normal;
    /// From the ray's origin to the point.
    float distance = 0;
};

/// What a ray cast may hit. A ray reaches 10 km at most (Bullet measures hits by the fraction
/// of the ray's length, which a longer ray makes coarse).
struct RaycastFilter {
    float maxDistance = std::numeric_limits<float>::infinity();
    LayerMask layerMask = kAllLayers;
    QueryTriggers triggers = QueryTriggers::Ignore;
};

/// The world's 3D collision world: the enabled colliders, their trigger overlaps and the ray
/// casts. Steps on the world's fixed step (World::fixedDeltaTime, 1/50 s by default): it reads
/// every collider's transform, finds the overlaps and delivers the trigger events (see
/// ITriggerHandler). It is also the event system's world target: a press that misses the user
/// interface goes to the solid collider under it, seen from the main camera.
class PhysicsWorld final : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    /// The world's physics, added on first use together with its event system.
    static PhysicsWorld& Of(World& world);
    static PhysicsWorld& Current() { return Of(World::Current()); }

    /// Layers the pointer's press, release and click can reach.
    LayerMask pointerLayerMask = kAllLayers;

    /// The nearest collider along the ray within the filter, or false.
    bool Raycast(const Ray& ray, RaycastHit& hit, const RaycastFilter& filter = {});
    /// The same along the camera's ray through a screen pixel, up to its far plane.
    bool ScreenRaycast(const Camera& camera, Vec2 screen, RaycastHit& hit,
                       RaycastFilter filter = {});
    /// Reads every collider's transform now. Steps and the first query of each frame do it
    /// already; this is for a query right after moving objects in the same frame.
    void SyncTransforms();

    /// Number of colliders in the world (tests, benchmarks).
    std::size_t ColliderCount() const { return colliders_.size(); }

    void FixedStep(float seconds) override;

private:
    friend class Collider;
    struct Bullet;
    class TriggerPairs;
    class PointerTarget;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Sync(Collider& collider);
    void SyncOncePerFrame();
    void AddToBullet(Collider& collider);

    World& world_;
    std::unique_ptr<Bullet> bullet_;
    std::unique_ptr<TriggerPairs> pairs_;
    std::unique_ptr<PointerTarget> pointer_;
    std::vector<Collider*> colliders_;
    std::uint64_t nextId_ = 1;
    std::int64_t syncedFrame_ = -1;
};

}  // namespace engine

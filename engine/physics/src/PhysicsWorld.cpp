#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "BulletMath.h"
#include "ColliderBody.h"
#include "TriggerPairs.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace engine {

using physics::FromBullet;
using physics::PairSide;
using physics::ToBullet;

namespace {

// Broadphase groups: a pair is only looked at when one side is a trigger volume, so solid
// colliders that touch each other cost nothing in a step; level geometry pairs with nothing.
constexpr int kSolidGroup = 1;
constexpr int kTriggerGroup = 2;
constexpr int kLevelGroup = 4;

// Bullet measures a ray by the fraction of its length: a very long ray loses precision, and
// no map is near this size.
constexpr float kLongestRay = 10000;

Collider* ColliderOf(const btCollisionObject* object) {
    return static_cast<Collider*>(object->getUserPointer());
}

bool Selected(const Collider& c, const RaycastFilter& filter) {
    return c.layer >= 0 && c.layer < 32 && (filter.layerMask & LayerBit(c.layer)) != 0 &&
           (!c.isTrigger || filter.triggers == QueryTriggers::Collide);
}

/// The nearest hit among the colliders the filter selects.
struct NearestHit final : btCollisionWorld::ClosestRayResultCallback {
    NearestHit(const btVector3& from, const btVector3& to, const RaycastFilter& f)
        : ClosestRayResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return Selected(*ColliderOf(object), filter);
    }
    const RaycastFilter& filter;
};

}  // namespace

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
};

class PhysicsWorld::TriggerPairs : public physics::TriggerPairs {};

/// The event system's view of the colliders: the solid one under a screen point, seen from
/// the main camera.
class PhysicsWorld::PointerTarget final : public ui::WorldPointerTarget {
public:
    explicit PointerTarget(PhysicsWorld& physics) : physics_(physics) {}
    SceneObject* Raycast(Vec2 screen) override {
        Camera* camera = Camera::Main();
        RaycastHit hit;
        RaycastFilter filter;
        filter.layerMask = physics_.pointerLayerMask;
        if (!camera || !physics_.ScreenRaycast(*camera, screen, hit, filter) || !hit.collider) {
            return nullptr;
        }
        return &hit.collider->Owner();
    }

    std::optional<Vec2> ScreenPointOf(SceneObject& object,
                                      const std::function<bool(Vec2)>& usable) override {
        Camera* camera = Camera::Main();
        if (!camera) {
            return std::nullopt;
        }
        physics_.SyncOncePerFrame();
        auto reaches = [&](Vec2 point) {
            if (point.x < 0 || point.y < 0 || point.x >= static_cast<float>(Screen::Width()) ||
                point.y >= static_cast<float>(Screen::Height()) || (usable && !usable(point))) {
                return false;
            }
            SceneObject* hit = Raycast(point);
            return hit && hit->GetTransform().IsChildOf(&object.GetTransform());
        };
        for (Collider* c : object.GetComponentsInChildren<Collider>()) {
            if (!c->IsActiveAndEnabled() || c->isTrigger || !c->body_ || !c->body_->inWorld) {
                continue;
            }
            if (std::optional<Vec2> point = PointOnCollider(*camera, *c, reaches)) {
                return point;
            }
        }
        return std::nullopt;
    }

private:
    // Points tried across a collider's outline on screen, a side of the grid (odd, so that
    // the middle is one of them).
    static constexpr int kGrid = 9;

    /// The point nearest the middle of the collider's outline on screen that `reaches`
    /// accepts: the middle itself unless something covers it.
    static std::optional<Vec2> PointOnCollider(const Camera& camera, const Collider& c,
                                               const std::function<bool(Vec2)>& reaches) {
        const btCollisionObject& body = c.body_->object;
        btVector3 low, high;
        body.getCollisionShape()->getAabb(body.getWorldTransform(), low, high);
        const Vec3 lo = FromBullet(low), hi = FromBullet(high);
        Vec3 middle = camera.WorldToScreenPoint((lo + hi) * 0.5f);
        std::vector<Vec2> points{{middle.x, middle.y}};
        Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        Vec2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
        bool bounded = true;
        for (int corner = 0; corner < 8; ++corner) {
            Vec3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
            Vec3 screen = camera.WorldToScreenPoint(p);
            // A box reaching behind the camera has no outline on screen: its middle only.
            bounded = bounded && screen.z > camera.nearClipPlane;
            min = {std::min(min.x, screen.x), std::min(min.y, screen.y)};
            max = {std::max(max.x, screen.x), std::max(max.y, screen.y)};
        }
        for (int i = 0; bounded && i < kGrid; ++i) {
            for (int j = 0; j < kGrid; ++j) {
                // Inside the outline, not on its edge, where a ray would graze the shape.
                float u = (static_cast<float>(i) + 0.5f) / kGrid;
                float v = (static_cast<float>(j) + 0.5f) / kGrid;
                points.push_back({Lerp(min.x, max.x, u), Lerp(min.y, max.y, v)});
            }
        }
        const Vec2 centre = points.front();
        std::stable_sort(points.begin() + 1, points.end(), [centre](Vec2 a, Vec2 b) {
            return (a - centre).Length() < (b - centre).Length();
        });
        if (middle.z <= camera.nearClipPlane) {
            points.erase(points.begin());
        }
        for (Vec2 point : points) {
            if (reaches(point)) {
                return point;
            }
        }
        return std::nullopt;
    }

    PhysicsWorld& physics_;
};

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      bullet_(std::make_unique<Bullet>()),
      pairs_(std::make_unique<TriggerPairs>()),
      pointer_(std::make_unique<PointerTarget>(*this)) {
    // Moved colliders update their own bounds when they are synced.
    bullet_->world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_) {
        if (c->body_->inWorld) {
            bullet_->world.removeCollisionObject(&c->body_->object);
        }
        c->world_ = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (auto* existing = world.GetSystem<PhysicsWorld>()) {
        return *existing;
    }
    ui::EventSystem& events = ui::EventSystem::Of(world);
    auto& physics = world.AddSystem<PhysicsWorld>(world);
    events.SetWorldTarget(physics.pointer_.get());
    return physics;
}

// ---- colliders ----

void PhysicsWorld::Add(Collider& c) {
    if (c.world_) {
        return;
    }
    c.world_ = this;
    c.id_ = nextId_++;
    if (!c.body_) {
        c.body_ = std::make_unique<Collider::Body>();
        c.body_->object.setUserPointer(&c);
        c.body_->object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
        c.body_->object.setActivationState(DISABLE_DEACTIVATION);
    }
    c.body_->placed = false;
    colliders_.push_back(&c);
    Sync(c);
}

void PhysicsWorld::Remove(Collider& c) {
    if (c.world_ != this) {
        return;
    }
    if (c.body_->inWorld) {
        bullet_->world.removeCollisionObject(&c.body_->object);
        c.body_->inWorld = false;
    }
    pairs_->Forget(c.id_, c);
    colliders_.erase(std::find(colliders_.begin(), colliders_.end(), &c));
    c.world_ = nullptr;
}

void PhysicsWorld::AddToBullet(Collider& c) {
    Collider::Body& b = *c.body_;
    b.trigger = c.isTrigger;
    b.inWorld = b.shape.shape != nullptr;
    if (!b.inWorld) {
        return;
    }
    if (c.IsLevelGeometry()) {
        bullet_->world.addCollisionObject(&b.object, kLevelGroup, 0);
    } else {
        bullet_->world.addCollisionObject(&b.object, b.trigger ? kTriggerGroup : kSolidGroup,
                                          b.trigger ? kSolidGroup | kTriggerGroup : kTriggerGroup);
    }
}

void PhysicsWorld::Sync(Collider& c) {
    Collider::Body& b = *c.body_;
    const Transform& t = c.GetTransform();
    Vec3 scale = t.LossyScale();
    std::array<float, 4> params = c.ShapeParams();
    bool reshape = !b.placed || scale != b.scale || params != b.params;
    if (reshape || c.isTrigger != b.trigger) {
        // A new shape or broadphase group means a new entry: Bullet caches both per object.
        if (b.inWorld) {
            bullet_->world.removeCollisionObject(&b.object);
            b.inWorld = false;
        }
        if (reshape) {
            b.shape = c.MakeShape(scale);
            b.object.setCollisionShape(b.shape.shape.get());
            b.scale = scale;
            b.params = params;
        }
        AddToBullet(c);
    }
    Vec3 position = t.Position();
    Quat rotation = t.Rotation();
    if (reshape || position != b.position || rotation != b.rotation || c.center != b.center) {
        b.position = position;
        b.rotation = rotation;
        b.center = c.center;
        Vec3 origin = position + rotation * c.center.Scaled(scale);
        b.object.setWorldTransform(btTransform(ToBullet(rotation), ToBullet(origin)));
        if (b.inWorld) {
            bullet_->world.updateSingleAabb(&b.object);
        }
    }
    b.placed = true;
}

void PhysicsWorld::SyncTransforms() {
    for (Collider* c : colliders_) {
        Sync(*c);
    }
}

void PhysicsWorld::SyncOncePerFrame() {
    if (syncedFrame_ != world_.frameCount) {
        syncedFrame_ = world_.frameCount;
        SyncTransforms();
    }
}

// ---- the step ----

namespace {

/// Whether two convex volumes overlap. GJK alone answers that; the penetration depth and
/// contact points a contact manifold would add (with EPA) are of no use to triggers. Bullet's
/// convex shapes are a core inflated by a margin (all of a sphere's radius is margin), so the
/// cores are tested and then their distance against the two margins.
bool Overlap(const btCollisionObject& a, const btCollisionObject& b) {
    const auto* shapeA = static_cast<const btConvexShape*>(a.getCollisionShape());
    const auto* shapeB = static_cast<const btConvexShape*>(b.getCollisionShape());
    btGjkEpaSolver2::sResults result;
    btVector3 guess = b.getWorldTransform().getOrigin() - a.getWorldTransform().getOrigin();
    if (btGjkEpaSolver2::Distance(shapeA, a.getWorldTransform(), shapeB, b.getWorldTransform(),
                                  guess, result)) {
        return result.distance <= shapeA->getMargin() + shapeB->getMargin();
    }
    return result.status == btGjkEpaSolver2::sResults::Penetrating;
}

}  // namespace

void PhysicsWorld::FixedStep(float /*seconds*/) {
    SyncTransforms();
    // The broadphase pairs are those whose bounds touch with one side a trigger volume; level
    // geometry is in none, so every pair is of two convex shapes.
    bullet_->world.computeOverlappingPairs();
    btOverlappingPairCache& cache = *bullet_->world.getPairCache();
    const btBroadphasePair* pairs = cache.getOverlappingPairArrayPtr();
    std::vector<std::pair<PairSide, PairSide>> overlaps;
    for (int i = 0; i < cache.getNumOverlappingPairs(); ++i) {
        const auto* objectA =
            static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        const auto* objectB =
            static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        Collider* a = ColliderOf(objectA);
        Collider* b = ColliderOf(objectB);
        // Two colliders of one object never report each other.
        if ((a->isTrigger || b->isTrigger) && &a->Owner() != &b->Owner() &&
            Overlap(*objectA, *objectB)) {
            overlaps.push_back({{a->id_, a}, {b->id_, b}});
        }
    }
    pairs_->Step(overlaps);
}

// ---- queries ----

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, const RaycastFilter& filter) {
    SyncOncePerFrame();
    float length = std::min(filter.maxDistance, kLongestRay);
    if (!(length > 0)) {
        return false;
    }
    btVector3 from = ToBullet(ray.origin);
    btVector3 to = ToBullet(ray.GetPoint(length));
    NearestHit result(from, to, filter);
    bullet_->world.rayTest(from, to, result);
    if (!result.hasHit()) {
        return false;
    }
    hit.collider = ColliderOf(result.m_collisionObject);
    hit.point = FromBullet(result.m_hitPointWorld);
    hit.normal = FromBullet(result.m_hitNormalWorld.normalized());
    hit.distance = result.m_closestHitFraction * length;
    return true;
}

bool PhysicsWorld::ScreenRaycast(const Camera& camera, Vec2 screen, RaycastHit& hit,
                                 RaycastFilter filter) {
    Ray ray = camera.ScreenPointToRay(screen);
    // The ray starts on the near plane and ends on the far plane.
    float along = Vec3::Dot(ray.direction, camera.GetTransform().Forward());
    if (along > 0) {
        float toFar = (camera.farClipPlane - camera.nearClipPlane) / along;
        filter.maxDistance = std::min(filter.maxDistance, toFar);
    }
    return Raycast(ray, hit, filter);
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

/// The world's 2D physics (Box2D). On each fixed step (World::fixedDeltaTime) it places the
/// bodies whose transforms code moved, steps the simulation, writes the bodies back to their
/// transforms and then delivers the step's contact and trigger events (IContact2DHandler);
/// nothing is delivered from inside the simulation.
class Physics2DWorld final : public WorldSystem {
public:
    explicit Physics2DWorld(World& world);
    ~Physics2DWorld() override;

    /// The world's 2D physics, added on first use.
    static Physics2DWorld& Of(World& world);

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);
    int velocityIterations = 8;
    int positionIterations = 3;

    void FixedStep(float seconds) override;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct Box2D;
    class Events;

    void Attach(Collider2D& collider);
    void Detach(Collider2D& collider);
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    /// Detaches and attaches again every attached collider under `body`'s object.
    void Reattach(Rigidbody2D& body);
    void PlaceMovedBodies();
    void WriteBackBodies();

    World& world_;
    std::unique_ptr<Box2D> box2d_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> stillColliders_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine

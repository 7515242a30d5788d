#include "engine/physics/Collider.h"

#include "ColliderBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    // Normally OnDisable took it out already; a world torn down without callbacks did not.
    if (world_) {
        world_->Remove(*this);
    }
}

const std::string& Collider::Tag() const {
    return Owner().Tag();
}

void Collider::OnEnable() {
    PhysicsWorld::Of(Owner().GetWorld()).Add(*this);
}

void Collider::OnDisable() {
    if (world_) {
        world_->Remove(*this);
    }
}

}  // namespace engine

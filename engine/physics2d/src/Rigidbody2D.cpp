/*
 * Connects the Rigidbody2D component to the simulation: enabling adds a body, disabling removes
 * it. While body_ exists Box2D holds the true velocities; otherwise the component's own fields do,
 * and AddBody and RemoveBody carry the values across.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "Box2DMath.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

using physics2d::FromBox2D;
using physics2d::ToBox2D;

Vec2 Rigidbody2D::Velocity() const {
    return body_ ? FromBox2D(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_) {
        body_->SetLinearVelocity(ToBox2D(velocity));
    }
}

float Rigidbody2D::AngularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    // Stored in degrees even without a body, so that AddBody can apply it later.
    angularVelocity_ = degreesPerSecond;
    if (body_) {
        body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
    }
}

void Rigidbody2D::OnEnable() {
    Physics2DWorld::Of(Owner().GetWorld()).AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (world_) {
        world_->RemoveBody(*this);
    }
}

}  // namespace engine

#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class Physics2DWorld;

/// A 2D physics body in the x-y plane: it moves its object (position and rotation about z)
/// on every fixed step, and the colliders on it and its children move with it. Moving the
/// transform in code places the body there before the next step.
class Rigidbody2D : public Component {
public:
    enum class BodyType { Dynamic, Kinematic, Static };
    BodyType bodyType = BodyType::Dynamic;
    /// Multiplies the world's gravity for this body (0: it floats).
    float gravityScale = 1;
    /// The body never turns from contacts.
    bool fixedRotation = false;

    static void Describe(FieldList<Rigidbody2D>& fields);

    /// Units per second.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2DWorld;
    Physics2DWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    Vec2 velocity_;  // kept while there is no body
    float angularVelocity_ = 0;
    Vec2 writtenPosition_;  // where the last step put the transform
    float writtenAngle_ = 0;
};

constexpr auto EnumNames(Rigidbody2D::BodyType) {
    using B = Rigidbody2D::BodyType;
    return std::to_array<EnumName<B>>(
        {{"Dynamic", B::Dynamic}, {"Kinematic", B::Kinematic}, {"Static", B::Static}});
}

}  // namespace engine

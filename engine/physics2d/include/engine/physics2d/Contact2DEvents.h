#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Collider2D;

/// The other side of a 2D contact or trigger event. A collider destroyed since still has its
/// tag here, while `other` and `otherObject` read as absent.
struct Contact2DEvent {
    Ref<Collider2D> other;
    Ref<SceneObject> otherObject;
    /// The other object's tag when the event happened.
    std::string otherTag;
    bool CompareTag(std::string_view tag) const { return otherTag == tag; }
};

/// Receives the 2D events of the colliders on its object (and of the colliders attached to
/// its object's Rigidbody2D), after each fixed step, in the order the physics found them:
/// collision enter/exit between solid colliders, trigger enter/exit where either is a
/// trigger. As in Box2D, two colliders meet only when at least one body is dynamic. A
/// collider disabled or destroyed while touching gets its exit on the next step.
class IContact2DHandler {
public:
    virtual ~IContact2DHandler() = default;
    virtual void OnCollisionEnter2D(const Contact2DEvent& /*event*/) {}
    virtual void OnCollisionExit2D(const Contact2DEvent& /*event*/) {}
    virtual void OnTriggerEnter2D(const Contact2DEvent& /*event*/) {}
    virtual void OnTriggerExit2D(const Contact2DEvent& /*event*/) {}
};

}  // namespace engine

#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Collider;

/// The other side of a trigger event. A collider destroyed since still has its tag and
/// name here, while `other` and `otherObject` read as absent.
struct TriggerEvent {
    Ref<Collider> other;
    Ref<SceneObject> otherObject;
    /// The other object's tag when the event happened.
    std::string otherTag;
    bool CompareTag(std::string_view tag) const { return otherTag == tag; }
};

/// Receives the trigger events of the colliders on its own object, after each fixed physics
/// step: exits first (those of colliders that left the world since the last step, in the
/// order they left, then the rest), then enters, then stays; within each kind, pairs go by the
/// order in which their colliders joined the physics world, and of a pair the earlier one's
/// object hears first. Enter comes on the first step of an overlap, stay on every later step,
/// and exit on the first step without it, also when either collider was disabled, deactivated
/// or destroyed meanwhile. Either side being a trigger volume is enough.
class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(const TriggerEvent& /*event*/) {}
    virtual void OnTriggerStay(const TriggerEvent& /*event*/) {}
    virtual void OnTriggerExit(const TriggerEvent& /*event*/) {}
};

}  // namespace engine

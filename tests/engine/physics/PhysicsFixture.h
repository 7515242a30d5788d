#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerEvents.h"

namespace engine::physics_test {

using Lines = std::vector<std::string>;

/// Writes every trigger event its object receives as "<object> <Enter|Stay|Exit> <other tag>".
class TriggerLog : public Component, public ITriggerHandler {
public:
    std::vector<std::string>* lines = nullptr;
    void OnTriggerEnter(const TriggerEvent& e) override { Write("Enter", e); }
    void OnTriggerStay(const TriggerEvent& e) override { Write("Stay", e); }
    void OnTriggerExit(const TriggerEvent& e) override { Write("Exit", e); }

private:
    void Write(const char* kind, const TriggerEvent& e) {
        lines->push_back(Owner().Name() + " " + kind + " " + e.otherTag);
    }
};

/// A world stepping whole fixed steps (1/50 s) per frame, with helpers to place colliders.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { world.Scenes().CreateScene("Test"); }

    template <class C>
    C& Make(const std::string& name, Vec3 position, const std::string& tag = "Untagged",
            bool logged = false) {
        SceneObject& o = world.CreateObject(name);
        o.SetTag(tag);
        o.GetTransform().SetPosition(position);
        if (logged) {
            o.AddComponent<TriggerLog>().lines = &events;
        }
        return o.AddComponent<C>();
    }
    BoxCollider& Zone(const std::string& name, Vec3 position, Vec3 size = {2, 2, 2}) {
        BoxCollider& box = Make<BoxCollider>(name, position, "Zone", true);
        box.size = size;
        box.isTrigger = true;
        return box;
    }
    /// One frame that holds exactly one fixed step.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            world.Step(world.fixedDeltaTime);
        }
    }
    /// The events since the last call.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    World world;
    std::vector<std::string> events;
};

}  // namespace engine::physics_test

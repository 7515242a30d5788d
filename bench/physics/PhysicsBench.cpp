// Ray casts against 1,000 colliders (goal: 5 us each), and frames with 40 trigger volumes
// crossed by 40 moving colliders, with and without one camera ray cast (this module's part of
// the goal of 0.5 ms for a frame with 40 agents, 40 triggers and one ray cast).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"

namespace {

using namespace engine;

constexpr float kMapSize = 60;

/// Counts the trigger events it receives, so that delivery is part of the cost.
class Counter : public Component, public ITriggerHandler {
public:
    int events = 0;
    void OnTriggerEnter(const TriggerEvent&) override { ++events; }
    void OnTriggerStay(const TriggerEvent&) override { ++events; }
    void OnTriggerExit(const TriggerEvent&) override { ++events; }
};

/// A 60 m x 60 m map seen from a camera above its south edge, with a ground mesh.
struct Map {
    World world;
    Camera* camera = nullptr;
    std::mt19937 rng{7};

    Map() {
        world.Scenes().CreateScene("Bench");
        Screen::SetSize(1280, 720);
        SceneObject& eye = world.CreateObject("Camera");
        eye.SetTag("MainCamera");
        eye.GetTransform().SetPosition({0, 25, -45});
        eye.GetTransform().SetEulerAngles({40, 0, 0});
        camera = &eye.AddComponent<Camera>();
        world.CreateObject("Ground").AddComponent<MeshCollider>().SetMesh(
            Mesh::Plane(kMapSize, kMapSize));
    }
    Vec3 RandomPoint(float y) {
        std::uniform_real_distribution<float> along(-kMapSize / 2, kMapSize / 2);
        return {along(rng), y, along(rng)};
    }
    /// Boxes, spheres and capsules in turn, scattered over the map.
    Collider& Add(int i, Vec3 at, bool trigger = false) {
        SceneObject& o = world.CreateObject("Collider" + std::to_string(i));
        o.GetTransform().SetPosition(at);
        Collider* c = nullptr;
        switch (i % 3) {
            case 0:
                c = &o.AddComponent<BoxCollider>();
                break;
            case 1:
                c = &o.AddComponent<SphereCollider>();
                break;
            default:
                c = &o.AddComponent<CapsuleCollider>();
                break;
        }
        c->isTrigger = trigger;
        return *c;
    }
};

void BM_RaycastAgainst1000Colliders(benchmark::State& state) {
    Map map;
    for (int i = 0; i < 999; ++i) {
        map.Add(i, map.RandomPoint(0.5f));
    }
    PhysicsWorld& physics = PhysicsWorld::Of(map.world);
    std::vector<Vec2> taps;
    std::uniform_real_distribution<float> x(0, 1280), y(0, 720);
    for (int i = 0; i < 256; ++i) {
        taps.push_back({x(map.rng), y(map.rng)});
    }
    std::size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        hits += physics.ScreenRaycast(*map.camera, taps[next++ % taps.size()], hit) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
    state.counters["hit share"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAgainst1000Colliders);

/// 40 trigger volumes and 40 walkers crossing them, one fixed step per frame.
struct TriggerFrame {
    Map map;
    std::vector<Transform*> walkers;
    Counter* counter = nullptr;
    int frame = 0;

    TriggerFrame() {
        for (int i = 0; i < 40; ++i) {
            // A zone on each walker's round, as portals and perception volumes are on paths.
            auto& zone = static_cast<BoxCollider&>(map.Add(0, Centre(i) + Vec3{5, 0, 0}, true));
            zone.size = {4, 2, 4};
            Counter& c = zone.Owner().AddComponent<Counter>();
            counter = counter ? counter : &c;
        }
        for (int i = 0; i < 40; ++i) {
            walkers.push_back(&map.Add(2, Centre(i)).GetTransform());
        }
    }
    static Vec3 Centre(int i) {
        return {static_cast<float>(i % 8) * 7 - 25, 1, static_cast<float>(i / 8) * 12 - 25};
    }
    void Step() {
        ++frame;
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            // Each walker circles its own centre at 1.5 m/s, starting at a different place.
            float a = static_cast<float>(frame) * 0.02f * 0.3f + static_cast<float>(i);
            walkers[i]->SetPosition(Centre(static_cast<int>(i)) +
                                    Vec3{std::cos(a) * 5, 0, std::sin(a) * 5});
        }
        map.world.Step(map.world.fixedDeltaTime);
    }
};

void BM_FrameWith40TriggersAnd40Movers(benchmark::State& state) {
    TriggerFrame f;
    const bool rayCast = state.range(0) != 0;
    PhysicsWorld& physics = PhysicsWorld::Of(f.map.world);
    for (auto _ : state) {
        f.Step();
        if (rayCast) {
            RaycastHit hit;
            benchmark::DoNotOptimize(physics.ScreenRaycast(*f.map.camera, {640, 300}, hit));
        }
    }
    // Trigger events the first zone heard per frame (its walker is inside a share of the time).
    state.counters["zone events per frame"] =
        static_cast<double>(f.counter->events) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWith40TriggersAnd40Movers)->Arg(0)->Arg(1)->ArgName("rayCast");

}  // namespace
BENCHMARK_MAIN();

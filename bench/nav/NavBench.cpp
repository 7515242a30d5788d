// Navigation: building a map's mesh, and one frame of a crowd walking it.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace {

using namespace engine;

constexpr float kHalfMap = 30;  // a 60 m x 60 m map

/// The floor of a 60 m x 60 m map with 200 crates and containers on it, the same each run.
NavMeshInput DockYard() {
    NavMeshInput input;
    input.AddBox({2 * kHalfMap, 0.2f, 2 * kHalfMap}, Mat4::Translate({0, -0.1f, 0}),
                 NavArea::Walkable);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> place(-kHalfMap + 2, kHalfMap - 2), size(0.6f, 2.5f),
        turn(0, 90);
    for (int i = 0; i < 200; ++i) {
        Vec3 extent{size(rng), size(rng), size(rng)};
        input.AddBox(extent,
                     Mat4::TRS({place(rng), extent.y / 2, place(rng)},
                               Quat::Euler({0, turn(rng), 0}), Vec3::One()),
                     NavArea::Obstacle);
    }
    return input;
}

void BM_BuildNavMesh60mWith200Boxes(benchmark::State& state) {
    const NavMeshInput input = DockYard();
    const NavMeshBuildSettings settings;
    for (auto _ : state) {
        auto mesh = BuildNavMesh(input, settings);
        if (!mesh) {
            state.SkipWithError(mesh.Message().c_str());
            break;
        }
        benchmark::DoNotOptimize(mesh);
    }
}
BENCHMARK(BM_BuildNavMesh60mWith200Boxes)->Unit(benchmark::kMillisecond);

/// The walkable point under a screen point (click-to-walk without physics).
void BM_ScreenPointToNavMesh(benchmark::State& state) {
    World world;
    Navigation::Of(world).SetNavMesh(BuildNavMesh(DockYard(), NavMeshBuildSettings{}).Value());
    SceneObject& eye = world.CreateObject("Main Camera");
    eye.GetTransform().SetPosition({0, 30, -30});
    eye.GetTransform().LookAt({0, 0, 0});
    Camera& camera = eye.AddComponent<Camera>();
    const Vec2 centre{world.screenWidth * 0.5f, world.screenHeight * 0.5f};
    for (auto _ : state) {
        benchmark::DoNotOptimize(ScreenPointToNavMesh(camera, centre));
    }
    state.counters["triangles"] =
        static_cast<double>(Navigation::Of(world).Mesh()->Triangles().size());
}
BENCHMARK(BM_ScreenPointToNavMesh)->Unit(benchmark::kMicrosecond);

/// One world frame (1/60 s) with 40 agents of one crowd walking across the yard; each gets
/// a new destination when it arrives, so the crowd never stands still. With `physics`, each
/// walker also carries a solid capsule, 40 trigger volumes stand on the yard, and the frame
/// casts one ray from the camera through a screen point onto the ground, as a tap does.
void FrameWithWalkers(benchmark::State& state, bool physics) {
    World world;
    Navigation& nav = Navigation::Of(world);
    nav.SetNavMesh(BuildNavMesh(DockYard(), NavMeshBuildSettings{}).Value());
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> place(-kHalfMap + 1, kHalfMap - 1);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 40; ++i) {
        SceneObject& walker = world.CreateObject("Walker");
        walker.GetTransform().SetPosition({place(rng), 0, place(rng)});
        NavMeshAgent& agent = walker.AddComponent<NavMeshAgent>();
        agent.SetDestination({place(rng), 0, place(rng)});
        agents.push_back(&agent);
        if (physics) {
            auto& body = walker.AddComponent<CapsuleCollider>();
            body.radius = 0.4f;
            body.height = 1.8f;
            body.center = {0, 0.9f, 0};
        }
    }
    Camera* camera = nullptr;
    if (physics) {
        for (int i = 0; i < 40; ++i) {
            SceneObject& zone = world.CreateObject("Zone");
            zone.GetTransform().SetPosition({place(rng), 1, place(rng)});
            auto& volume = zone.AddComponent<BoxCollider>();
            volume.size = {3, 2, 3};
            volume.isTrigger = true;
        }
        SceneObject& ground = world.CreateObject("Ground");
        ground.GetTransform().SetPosition({0, -0.1f, 0});
        ground.AddComponent<BoxCollider>().size = {2 * kHalfMap, 0.2f, 2 * kHalfMap};
        SceneObject& eye = world.CreateObject("Main Camera");
        eye.GetTransform().SetPosition({0, 30, -30});
        eye.GetTransform().LookAt({0, 0, 0});
        camera = &eye.AddComponent<Camera>();
    }
    world.Step(1.0f / 60);
    int hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (NavMeshAgent* agent : agents) {
            if (!agent->PathPending() && agent->RemainingDistance() < 0.5f) {
                agent->SetDestination({place(rng), 0, place(rng)});
            }
        }
        state.ResumeTiming();
        world.Step(1.0f / 60);
        if (camera) {
            RaycastHit hit;
            hits += PhysicsWorld::Of(world).ScreenRaycast(
                *camera, {world.screenWidth * 0.5f, world.screenHeight * 0.5f}, hit);
        }
    }
    if (physics) {
        state.counters["colliders"] = static_cast<double>(PhysicsWorld::Of(world).ColliderCount());
        state.counters["rayHits"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
    }
}

void BM_FrameWith40WalkingAgents(benchmark::State& state) {
    FrameWithWalkers(state, false);
}
BENCHMARK(BM_FrameWith40WalkingAgents)->Unit(benchmark::kMicrosecond);

void BM_FrameWith40AgentsTriggersAndARay(benchmark::State& state) {
    FrameWithWalkers(state, true);
}
BENCHMARK(BM_FrameWith40AgentsTriggersAndARay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

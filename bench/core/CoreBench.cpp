// Frame dispatch and routine resumption of the engine core.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

using namespace engine;

struct Ticker : Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

// Goal: one frame dispatching Update to 10,000 components in at most 0.5 ms.
void BM_UpdateDispatch(benchmark::State& state) {
    World world;
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject::Create("T").AddComponent<Ticker>();
    }
    world.Step(0.016f);
    for (auto _ : state) {
        world.Step(0.016f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Waiter : Component {
    Routine Forever() {
        for (;;) {
            co_await WaitFrame{};
        }
    }
};

// Goal: resuming 100,000 routines that each wait one frame in at most 10 ms per frame.
void BM_RoutineResume(benchmark::State& state) {
    World world;
    SceneObject& o = SceneObject::Create("W");
    auto& waiter = o.AddComponent<Waiter>();
    for (int i = 0; i < state.range(0); ++i) {
        waiter.StartRoutine(waiter.Forever());
    }
    world.Step(0.016f);
    for (auto _ : state) {
        world.Step(0.016f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutineResume)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

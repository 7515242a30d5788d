// Advancing tweens for one frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace {

using namespace engine;

// Long enough that none ends while the benchmark runs.
constexpr float kSeconds = 1e6f;

// One frame advancing 10,000 transform tweens (each on its own object), the usual case.
void BM_AdvanceTransformTweens(benchmark::State& state) {
    World world;
    for (int i = 0; i < state.range(0); ++i) {
        Transform& t = SceneObject::Create("T").GetTransform();
        Tween::LocalPosition(t, {1, 2, 3}, kSeconds).SetEase(Ease::OutCubic);
    }
    world.Step(0.016f);
    for (auto _ : state) {
        world.Step(0.016f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdvanceTransformTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same with generic float tweens bound to objects (volumes, alphas).
void BM_AdvanceValueTweens(benchmark::State& state) {
    World world;
    auto values = std::make_shared<std::vector<float>>(state.range(0), 1.0f);
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& o = SceneObject::Create("V");
        float* v = &(*values)[i];
        Tween::To(
            o, [v] { return *v; }, [v](float x) { *v = x; }, 0.0f, kSeconds)
            .SetEase(Ease::OutBounce);
    }
    world.Step(0.016f);
    for (auto _ : state) {
        world.Step(0.016f);
    }
    benchmark::DoNotOptimize(values->front());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdvanceValueTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

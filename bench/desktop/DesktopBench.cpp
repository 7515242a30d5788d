// Frame time of the desktop front-end: a scene of 5,000 triangles under a canvas of 2,000
// quads each with a text label, at 1280 x 720, against the headless frame of the same scene.
// Needs a display: bench/desktop/run.sh runs it under Xvfb with Mesa's software renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/desktop/SdlBackend.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kTriangles = 5000;
constexpr int kColumns = 50, kRows = 40;  // 2,000 cells

/// Turns its object, so every frame has something new to draw.
class Spin : public Component {
protected:
    void Update() override {
        Vec3 angles = GetTransform().LocalEulerAngles();
        angles.y += 1;
        GetTransform().SetLocalEulerAngles(angles);
    }
};

/// Meshes until the scene holds kTriangles triangles (returned).
int BuildMeshes() {
    SceneObject& cam = SceneObject::Create("Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({0, 4, -14});
    cam.GetTransform().LookAt({0, 0, 0});
    cam.AddComponent<Camera>();
    SceneObject::Create("Sun").AddComponent<DirectionalLight>();
    auto sphere = Mesh::Sphere(0.6f, 16, 8);
    auto box = Mesh::Box();
    int triangles = 0;
    for (int i = 0; triangles < kTriangles; ++i) {
        std::shared_ptr<const Mesh> mesh =
            kTriangles - triangles >= sphere->TriangleCount() ? sphere : box;
        SceneObject& o = SceneObject::Create("Mesh" + std::to_string(i));
        o.GetTransform().SetPosition(
            {static_cast<float>(i % 8) * 1.6f - 5.6f, static_cast<float>(i / 8) * 1.4f - 3, 0});
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = mesh;
        r.GetMaterial().color = {0.3f + 0.02f * static_cast<float>(i % 30), 0.5f, 0.7f, 1};
        o.AddComponent<Spin>();
        triangles += mesh->TriangleCount();
    }
    return triangles;
}

/// A canvas in screen pixels with a grid of quads, each with a short label.
void BuildCanvas(World& world) {
    SceneObject& root = world.CreateObjectWith<ui::RectTransform>("Canvas");
    root.AddComponent<ui::Canvas>().referenceResolution = {kWidth, kHeight};
    auto& canvas = *root.GetTransformAs<ui::RectTransform>();
    float w = static_cast<float>(kWidth) / kColumns, h = static_cast<float>(kHeight) / kRows;
    for (int i = 0; i < kColumns * kRows; ++i) {
        SceneObject& cell = world.CreateObjectWith<ui::RectTransform>("Cell", &canvas);
        auto& rt = *cell.GetTransformAs<ui::RectTransform>();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({w - 2, h - 2});
        rt.SetAnchoredPosition(
            {static_cast<float>(i % kColumns) * w, static_cast<float>(i / kColumns) * h});
        cell.AddComponent<ui::Image>().color = {0.1f, 0.1f, 0.15f, 0.6f};
        SceneObject& label = world.CreateObjectWith<ui::RectTransform>("Label", &rt);
        auto& lrt = *label.GetTransformAs<ui::RectTransform>();
        lrt.SetAnchors({0, 0}, {1, 1});
        lrt.SetSizeDelta({0, 0});
        auto& text = label.AddComponent<ui::Text>();
        text.SetFontSize(10);
        text.SetText(std::to_string(i));
    }
}

/// The scene in a world: its triangle count.
int BuildScene(World& world) {
    InstallInput(world);
    int triangles = BuildMeshes();
    BuildCanvas(world);
    return triangles;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

/// Times each iteration's frame; reports the median in milliseconds.
template <class Frame>
void TimeFrames(benchmark::State& state, Frame frame) {
    std::vector<double> times;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        frame();
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000);
    }
    state.counters["median_ms"] = Median(times);
}

void BM_WindowFrame(benchmark::State& state) {
    World world;
    int triangles = BuildScene(world);
    SdlBackendOptions options;
    options.window = {"bench", kWidth, kHeight, false, false};
    SdlBackend backend(options);
    if (Status opened = backend.Open(world); !opened) {
        state.SkipWithError(("no window (run bench/desktop/run.sh): " + opened.Message()).c_str());
        return;
    }
    SDL_GL_SetSwapInterval(0);     // the frame's own cost, not the wait for the display
    for (int i = 0; i < 3; ++i) {  // fonts opened, texts laid out and in the atlas
        backend.PollEvents(world);
        world.Step(1.0f / 60);
        backend.Present(world);
    }
    TimeFrames(state, [&] {
        backend.PollEvents(world);
        world.Step(1.0f / 60);
        backend.Present(world);
    });
    state.counters["triangles"] = backend.Renderer()->LastTriangleCount();
    state.counters["ui_draw_calls"] = backend.UiRenderer()->LastDrawCalls();
    state.counters["scene_triangles"] = triangles;
    backend.Close(world);
}
BENCHMARK(BM_WindowFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_HeadlessFrame(benchmark::State& state) {
    World world;
    BuildScene(world);
    world.screenWidth = kWidth;
    world.screenHeight = kHeight;
    world.Step(1.0f / 60);
    TimeFrames(state, [&] { world.Step(1.0f / 60); });
}
BENCHMARK(BM_HeadlessFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);

}  // namespace

BENCHMARK_MAIN();

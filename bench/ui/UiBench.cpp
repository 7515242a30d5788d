// Hit-testing and draw-list building on a canvas of 2,000 widgets (goals: a tap in 50 us,
// a draw list in 1 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Vec2;
using engine::ui::RectTransform;

constexpr int kPanels = 40;
constexpr int kRowsPerPanel = 10;
// Each row: a background image, a button image with a label, an icon and a caption.
constexpr int kWidgetsPerRow = 5;
static_assert(kPanels * kRowsPerPanel * kWidgetsPerRow == 2000);

/// A canvas of forty overlapping list windows (plain containers), each with ten rows:
/// 2,000 widgets, every one a raycast target.
struct BigCanvas {
    engine::World world;
    engine::ui::Canvas* canvas = nullptr;

    RectTransform& Rect(const std::string& name, RectTransform& parent, Vec2 at, Vec2 size) {
        auto& rt =
            *world.CreateObjectWith<RectTransform>(name, &parent).GetTransformAs<RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(at);
        return rt;
    }

    BigCanvas() {
        auto& root = world.CreateObjectWith<RectTransform>("Canvas");
        canvas = &root.AddComponent<engine::ui::Canvas>();
        RectTransform& canvasRect = *root.GetTransformAs<RectTransform>();
        for (int p = 0; p < kPanels; ++p) {
            RectTransform& panel = Rect("Panel" + std::to_string(p), canvasRect,
                                        {-600.0f + 25.0f * static_cast<float>(p), 0}, {600, 800});
            for (int r = 0; r < kRowsPerPanel; ++r) {
                RectTransform& row = Rect("Row" + std::to_string(r), panel,
                                          {0, 350.0f - 75.0f * static_cast<float>(r)}, {580, 70});
                row.Owner().AddComponent<engine::ui::Image>();
                RectTransform& button = Rect("Button", row, {200, 0}, {150, 60});
                button.Owner().AddComponent<engine::ui::Image>();
                button.Owner().AddComponent<engine::ui::Button>();
                auto& label = Rect("Label", button, {0, 0}, {140, 50})
                                  .Owner()
                                  .AddComponent<engine::ui::Text>();
                label.SetText("Pilih");
                Rect("Icon", row, {-250, 0}, {60, 60}).Owner().AddComponent<engine::ui::Image>();
                auto& caption = Rect("Caption", row, {-50, 0}, {300, 60})
                                    .Owner()
                                    .AddComponent<engine::ui::Text>();
                caption.SetText("Baris <b>" + std::to_string(r) + "</b> panel " +
                                std::to_string(p));
            }
        }
    }
};

BigCanvas& Shared() {
    static BigCanvas canvas;
    return canvas;
}

/// A tap on a point no widget covers: every widget is tested (the slowest case).
void BM_HitTestMiss(benchmark::State& state) {
    BigCanvas& c = Shared();
    auto& events = engine::ui::EventSystem::Of(c.world);
    for (auto _ : state) {
        benchmark::DoNotOptimize(events.Raycast({5, 5}));
    }
}
BENCHMARK(BM_HitTestMiss)->Unit(benchmark::kMicrosecond);

/// A tap on a row of the lowest window, which only it covers: the others are tested first.
void BM_HitTestBottomPanel(benchmark::State& state) {
    BigCanvas& c = Shared();
    auto& events = engine::ui::EventSystem::Of(c.world);
    for (auto _ : state) {
        benchmark::DoNotOptimize(events.Raycast({80, 540 + 350}));
    }
}
BENCHMARK(BM_HitTestBottomPanel)->Unit(benchmark::kMicrosecond);

/// A whole tap (press and release) on a button of the top panel, events delivered.
void BM_TapButton(benchmark::State& state) {
    BigCanvas& c = Shared();
    auto& events = engine::ui::EventSystem::Of(c.world);
    Vec2 at{960 - 600 + 25 * (kPanels - 1) + 200, 540 + 350};
    for (auto _ : state) {
        events.PointerDown(0, at);
        events.PointerUp(0, at);
    }
}
BENCHMARK(BM_TapButton)->Unit(benchmark::kMicrosecond);

/// The draw list of the whole canvas (text layouts cached after the first frame).
void BM_BuildDrawList(benchmark::State& state) {
    BigCanvas& c = Shared();
    engine::ui::DrawList list;
    for (auto _ : state) {
        engine::ui::BuildDrawList(c.world, list);
        benchmark::DoNotOptimize(list.order.data());
    }
    state.counters["items"] = static_cast<double>(list.order.size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

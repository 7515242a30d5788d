// The HUD's costs: one status redraw with five categories, loading the user-interface scene
// (sprites decoded, objects built and woken), and a window frame of the HUD over the office
// map (argument 0) or the docks (1) at 1280 x 720 (needs a display: run under xvfb-run, as
// bench/desktop/run.sh does).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchWorld.h"
#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/desktop/SdlBackend.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlUiRenderer.h"
#include "game/app/MainSceneStart.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/hud/UIManager.h"
#include "game/world/NPC.h"
#include "testsupport/TempFolder.h"

namespace {

using namespace engine;

/// A world with fresh data and preferences folders and the game's content types.
class GameWorld {
public:
    GameWorld() {
        dermaga::bench::PrepareGameWorld(world, root_.Path());
        game::GameData::Instance().IsLoggedIn = true;
    }
    /// Starts the main scene and steps (through `frame`) until the game has started.
    template <class Frame>
    bool Start(Frame frame) {
        game::StartMainScene(world, DERMAGA_CONTENT_DIR);
        for (int i = 0; i < 600; ++i) {
            frame();
            auto* manager = Singleton<game::GameManager>::Instance();
            if (manager && manager->gameStarted) {
                return true;
            }
        }
        return false;
    }

    World world;

private:
    dermaga::test::TempFolder root_{"hudbench"};
};

void BM_UpdateStatusDisplay(benchmark::State& state) {
    GameWorld game;
    if (!game.Start([&] { game.world.Step(0.05f); })) {
        state.SkipWithError("the game did not start");
        return;
    }
    game::GameData& model = game::GameData::Instance();
    auto& hud = *dynamic_cast<game::UIManager*>(game::GameManager::Instance().UIManager.Get());
    int score = 0;
    for (auto _ : state) {
        // A new score every time, so every text really changes.
        model.PlayerStats[static_cast<std::size_t>(score % 5)]->Value = score % 250;
        model.CurrentEnergy = score % 480;
        ++score;
        hud.UpdateStatusDisplay();
    }
    state.counters["categories"] = static_cast<double>(model.PlayerStats.size());
}
BENCHMARK(BM_UpdateStatusDisplay)->Unit(benchmark::kMicrosecond);

void BM_LoadUiScene(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            // A fresh world each time: its content has decoded no sprite yet.
            GameWorld game;
            auto& content = game.world.Service<ContentPack>();
            content.SetRoot(DERMAGA_CONTENT_DIR);
            game.world.Scenes().AddSource(std::make_unique<FileSceneSource>(content));
            game.world.Step(0.05f);
            auto load = game.world.Scenes().LoadSceneAsync("UIScene", LoadSceneMode::Additive);
            state.ResumeTiming();
            game.world.Step(0.05f);  // built and woken at the start of this frame
            state.PauseTiming();
            if (!load->IsDone() || !load->Error().empty()) {
                state.SkipWithError(("UIScene did not load: " + load->Error()).c_str());
            }
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadUiScene)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ReloadUiScene(benchmark::State& state) {
    GameWorld game;
    auto& content = game.world.Service<ContentPack>();
    content.SetRoot(DERMAGA_CONTENT_DIR);
    game.world.Scenes().AddSource(std::make_unique<FileSceneSource>(content));
    for (auto _ : state) {
        // Its sprites are decoded already: what is left is reading the file and building.
        game.world.Scenes().LoadSceneAsync("UIScene", LoadSceneMode::Additive);
        game.world.Step(0.05f);
        state.PauseTiming();
        game.world.Scenes().UnloadSceneAsync("UIScene");
        game.world.Step(0.05f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReloadUiScene)->Unit(benchmark::kMillisecond);

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_HudWindowFrame(benchmark::State& state) {
    GameWorld game;
    if (state.range(0) == 1) {
        game::GameData::Instance().LastLoadedMap = "Map-Docks1";
    }
    InstallInput(game.world);
    SdlBackendOptions options;
    options.window = {"bench", 1280, 720, false, false};
    SdlBackend backend(options);
    if (Status opened = backend.Open(game.world); !opened) {
        state.SkipWithError(("no window (run under xvfb-run): " + opened.Message()).c_str());
        return;
    }
    SDL_GL_SetSwapInterval(0);  // the frame's own cost, not the wait for the display
    auto frame = [&] {
        backend.PollEvents(game.world);
        game.world.Step(1.0f / 60);
        backend.Present(game.world);
    };
    if (!game.Start(frame)) {
        state.SkipWithError("the game did not start");
        return;
    }
    for (int i = 0; i < 30; ++i) {  // start-up animations over, texts in the atlas
        frame();
    }
    game::GameData& model = game::GameData::Instance();
    auto& hud = *dynamic_cast<game::UIManager*>(game::GameManager::Instance().UIManager.Get());
    std::vector<double> times;
    int minute = 0;
    for (auto _ : state) {
        // The clock moves every frame, as the busiest HUD would.
        model.CurrentEnergy = ++minute % 480;
        hud.UpdateStatusDisplay();
        auto start = std::chrono::steady_clock::now();
        frame();
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000);
    }
    state.counters["median_ms"] = Median(times);
    state.counters["ui_draw_calls"] = backend.UiRenderer()->LastDrawCalls();
    state.counters["triangles"] = backend.Renderer()->LastTriangleCount();
    // The map's placed characters and passers-by, all walking while the frames are timed.
    state.counters["characters"] =
        static_cast<double>(game.world.FindObjectsOfType<game::NPC>().size());
    backend.Close(game.world);
}
BENCHMARK(BM_HudWindowFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

}  // namespace

BENCHMARK_MAIN();

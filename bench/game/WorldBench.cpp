// The maps' costs: loading a map scene headless with its models, its colliders, its
// navigation mesh (from the cache beside the scene, as the game loads it) and its avatar.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/app/MainSceneStart.h"
#include "game/core/GameData.h"

namespace {

using namespace engine;

const char* const kMaps[] = {"Map-Office", "Map-Docks1"};

void BM_LoadMap(benchmark::State& state) {
    const std::string map = kMaps[state.range(0)];
    std::string pattern =
        (std::filesystem::temp_directory_path() / "dermaga-worldbench-XXXXXX").string();
    const std::filesystem::path root = mkdtemp(pattern.data());
    Log::SetConsoleLevel(LogLevel::Error);
    for (auto _ : state) {
        state.PauseTiming();
        {
            // A fresh world each time: no model or template is loaded yet.
            World world;
            PlatformConfig config;
            config.dataDir = root / "data";
            config.configDir = root / "config";
            config.machineIdFiles.clear();
            world.Service<Platform>().Configure(config);
            auto& content = world.Service<ContentPack>();
            game::RegisterContentTypes(content);
            game::GameData::Instance();
            content.SetRoot(DERMAGA_CONTENT_DIR);
            world.Scenes().AddSource(std::make_unique<FileSceneSource>(content));
            world.Step(1.0f / 60);
            auto load = world.Scenes().LoadSceneAsync(map, LoadSceneMode::Additive);
            state.ResumeTiming();
            world.Step(1.0f / 60);  // built, woken and started within this frame
            state.PauseTiming();
            if (!load->IsDone() || !load->Error().empty()) {
                state.SkipWithError((map + " did not load: " + load->Error()).c_str());
            }
        }
        state.ResumeTiming();
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    state.SetLabel(map);
}
BENCHMARK(BM_LoadMap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();

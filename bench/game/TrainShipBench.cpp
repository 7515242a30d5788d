// The busiest moments of the train-routing and magnet-ship minigames as headless frames: six
// trains on the largest network, and the ship among every rock, pier and coin of a harbour.
// (Loading their scenes is measured with the others in MinigameBench.cpp.)
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/app/MainSceneStart.h"
#include "game/minigames/Minigame.h"
#include "game/minigames/magnetship/GameManager.h"
#include "game/minigames/magnetship/References.h"
#include "game/minigames/train/Train.h"
#include "game/minigames/train/TrainManager.h"
#include "game/minigames/train/TrainSpawner.h"
#include "testsupport/TempFolder.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;

/// A world with fresh data and preferences folders, the game's content types and the content
/// folder's scenes.
class MinigameWorld {
public:
    MinigameWorld() {
        PlatformConfig config;
        config.dataDir = temp_ / "data";
        config.configDir = temp_ / "config";
        config.machineIdFiles.clear();
        world.Service<Platform>().Configure(config);
        Log::SetConsoleLevel(LogLevel::Error);
        auto& content = world.Service<ContentPack>();
        game::RegisterContentTypes(content);
        content.SetRoot(DERMAGA_CONTENT_DIR);
        world.Scenes().AddSource(std::make_unique<FileSceneSource>(content));
    }

    /// Loads the scene, steps until it is awake and starts a run.
    bool Open(const std::string& scene) {
        auto load = world.Scenes().LoadSceneAsync(scene);
        world.Step(kFrame);
        world.Step(kFrame);
        run = world.FindObjectOfType<game::Minigame>();
        if (!load->Error().empty() || !run) {
            return false;
        }
        run->GameDuration = 100000;
        run->StartGame();
        world.Step(kFrame);
        return true;
    }

    dermaga::test::TempFolder temp_{"minigamebench"};
    World world;
    game::Minigame* run = nullptr;
};

void BM_TrainFrameWithSixTrains(benchmark::State& state) {
    MinigameWorld game;
    if (!game.Open("Minigame_ZEL_2")) {
        state.SkipWithError("the scene did not open");
        return;
    }
    // The largest network: a new run on it alone.
    game::TrainManager* manager = game::TrainManager::instance();
    manager->GameOver();
    std::erase_if(manager->Levels, [](const auto& l) { return l->Name() != "TrainLevel_Stasiun"; });
    manager->minTimeSpawn = manager->maxTimeSpawn = 1000;
    game.world.Step(kFrame);
    manager->StartGame();
    game.world.Step(kFrame);
    auto* spawner = game.world.FindObjectOfType<game::TrainSpawner>();
    for (int frame = 0; frame < 1200; ++frame) {
        if (frame % 60 == 0 && game.world.FindObjectsOfType<game::Train>().size() < 6) {
            spawner->StartRoutine(spawner->SpawnTrain());
        }
        game.world.Step(kFrame);
    }
    for (auto _ : state) {
        if (game.world.FindObjectsOfType<game::Train>().size() < 6) {
            spawner->StartRoutine(spawner->SpawnTrain());
        }
        game.world.Step(kFrame);
    }
    state.counters["trains"] =
        static_cast<double>(game.world.FindObjectsOfType<game::Train>().size());
}
BENCHMARK(BM_TrainFrameWithSixTrains)->Unit(benchmark::kMicrosecond);

void BM_MagnetShipFrame(benchmark::State& state) {
    MinigameWorld game;
    if (!game.Open("Minigame_ZEL_3")) {
        state.SkipWithError("the scene did not open");
        return;
    }
    auto* manager = game::MagnetShip::GameManager::Instance();
    for (auto _ : state) {
        // A ship always in play, circling through the harbour (wrecks respawn it).
        if (!manager->Player) {
            manager->SpawnBoat();
        }
        game.world.Step(kFrame);
    }
}
BENCHMARK(BM_MagnetShipFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();

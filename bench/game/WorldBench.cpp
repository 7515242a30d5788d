// The maps' costs: loading a map scene headless with its models, its colliders, its
// navigation mesh (from the cache beside the scene, as the game loads it) and its avatar; and
// a frame of the docks with its characters walking, against the same map without them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchWorld.h"
#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/platform/Platform.h"
#include "game/app/MainSceneStart.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/world/NPC.h"
#include "game/world/NPCBehaviours.h"
#include "game/world/NPCManager.h"
#include "testsupport/TempFolder.h"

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

constexpr float kFrame = 1.0f / 60;

/// The game headless on the docks for a returning player who has met the receptionist, as
/// the game starts it, with fresh data and preferences folders.
class DocksGame {
public:
    DocksGame() {
        dermaga::bench::PrepareGameWorld(world, root_.Path());
        // The same passers-by at the same spawn points on every run.
        Random::InitState(1);
        game::GameData& model = game::GameData::Instance();
        model.IsLoggedIn = true;
        model.hasTalkToReceptionist = true;
        model.LastLoadedMap = "Map-Docks1";
    }
    /// Starts the main scene and steps until the docks are loaded and the game has started.
    bool Start() {
        game::StartMainScene(world, DERMAGA_CONTENT_DIR);
        for (int i = 0; i < 1200; ++i) {
            world.Step(kFrame);
            auto* manager = Singleton<game::GameManager>::Instance();
            if (manager && manager->gameStarted && manager->CheckIsSceneLoaded("Map-Docks1") &&
                game::NPCManager::Instance()) {
                Run(3);  // past the receptionist gate's hold
                return true;
            }
        }
        return false;
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            world.Step(kFrame);
        }
    }
    std::vector<game::NPC*> Characters() { return world.FindObjectsOfType<game::NPC>(); }

    World world;

private:
    dermaga::test::TempFolder root_{"worldbench"};
};

/// One headless frame of the docks with `state.range(0)` characters: the placed cast at their
/// posts and passers-by up to that number on their routes, with their perception volumes and
/// the crowd ("walking" counts those moving when the frames end, "standers" those whose mode
/// is to stand, walking to their spot or not). 0 is the empty map: every
/// character taken off and the spawner stopped.
void BM_DocksFrame(benchmark::State& state) {
    const auto wanted = static_cast<std::size_t>(state.range(0));
    DocksGame game;
    if (!game.Start()) {
        state.SkipWithError("the game did not start on the docks");
        return;
    }
    game::NPCManager& spawner = *game::NPCManager::Instance();
    if (wanted == 0) {
        spawner.npcLimitCount = 0;
        for (game::NPC* npc : game.Characters()) {
            Destroy(&npc->Owner());
        }
    } else {
        const std::size_t placed = game.Characters().size() - spawner.npcs.size();
        spawner.npcLimitCount = static_cast<int>(wanted > placed ? wanted - placed : 0);
        spawner.waitForNextSpawn = 0.1f;
        for (int i = 0; i < 60 * 60 && game.Characters().size() < wanted; ++i) {
            game.world.Step(kFrame);
        }
    }
    // Travellers that reach the end of their route leave, and the spawner, its limit once
    // reached, sends nobody after them: the bench sends the next passer-by itself.
    auto shortOfCrowd = [&spawner] {
        return static_cast<int>(spawner.npcs.size()) < spawner.npcLimitCount;
    };
    // Walking and meeting each other a while before the frames measured.
    const int warmUp = static_cast<int>(5 / kFrame);
    for (int i = 0; i < warmUp || (i < warmUp + 120 && game.Characters().size() != wanted); ++i) {
        game.world.Step(kFrame);
        if (shortOfCrowd()) {
            spawner.GenerateNpc();
        }
    }
    if (game.Characters().size() != wanted) {
        state.SkipWithError(("the docks hold " + std::to_string(game.Characters().size()) +
                             " characters, not " + std::to_string(wanted))
                                .c_str());
        return;
    }
    for (auto _ : state) {
        game.world.Step(kFrame);
        if (shortOfCrowd()) {
            state.PauseTiming();
            spawner.GenerateNpc();
            state.ResumeTiming();
        }
    }
    int walking = 0;
    int standing = 0;
    for (game::NPC* npc : game.Characters()) {
        auto* agent = npc->Owner().GetComponent<NavMeshAgent>();
        walking += agent && agent->Velocity().Length() > 0.1f ? 1 : 0;
        standing += npc->Behavior && npc->Behavior->ControlType ==
                                         game::NPCBehaviours::MovementControlType::NPC_STILL
                        ? 1
                        : 0;
    }
    state.counters["characters"] = static_cast<double>(game.Characters().size());
    state.counters["walking"] = walking;
    state.counters["standers"] = standing;
}
BENCHMARK(BM_DocksFrame)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond)->Iterations(1800);

}  // namespace

BENCHMARK_MAIN();

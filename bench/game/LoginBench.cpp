// The sign-in's cost against the game's embedded server on loopback: from the tap on "Masuk"
// with the demo account's password typed to the main scene's load, which takes the login
// (argon2id on the server), the account file, the save restored from the server, the
// play-session report and the binary save.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "BenchWorld.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiQuery.h"
#include "game/app/MainSceneStart.h"
#include "game/app/ServerConnection.h"
#include "testsupport/TempFolder.h"

namespace {

using namespace engine;

/// The game at its title screen with a fresh data folder and its embedded server, which holds
/// the demo account and an active event.
class TitleScreen {
public:
    TitleScreen() {
        dermaga::bench::PrepareGameWorld(world, root_.Path());
        auto opened = game::ServerConnection::Open(world, root_ / "data", {});
        if (!opened) {
            return;
        }
        server_.emplace(std::move(opened.Value()));
        game::StartSplashScreen(world, DERMAGA_CONTENT_DIR);
    }

    bool StepUntil(const char* shown, bool scene = false) {
        for (int i = 0; i < 20000; ++i) {
            bool done = scene ? world.Scenes().GetSceneByName(shown) != nullptr
                              : Find(shown) && ui::UiQuery::IsShown(*Find(shown));
            if (done) {
                return true;
            }
            runner.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }
    SceneObject* Find(const char* name) { return ui::UiQuery::Find(world, name); }
    void Tap(const char* name) {
        if (SceneObject* o = Find(name)) {
            ui::UiQuery::Tap(world, *o);
        }
        runner.Step();
    }
    bool FillIn() {
        if (!server_ || !StepUntil("TapToStart")) {
            return false;
        }
        Tap("TapToStart");
        if (!StepUntil("NumberPanel")) {
            return false;
        }
        Tap("numberField");
        runner.Type("1000001");
        runner.Step();
        Tap("numberNext");
        Tap("passwordField");
        runner.Type("demo1234");
        runner.Step();
        return true;
    }

    World world;
    HeadlessRunner runner{world, 1.0f / 60};

private:
    // Declared first, so that the server stops before its folder goes.
    dermaga::test::TempFolder root_{"loginbench"};
    std::optional<game::ServerConnection> server_;
};

void BM_LoginWithSaveRestore(benchmark::State& state) {
    for (auto _ : state) {
        TitleScreen title;
        if (!title.FillIn()) {
            state.SkipWithError("the title screen did not come up");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        title.Tap("passwordLogin");
        if (!title.StepUntil("MainScene", true)) {
            state.SkipWithError("the main scene did not load");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_LoginWithSaveRestore)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

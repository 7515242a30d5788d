// The game client. Until the window front-end lands it runs a headless demo scene.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <memory>
#include <string>

#include "DemoScene.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace {

constexpr double kDefaultDemoSeconds = 5;

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Dermaga, the harbour assessment game"};
    bool headless = false;
    std::string dataDir;
    std::int64_t frames = 0;
    double seconds = 0;
    cli.add_flag("--headless", headless, "Run without a window (fixed 1/60 s frames)");
    cli.add_option("--data-dir", dataDir,
                   "Persistent data folder (default: $DERMAGA_DATA_DIR, else "
                   "$XDG_DATA_HOME/dermaga, else ~/.local/share/dermaga)");
    cli.add_option("--frames", frames, "Stop after this many frames")->check(CLI::PositiveNumber);
    cli.add_option("--seconds", seconds, "Stop after this many seconds of game time")
        ->check(CLI::PositiveNumber);
    CLI11_PARSE(cli, argc, argv);

    engine::World world;
    auto config = engine::ResolvePlatformConfig(dataDir);
    if (!config) {
        engine::Log::Error(config.Message());
        return 1;
    }
    engine::Log::Info("Data folder: " + config->dataDir.string());
    world.Service<engine::Platform>().Configure(std::move(config.Value()));
    if (!headless) {
        engine::Log::Warning("There is no window front-end yet; running headless");
    }

    engine::AppOptions options;
    options.clock = engine::ClockMode::FixedStep;
    options.maxFrames = frames;
    options.maxSeconds = frames == 0 && seconds == 0 ? kDefaultDemoSeconds : seconds;
    game::StartDemoScene(world);
    engine::App app(world, std::make_unique<engine::HeadlessBackend>(), options);
    engine::Status run = app.Run();
    engine::Log::Info("Stopped after " + std::to_string(app.FramesRun()) + " frames");
    return run ? 0 : 1;
}

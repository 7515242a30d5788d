// The game client: the main scene (or a development scene) in a window (SDL and OpenGL), or
// headless.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "DemoScene.h"
#include "DevNavScene.h"
#include "engine/app/App.h"
#include "engine/audio/AudioBackend.h"
#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/desktop/SdlBackend.h"
#include "engine/desktop/SdlMixerAudioBackend.h"
#include "engine/desktop/SdlPlayInput.h"
#include "engine/platform/Platform.h"
#include "engine/playscript/PlayScriptRunner.h"
#include "game/app/DevDialogue.h"
#include "game/app/DevMinigame.h"
#include "game/app/MainSceneStart.h"
#include "game/app/ServerConnection.h"

namespace {

constexpr double kDefaultHeadlessSeconds = 5;

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Dermaga, the harbour assessment game"};
    bool headless = false;
    std::string dataDir;
    std::int64_t frames = 0;
    double seconds = 0;
    std::string screenshot;
    int width = 1280, height = 720;
    std::string serverConfig;
    bool printServerDir = false;
    std::string playScript;
    std::string devScene;
    std::string devDialogue, devCharacter;
    std::string devMinigame;
    std::optional<std::uint32_t> seed;
    auto* headlessFlag =
        cli.add_flag("--headless", headless, "Run without a window (fixed 1/60 s frames)");
    cli.add_option("--data-dir", dataDir,
                   "Persistent data folder (default: $DERMAGA_DATA_DIR, else "
                   "$XDG_DATA_HOME/dermaga, else ~/.local/share/dermaga)");
    auto* framesOption = cli.add_option("--frames", frames, "Stop after this many frames")
                             ->check(CLI::PositiveNumber);
    cli.add_option("--seconds", seconds, "Stop after this many seconds of game time")
        ->check(CLI::PositiveNumber);
    cli.add_option("--screenshot", screenshot,
                   "Save the picture of the last frame (--frames N, fixed 1/60 s frames) to this "
                   "PNG file, then exit")
        ->needs(framesOption)
        ->excludes(headlessFlag);
    cli.add_option("--server-config", serverConfig,
                   "Client configuration (TOML) of the game server to use; without it the game "
                   "runs its own server in <data folder>/server");
    cli.add_flag("--print-server-dir", printServerDir,
                 "Print the folder of the embedded server these options use (nothing with "
                 "--server-config), then exit");
    cli.add_option("--dev-scene", devScene,
                   "Start a development scene instead of the game: harbour (the demo harbour), "
                   "nav (click-to-walk on a navigation mesh, F3 shows the mesh)")
        ->check(CLI::IsMember({"harbour", "nav"}));
    cli.add_option("--play-script", playScript,
                   "Play this script of player actions (docs/play-scripts.md), then exit: 0 when "
                   "it ran to its end, 1 when a line failed");
    auto* widthOption =
        cli.add_option("--width", width, "Window (or headless screen) width in pixels")
            ->check(CLI::Range(320, 7680));
    auto* heightOption =
        cli.add_option("--height", height, "Window (or headless screen) height in pixels")
            ->check(CLI::Range(240, 4320));
    auto* devDialogueOption = cli.add_option(
        "--dev-dialogue", devDialogue,
        "Open the main scene and talk with the character whose script this is (content/dialogue)");
    cli.add_option("--dev-character", devCharacter,
                   "With --dev-dialogue: the ID of the cast character to talk to "
                   "(content/cast; default: the one with the script, else a passer-by)")
        ->needs(devDialogueOption);
    cli.add_option("--dev-minigame", devMinigame,
                   "Start the game and open this minigame (an ID of "
                   "cast/Minigames.minigames.json) once it has started")
        ->excludes("--dev-scene");
    cli.add_option("--seed", seed,
                   "Seed the game's random numbers, so that a script meets the same pieces and "
                   "problems on every run");
    CLI11_PARSE(cli, argc, argv);
    // A malformed script is refused before anything starts.
    std::optional<engine::PlayScript> script;
    if (!playScript.empty()) {
        auto loaded = engine::LoadPlayScript(playScript);
        if (!loaded) {
            engine::Log::Error(loaded.Message());
            return 1;
        }
        script = std::move(loaded).Value();
    }

    auto config = engine::ResolvePlatformConfig(dataDir);
    if (!config) {
        engine::Log::Error(config.Message());
        return 1;
    }
    if (printServerDir) {
        if (serverConfig.empty()) {
            std::cout << game::EmbeddedServerDir(config->dataDir).string() << "\n";
        }
        return 0;
    }
    engine::World world;
    if (seed) {
        world.Rng().seed(*seed);
    }
    engine::Log::Info("Data folder: " + config->dataDir.string());
    const std::filesystem::path data = config->dataDir;
    world.Service<engine::Platform>().Configure(std::move(config.Value()));
    game::RegisterContentTypes(world.Service<engine::ContentPack>());
    // A failure is logged; the game still opens, and its requests fail as with no server.
    auto server = game::ServerConnection::Open(world, data, serverConfig);

    engine::AppOptions options;
    options.maxFrames = frames;
    options.maxSeconds = seconds;
    std::unique_ptr<engine::AppBackend> backend;
    engine::SdlBackend* window = nullptr;
    if (headless) {
        options.clock = engine::ClockMode::FixedStep;
        if (frames == 0 && seconds == 0 && !script) {
            options.maxSeconds = kDefaultHeadlessSeconds;
        }
        backend = std::make_unique<engine::HeadlessBackend>();
        // A script's screen points then mean the same as in a window of that size.
        if (widthOption->count() > 0 || heightOption->count() > 0) {
            world.screenWidth = width;
            world.screenHeight = height;
        }
    } else {
        // A screenshot shows the same frame on every run.
        options.clock =
            screenshot.empty() ? engine::ClockMode::RealTime : engine::ClockMode::FixedStep;
        engine::SdlBackendOptions windowOptions;
        windowOptions.window.width = width;
        windowOptions.window.height = height;
        windowOptions.screenshotFrame = screenshot.empty() ? 0 : frames;
        windowOptions.screenshotPath = screenshot;
        auto sdl = std::make_unique<engine::SdlBackend>(std::move(windowOptions));
        window = sdl.get();
        backend = std::move(sdl);
        world.Service<engine::AudioDevice>().SetBackend(engine::OpenDesktopAudio());
    }

    if (devScene == "harbour") {
        game::StartDemoScene(world);
    } else if (devScene == "nav") {
        game::StartDevNavScene(world);
    } else if (!devDialogue.empty()) {
        auto character = game::FindCastCharacter(DERMAGA_CONTENT_DIR, devDialogue, devCharacter);
        if (!character) {
            engine::Log::Error(character.Message());
            return 1;
        }
        game::StartDevDialogue(world, DERMAGA_CONTENT_DIR, devDialogue,
                               std::move(character).Value());
    } else if (!devMinigame.empty()) {
        game::OpenMinigameOnStart(world, devMinigame);
        game::StartMainScene(world, DERMAGA_CONTENT_DIR);
    } else {
        game::StartSplashScreen(world, DERMAGA_CONTENT_DIR);
    }
    engine::App app(world, std::move(backend), options);
    std::unique_ptr<engine::PlayInput> playInput;
    std::unique_ptr<engine::PlayScriptRunner> player;
    if (script) {
        playInput = window ? std::unique_ptr<engine::PlayInput>(
                                 std::make_unique<engine::SdlPlayInput>(*window))
                           : std::make_unique<engine::StatePlayInput>(world);
        player =
            std::make_unique<engine::PlayScriptRunner>(std::move(*script), *playInput, std::cout);
        app.SetFrameDriver(player.get());
    }
    engine::Status run = app.Run();
    if (player) {
        player->RunEnded(world);
    }
    if (!run) {
        engine::Log::Error(run.Message());
    }
    engine::Log::Info("Stopped after " + std::to_string(app.FramesRun()) + " frames");
    if (window && !screenshot.empty()) {
        if (!window->ScreenshotStatus()) {
            engine::Log::Error(window->ScreenshotStatus().Message());
            return 1;
        }
        engine::Log::Info("Screenshot saved to " + screenshot);
    }
    return run && (!player || player->Succeeded()) ? 0 : 1;
}

// The game client: the main scene (or a development scene) in a window (SDL and OpenGL), or
// headless.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
#include "game/app/DevReload.h"
#include "game/app/MainSceneStart.h"
#include "game/app/ServerConnection.h"
#include "game/autoplay/AutoplayDriver.h"
#include "game/core/GameData.h"

namespace {

// Ends a headless run that has no limit, script or bot to end it, as there is no window to close.
constexpr double kDefaultHeadlessSeconds = 5;

/// What the command line asks for.
struct GameOptions {
    bool headless = false;
    std::string dataDir;
    // Zero in `frames` or `seconds` means that the option was not given, since the parser accepts
    // only positive values.
    std::int64_t frames = 0;
    double seconds = 0;
    std::string screenshot;
    int width = 1280, height = 720;
    // Set by main after parsing, because a size of 1280 by 720 typed by hand looks the same as the
    // defaults.
    bool screenSizeGiven = false;
    std::string serverConfig;
    bool printServerDir = false;
    std::string playScript;
    std::string devScene;
    std::string devDialogue, devCharacter;
    std::string devMinigame;
    // Optional, so that a given seed of 0 still seeds the world's generator while no seed leaves
    // it alone.
    std::optional<std::uint32_t> seed;
    bool dev = false;
    int devCoins = 0;
    bool autoplay = false;
    std::string account;
    // Zero means the whole run.
    int days = 0;
    bool window = false;
};

// The parser keeps references to the fields of `args`, so `args` has to stay in place until
// parsing is over. Combinations that cannot work together are refused here through needs and
// excludes, before any of the game starts.
void AddOptions(CLI::App& cli, GameOptions& args) {
    auto* headlessFlag =
        cli.add_flag("--headless", args.headless, "Run without a window (fixed 1/60 s frames)");
    cli.add_option("--data-dir", args.dataDir,
                   "Persistent data folder (default: $DERMAGA_DATA_DIR, else "
                   "$XDG_DATA_HOME/dermaga, else ~/.local/share/dermaga)");
    auto* framesOption = cli.add_option("--frames", args.frames, "Stop after this many frames")
                             ->check(CLI::PositiveNumber);
    cli.add_option("--seconds", args.seconds, "Stop after this many seconds of game time")
        ->check(CLI::PositiveNumber);
    // The frame count is required because it also names the frame to save; a headless run draws no
    // picture to take.
    cli.add_option("--screenshot", args.screenshot,
                   "Save the picture of the last frame (--frames N, fixed 1/60 s frames) to this "
                   "PNG file, then exit")
        ->needs(framesOption)
        ->excludes(headlessFlag);
    cli.add_option("--server-config", args.serverConfig,
                   "Client configuration (TOML) of the game server to use; without it the game "
                   "runs its own server in <data folder>/server");
    cli.add_flag("--print-server-dir", args.printServerDir,
                 "Print the folder of the embedded server these options use (nothing with "
                 "--server-config), then exit");
    cli.add_option("--dev-scene", args.devScene,
                   "Start a development scene instead of the game: harbour (the demo harbour), "
                   "nav (click-to-walk on a navigation mesh, F3 shows the mesh)")
        ->check(CLI::IsMember({"harbour", "nav"}));
    cli.add_option("--play-script", args.playScript,
                   "Play this script of player actions (docs/play-scripts.md), then exit: 0 when "
                   "it ran to its end, 1 when a line failed");
    cli.add_option("--width", args.width, "Window (or headless screen) width in pixels")
        ->check(CLI::Range(320, 7680));
    cli.add_option("--height", args.height, "Window (or headless screen) height in pixels")
        ->check(CLI::Range(240, 4320));
    auto* devDialogueOption = cli.add_option(
        "--dev-dialogue", args.devDialogue,
        "Open the main scene and talk with the character whose script this is (content/dialogue)");
    cli.add_option("--dev-character", args.devCharacter,
                   "With --dev-dialogue: the ID of the cast character to talk to "
                   "(content/cast; default: the one with the script, else a passer-by)")
        ->needs(devDialogueOption);
    // An option can be excluded by name only once it has been added, so this must stay below
    // --dev-scene. The exclusion works in both directions.
    cli.add_option("--dev-minigame", args.devMinigame,
                   "Start the game and open this minigame (an ID of "
                   "cast/Minigames.minigames.json) once it has started")
        ->excludes("--dev-scene");
    cli.add_option("--seed", args.seed,
                   "Seed the game's random numbers, so that a script meets the same pieces and "
                   "problems on every run");
    cli.add_option("--dev-coins", args.devCoins,
                   "With --dev-dialogue: the player's coins, to buy the assists (default 0)")
        ->check(CLI::NonNegativeNumber)
        ->needs(devDialogueOption);
    // The bot and a play script would each have to be the app's frame driver, so only one may be
    // asked for.
    auto* autoplayFlag =
        cli.add_flag("--autoplay", args.autoplay,
                     "Let the bot play a whole run from the splash (headless unless --window), "
                     "print a summary and exit: 0 when it finished, 1 when it stalled")
            ->excludes("--play-script")
            ->excludes("--dev-scene");
    cli.add_option("--days", args.days,
                   "With --autoplay: play this many working days, then log out (default: the "
                   "whole run)")
        ->check(CLI::PositiveNumber)
        ->needs(autoplayFlag);
    cli.add_flag("--window", args.window, "With --autoplay: play in the window at play speed")
        ->needs(autoplayFlag);
    cli.add_option("--account", args.account,
                   "With --autoplay: the employee number to sign in with, its password in "
                   "$DERMAGA_PASSWORD (default: the demo account of the embedded server)")
        ->needs(autoplayFlag);
    cli.add_flag("--dev", args.dev,
                 "Development: F5 recompiles the changed dialogue scripts and reloads them "
                 "into the running game (docs/writing-dialogue.md)");
}

/// The front-end the options ask for: the headless one, or the window with its sound. Sets
/// the clock and the run's limits in `app`.
std::unique_ptr<engine::AppBackend> MakeBackend(const GameOptions& args, bool scripted,
                                                engine::World& world, engine::AppOptions& app,
                                                engine::SdlBackend*& window) {
    // Both are copied as given; zero counts as no limit in the test below.
    app.maxFrames = args.frames;
    app.maxSeconds = args.seconds;
    if (args.headless) {
        // Game time moves by 1/60 s a frame however fast the machine is, so the default of 5
        // seconds is about 300 frames.
        app.clock = engine::ClockMode::FixedStep;
        // The bot's run repeats for a seed only when the server's answers do not depend on
        // how fast it was.
        app.awaitNetwork = args.autoplay;
        // A script or the bot decides for itself when the run is over, and the default limit could
        // cut it short.
        if (args.frames == 0 && args.seconds == 0 && !scripted) {
            app.maxSeconds = kDefaultHeadlessSeconds;
        }
        // A script's screen points then mean the same as in a window of that size.
        if (args.screenSizeGiven) {
            // Reached only for a size given on the command line; otherwise the world keeps its own
            // screen size and the defaults in `args` are not applied.
            world.screenWidth = args.width;
            world.screenHeight = args.height;
        }
        // `window` is left null on this path, and the later steps take that as the sign of a
        // headless run.
        return std::make_unique<engine::HeadlessBackend>();
    }
    // A screenshot shows the same frame on every run.
    app.clock =
        args.screenshot.empty() ? engine::ClockMode::RealTime : engine::ClockMode::FixedStep;
    engine::SdlBackendOptions windowOptions;
    windowOptions.window.width = args.width;
    windowOptions.window.height = args.height;
    // The frame saved is the last one of the run: --frames 120 sets both the limit and the frame
    // to save to 120. Zero goes with an empty path, when no picture is wanted.
    windowOptions.screenshotFrame = args.screenshot.empty() ? 0 : args.frames;
    windowOptions.screenshotPath = args.screenshot;
    auto sdl = std::make_unique<engine::SdlBackend>(std::move(windowOptions));
    // A borrowed pointer, taken before ownership goes to the caller. It is valid only as long as
    // the backend, which the App will own.
    window = sdl.get();
    world.Service<engine::AudioDevice>().SetBackend(engine::OpenDesktopAudio());
    return sdl;
}

/// Loads the first scene: the splash where a player starts, or the development scene or
/// entry the options name.
engine::Status StartFirstScene(const GameOptions& args, engine::World& world) {
    // Comes before the branches, so that reloading is available whichever scene is started.
    if (args.dev) {
        game::EnableDevReload(world, DERMAGA_CONTENT_DIR,
                              std::filesystem::path(DERMAGA_TOOLS_DIR) / "ink" / "compile.js");
    }
    // The first match wins: a development scene goes before a dialogue, a dialogue before a
    // minigame, and the splash is what remains when none is named.
    if (args.devScene == "harbour") {
        game::StartDemoScene(world);
    } else if (args.devScene == "nav") {
        game::StartDevNavScene(world);
    } else if (!args.devDialogue.empty()) {
        auto character =
            game::FindCastCharacter(DERMAGA_CONTENT_DIR, args.devDialogue, args.devCharacter);
        // Only an error stops the start, such as an unknown character ID. Finding nobody is a
        // success with an empty optional, which is handed on and makes the partner a passer-by.
        if (!character) {
            return character.ToStatus();
        }
        // Written even without --dev-coins, which then makes the count 0.
        game::GameData::Instance().Coins = args.devCoins;
        game::StartDevDialogue(world, DERMAGA_CONTENT_DIR, args.devDialogue,
                               std::move(character).Value());
    } else if (!args.devMinigame.empty()) {
        // Set up before the main scene is started, so that the request is already waiting when the
        // game reports its start.
        game::OpenMinigameOnStart(world, args.devMinigame);
        game::StartMainScene(world, DERMAGA_CONTENT_DIR);
    } else {
        game::StartSplashScreen(world, DERMAGA_CONTENT_DIR);
    }
    return {};
}

/// The input path of scripted play: SDL's queue in the window, else the world's input.
std::unique_ptr<engine::PlayInput> MakePlayInput(engine::World& world, engine::SdlBackend* window) {
    if (window) {
        return std::make_unique<engine::SdlPlayInput>(*window);
    }
    return std::make_unique<engine::StatePlayInput>(world);
}

/// Runs the frame loop to its end and logs how it ended.
engine::Status RunMainLoop(engine::App& app) {
    engine::Status run = app.Run();
    if (!run) {
        engine::Log::Error(run.Message());
    }
    // Logged after a failure too, to show how far the run came; the status goes back to the
    // caller, which turns it into the exit code.
    engine::Log::Info("Stopped after " + std::to_string(app.FramesRun()) + " frames");
    return run;
}

/// What the server stored for `account`, when the game runs its own server.
std::optional<std::vector<game::autoplay::StoredSession>> ReadServerView(
    const engine::Result<game::ServerConnection>& server, const std::string& account) {
    // No value means that the server's view is unknown: it did not open, it is not embedded, or
    // its store could not be read. An empty list is different: the store was read and holds
    // nothing for the account.
    if (!server) {
        return std::nullopt;
    }
    auto stored = server->StoredResults();
    if (!stored) {
        return std::nullopt;
    }
    // The outer optional was absent for a configured server; this inner result tells whether
    // reading the embedded store worked.
    if (!*stored) {
        engine::Log::Error(stored->Message());
        return std::nullopt;
    }
    std::vector<game::autoplay::StoredSession> sessions;
    for (const auto& row : stored->Value()) {
        // The store holds results of every employee who played, so the rows of others are left
        // out.
        if (row.Wemp == account) {
            // Only whether a play session was submitted is passed on, not when.
            sessions.push_back(
                {row.EventId, row.SessionId, row.Points, row.PlaySessionSubmittedAt.has_value()});
        }
    }
    return sessions;
}

/// Lets the bot play the run, then prints its summary with the server's view of it; 0 when
/// the bot finished.
int RunAutoplay(const GameOptions& args, engine::World& world,
                std::unique_ptr<engine::AppBackend> backend, const engine::AppOptions& options,
                engine::SdlBackend* window, const engine::Result<game::ServerConnection>& server) {
    game::autoplay::AutoplayOptions bot;
    bot.days = args.days;
    // Without --seed the bot is given 0, the same as for --seed 0.
    bot.seed = args.seed.value_or(0);
    if (!args.account.empty()) {
        // A password on the command line would show in every user's process list.
        const char* password = std::getenv("DERMAGA_PASSWORD");
        // An empty variable counts as unset. The check comes before the app is made, so a missing
        // password ends the program without playing a frame.
        if (password == nullptr || *password == '\0') {
            engine::Log::Error("--account needs the account's password in $DERMAGA_PASSWORD");
            return 1;
        }
        // Without --account both fields keep the defaults of AutoplayOptions.
        bot.employeeNumber = args.account;
        bot.password = password;
    }
    // The order of these locals matters: the app owns the backend, the input may refer to its
    // window, and the driver refers to the input. They are destroyed in reverse, so none outlives
    // what it uses.
    engine::App app(world, std::move(backend), options);
    std::unique_ptr<engine::PlayInput> input = MakePlayInput(world, window);
    game::autoplay::AutoplayDriver driver(world, *input, bot, std::cout);
    app.SetFrameDriver(&driver);
    engine::Status run = RunMainLoop(app);
    // Tells the driver that no more frames will come, before its summary and its success are read.
    driver.RunEnded();
    // A reference to the driver's own summary, so the account and the server's rows added below
    // are printed with the bot's results.
    game::autoplay::RunSummary& summary = driver.Summary();
    summary.account = bot.employeeNumber;
    summary.server = ReadServerView(server, bot.employeeNumber);
    summary.Print(std::cout);
    // Both have to hold: a loop that ended normally with a stalled bot still gives 1.
    return run && driver.Succeeded() ? 0 : 1;
}

/// Runs the frame loop (driven by the play script when there is one) and gives the exit
/// status: 0 when the run, its script and its screenshot all succeeded.
int Run(const GameOptions& args, engine::World& world, std::unique_ptr<engine::AppBackend> backend,
        const engine::AppOptions& options, engine::SdlBackend* window,
        std::optional<engine::PlayScript> script) {
    engine::App app(world, std::move(backend), options);
    std::unique_ptr<engine::PlayInput> playInput;
    // Declared after `playInput`, to which it keeps a reference, so that it is destroyed first.
    std::unique_ptr<engine::PlayScriptRunner> player;
    if (script) {
        playInput = MakePlayInput(world, window);
        player =
            std::make_unique<engine::PlayScriptRunner>(std::move(*script), *playInput, std::cout);
        // The app gets a plain pointer, while `player` keeps ownership until this function
        // returns.
        app.SetFrameDriver(player.get());
    }
    engine::Status run = RunMainLoop(app);
    if (player) {
        player->RunEnded(world);
    }
    // Asked after the loop, because the picture is taken on the last frame. A failed screenshot
    // gives 1 even when the script succeeded.
    if (window && !args.screenshot.empty()) {
        if (!window->ScreenshotStatus()) {
            engine::Log::Error(window->ScreenshotStatus().Message());
            return 1;
        }
        engine::Log::Info("Screenshot saved to " + args.screenshot);
    }
    // Without a script the loop alone decides; with one, a failed line gives 1 although the loop
    // itself ended well.
    return run && (!player || player->Succeeded()) ? 0 : 1;
}

}  // namespace

// Goes from what can be refused cheaply to what has effects: options, play script and data folder
// are checked first, then the world is set up, the server opened, the backend made and the first
// scene started. The world is declared before the server and outlives the app, which both refer to
// it or were configured through it.
int main(int argc, char** argv) {
    CLI::App cli{"Dermaga, the harbour assessment game"};
    GameOptions args;
    AddOptions(cli, args);
    // Returns from main by itself on a bad command line and also after --help, so the lines below
    // see only valid options.
    CLI11_PARSE(cli, argc, argv);
    args.screenSizeGiven = cli.count("--width") > 0 || cli.count("--height") > 0;
    // Done before MakeBackend reads the flag; --window is what keeps a bot's run visible.
    if (args.autoplay && !args.window) {
        args.headless = true;
    }
    // A malformed script is refused before anything starts.
    std::optional<engine::PlayScript> script;
    if (!args.playScript.empty()) {
        auto loaded = engine::LoadPlayScript(args.playScript);
        if (!loaded) {
            engine::Log::Error(loaded.Message());
            return 1;
        }
        script = std::move(loaded).Value();
    }

    auto config = engine::ResolvePlatformConfig(args.dataDir);
    if (!config) {
        engine::Log::Error(config.Message());
        return 1;
    }
    // Leaves before the world and the server exist, so asking for the folder does not start a
    // server in it.
    if (args.printServerDir) {
        if (args.serverConfig.empty()) {
            std::cout << game::EmbeddedServerDir(config->dataDir).string() << "\n";
        }
        return 0;
    }
    engine::World world;
    if (args.seed) {
        // Seeded before anything else uses the world, so that no number is drawn from an unseeded
        // generator.
        world.Rng().seed(*args.seed);
    }
    engine::Log::Info("Data folder: " + config->dataDir.string());
    // A copy, because the configuration is moved into the platform service on the next line and
    // the server still needs the path.
    const std::filesystem::path data = config->dataDir;
    world.Service<engine::Platform>().Configure(std::move(config.Value()));
    // Has to come before the first scene, whose content files name these component types.
    game::RegisterContentTypes(world.Service<engine::ContentPack>());
    // A failure is logged; the game still opens, and its requests fail as with no server.
    auto server = game::ServerConnection::Open(world, data, args.serverConfig);

    engine::AppOptions options;
    engine::SdlBackend* window = nullptr;
    // The bot counts as scripted too, which spares it the default time limit.
    auto backend = MakeBackend(args, script.has_value() || args.autoplay, world, options, window);
    if (engine::Status started = StartFirstScene(args, world); !started) {
        engine::Log::Error(started.Message());
        return 1;
    }
    // `script` is empty here, as the parser refuses --autoplay together with --play-script.
    if (args.autoplay) {
        return RunAutoplay(args, world, std::move(backend), options, window, server);
    }
    return Run(args, world, std::move(backend), options, window, std::move(script));
}

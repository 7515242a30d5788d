// Scene and template files as the game loads them: each input is written as a scene file and
// as a template file of a content folder, then the scene is loaded and the template
// instantiated, with every component type the game registers. Nothing may crash; a file that
// does not load leaves no objects behind.
#include <spdlog/spdlog.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/AudioContent.h"
#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UiContent.h"
#include "game/core/CoreTypes.h"
#include "game/ui/UiTypes.h"
#include "support/FuzzRequire.h"

namespace {

namespace fs = std::filesystem;

// The content folder the inputs are written to, and the game's data folder, both fresh for
// this process.
const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "dermaga-fuzz-XXXXXX").string();
        fuzz::Require(mkdtemp(pattern.data()) != nullptr, "a temporary folder can be made");
        fs::create_directories(fs::path(pattern) / "content" / "scenes");
        fs::create_directories(fs::path(pattern) / "content" / "templates");
        setenv("DERMAGA_DATA_DIR", (fs::path(pattern) / "data").c_str(), 1);
        return fs::path(pattern);
    }();
    // Registered once the path exists, so it runs before the path is destroyed.
    [[maybe_unused]] static const bool removedAtExit =
        std::atexit([] { fs::remove_all(folder); }) == 0;
    return folder;
}

void Write(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    fuzz::Require(out.good(), "the input file is written");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Folder();
    // Every broken input logs why; the run would spend its time printing.
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    if (auto console = spdlog::get("dermaga")) {
        console->set_level(spdlog::level::off);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path content = Folder() / "content";
    Write(content / "scenes" / "Fuzz.scene.json", data, size);
    Write(content / "templates" / "Fuzz.template.json", data, size);

    engine::World world;
    engine::ContentPack& pack = world.Service<engine::ContentPack>();
    pack.SetRoot(content);
    engine::ui::RegisterUiTypes(pack.Components());
    engine::RegisterAudioTypes(pack.Components());
    game::RegisterUiTypes(pack.Components());
    game::RegisterCoreTypes(pack);
    world.Scenes().AddSource(std::make_unique<engine::FileSceneSource>(pack));

    auto loading = world.Scenes().LoadSceneAsync("Fuzz");
    world.Step(0.02f);
    fuzz::Require(loading->IsDone(), "a scene load ends in one frame");
    if (!loading->Error().empty()) {
        fuzz::Require(world.RootObjects().size() == 0, "a scene that fails leaves no objects");
    }
    world.Step(0.02f);

    auto source = pack.Assets().Get<engine::SceneTemplate>("Fuzz");
    if (source) {
        const std::size_t before = world.RootObjects().size();
        auto made = pack.Instantiate(source.Value());
        if (!made) {
            fuzz::Require(!made.Message().empty(), "a failure says why");
            fuzz::Require(world.RootObjects().size() == before,
                          "a template that fails adds no objects");
        }
        world.Step(0.02f);
    }
    return 0;
}

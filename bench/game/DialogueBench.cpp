// The dialogue runner's costs: starting a chapter of a 50 KB compiled script (parsing it,
// binding the story variables and showing its first line, with its tags) in the running
// game, and one frame of the typewriter (one character read and the shown text rebuilt).
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/app/MainSceneStart.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/RichTextReveal.h"
#include "testsupport/TempFolder.h"

namespace {

using namespace engine;

// Measures two layers of the dialogue code separately. The chapter benchmark steps a real game
// world until the dialogue manager is up, then hands it the same in-memory script on each
// iteration. The typewriter benchmark needs no world: it feeds one line through a RichTextReveal
// and a text buffer, and starts both afresh at the line's end.
void BM_StartChapter(benchmark::State& state) {
    dermaga::test::TempFolder root{"dialoguebench"};
    World world;
    PlatformConfig config;
    config.dataDir = root.Path() / "data";
    config.configDir = root.Path() / "config";
    config.machineIdFiles.clear();
    world.Service<Platform>().Configure(config);
    Log::SetConsoleLevel(LogLevel::Error);
    game::RegisterContentTypes(world.Service<ContentPack>());
    game::GameData::Instance().IsLoggedIn = true;
    game::StartMainScene(world, DERMAGA_CONTENT_DIR);
    // At most 600 steps of 0.05 s, or 30 s of game time; the null check below catches a start that
    // never got this far.
    for (int i = 0; i < 600; ++i) {
        world.Step(0.05f);
        auto* manager = Singleton<game::GameManager>::Instance();
        if (manager && manager->gameStarted && manager->DialogueManager) {
            break;
        }
    }
    game::DialogueManager* dialogue = game::GameManager::Instance().DialogueManager.Get();
    if (!dialogue) {
        state.SkipWithError("the game did not start");
        return;
    }
    std::ifstream in(DIALOGUE_BENCH_SCRIPT);
    std::stringstream text;
    text << in.rdbuf();
    // Built once before the timed loop, so file access stays out of the figures.
    auto script = std::make_shared<const TextAsset>(TextAsset{"long_dialogue", text.str()});
    auto npc = std::make_shared<game::NPCData>();
    npc->ID = "bench";
    npc->Name = "Rekan";
    npc->Gender = "female";
    dialogue->TargetNPCData = npc;
    dialogue->textDelay = 0.02f;
    for (auto _ : state) {
        dialogue->StartChapter(script);
    }
    state.counters["script_bytes"] = static_cast<double>(script->text.size());
}
BENCHMARK(BM_StartChapter)->Unit(benchmark::kMillisecond);

void BM_TypewriterFrame(benchmark::State& state) {
    const std::string line =
        "Pak Andi, ada <b>masalah</b> di dermaga tiga: <color=#E0554A>kontainer miring</color> "
        "dan crane harus berhenti sampai tim keselamatan datang memeriksa.";
    game::RichTextReveal reveal;
    std::string buffer, shown;
    std::size_t i = 0;
    for (auto _ : state) {
        // Buffer and reveal restart together, since state kept in the reveal would not match an
        // emptied buffer. The same iteration then reads the first character, so none is spent on
        // the reset alone.
        if (i >= line.size()) {
            i = 0;
            buffer.clear();
            reveal.Reset();
        }
        // The index must rest on the first byte of a character; advancing by n keeps it there.
        std::size_t n = game::Utf8SequenceLength(static_cast<unsigned char>(line[i]));
        if (reveal.Step(std::string_view(line).substr(i, n), buffer)) {
            // The closing markup goes only on the copy, so the buffer can keep growing inside a
            // tag that is still open.
            shown.assign(buffer).append(reveal.ClosingMarkup());
        }
        i += n;
        benchmark::DoNotOptimize(shown.data());
    }
}
BENCHMARK(BM_TypewriterFrame)->Unit(benchmark::kNanosecond);

}  // namespace
BENCHMARK_MAIN();

// The minigames' costs, headless: loading a minigame scene (sprites decoded, objects and the
// puzzle's 200 tiles built and woken), the block puzzle's busiest frame: a full field whose
// last tile completes a row and a column, both scored and cleared, while the sensors of the
// offered piece track it, and a find-the-difference deal whose five pictures are decoded then.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchWorld.h"
#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/app/MainSceneStart.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/minigames/Minigame.h"
#include "game/minigames/MinigameManager.h"
#include "game/minigames/finddifference/FindTheDifferenceManager.h"
#include "game/minigames/puzzle/PuzzleField.h"
#include "game/minigames/puzzle/PuzzleFieldTile.h"
#include "testsupport/TempFolder.h"

namespace {

using namespace engine;

// Drives game worlds by hand at a fixed 1/60 s per step, so work requested between frames is done
// and measured inside a step. The puzzle benchmark goes through the main scene and its
// MinigameManager, while the other two point the ContentPack at the content folder, add a
// FileSceneSource and load the minigame scene directly. All three prepare each iteration with the
// timer paused. A scene or object that fails to appear is reported through SkipWithError.
constexpr float kFrame = 1.0f / 60;
// Indexed by the benchmark argument, so the DenseRange of the load benchmark must stay within this
// array.
const char* const kScenes[] = {"Minigame_ZEL_1", "Minigame_ZEL_2", "Minigame_ZEL_3",
                               "Minigame_ZEL_4", "Minigame_ZEL_5"};

/// A world with fresh data and preferences folders and the game's content types.
class GameWorld {
public:
    GameWorld() {
        dermaga::bench::PrepareGameWorld(world, root_.Path());
        game::GameData::Instance().IsLoggedIn = true;
    }

    World world;

private:
    dermaga::test::TempFolder root_{"minigamebench"};
};

// Times a single step, the one that carries out the queued load. Each iteration builds a new
// world, so no sprite decoded earlier is reused, and the inner block destroys that world before
// the timer resumes.
void BM_LoadMinigameScene(benchmark::State& state) {
    const char* scene = kScenes[state.range(0)];
    for (auto _ : state) {
        state.PauseTiming();
        {
            GameWorld game;
            auto& content = game.world.Service<ContentPack>();
            content.SetRoot(DERMAGA_CONTENT_DIR);
            game.world.Scenes().AddSource(std::make_unique<FileSceneSource>(content));
            game.world.Step(kFrame);
            auto load = game.world.Scenes().LoadSceneAsync(scene, LoadSceneMode::Additive);
            state.ResumeTiming();
            game.world.Step(kFrame);  // built and woken at the start of this frame
            state.PauseTiming();
            if (!load->IsDone() || !load->Error().empty()) {
                state.SkipWithError(
                    (std::string(scene) + " did not load: " + load->Error()).c_str());
            }
        }
        state.ResumeTiming();
    }
    state.SetLabel(scene);
}
// The count is fixed because the library would otherwise choose it from timed work alone, and
// every extra iteration also costs an untimed world.
BENCHMARK(BM_LoadMinigameScene)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PuzzleFrameWithRowAndColumnClear(benchmark::State& state) {
    GameWorld game;
    game::StartMainScene(game.world, DERMAGA_CONTENT_DIR);
    game::PuzzleField* field = nullptr;
    // Waits up to 2000 frames, about 33 s of game time, for the puzzle field to exist. The load is
    // requested only on every 60th frame, and only while another map is current, so a pending
    // request is not repeated each frame.
    for (int i = 0; i < 2000 && !field; ++i) {
        game.world.Step(kFrame);
        auto* manager = Singleton<game::GameManager>::Instance();
        if (manager && manager->gameStarted && manager->MinigameManager && i % 60 == 0 &&
            manager->GetCurrentMapName() != "Minigame_ZEL_1") {
            manager->MinigameManager->LoadMinigame("Minigame_ZEL_1");
        }
        field = game::PuzzleField::Instance();
    }
    for (int i = 0; i < 200; ++i) {
        game.world.Step(kFrame);
    }
    if (!field || !field->MinigameComponent) {
        state.SkipWithError("the puzzle did not open");
        return;
    }
    game::Minigame& run = *field->MinigameComponent;
    // Set before StartGame, so the run already starts with the long duration.
    run.GameDuration = 3600;
    run.StartGame();
    game.world.Step(kFrame);
    for (auto _ : state) {
        state.PauseTiming();
        // Fills tiles 1 to 99 untimed and leaves tile 0 as the only gap. The timed MarkTile(0)
        // closes it, completing the row and the column that meet there.
        for (int i = 1; i < 100; ++i) {
            field->MarkTile(i, true, i % 4);
        }
        // Emptied after the fill, so ScoreCheck finds no indexes left over from the preparation.
        field->markedTilesIndexes.clear();
        run.score = 0;
        state.ResumeTiming();
        field->MarkTile(0, true, 0);
        field->ScoreCheck();
        game.world.Step(kFrame);
    }
    // Tile 5 shares a row with tile 0 and was filled again in the last iteration's preparation. If
    // it is still filled here, the timed part cleared nothing and the figures would be
    // meaningless.
    if (field->fieldObjects[5]->isFilled) {
        state.SkipWithError("the row was not cleared");
    }
}
BENCHMARK(BM_PuzzleFrameWithRowAndColumnClear)->Unit(benchmark::kMicrosecond);

void BM_FindTheDifferenceDealDecodingItsPictures(benchmark::State& state) {
    GameWorld game;
    auto& content = game.world.Service<ContentPack>();
    content.SetRoot(DERMAGA_CONTENT_DIR);
    game.world.Scenes().AddSource(std::make_unique<FileSceneSource>(content));
    game.world.Step(kFrame);
    game.world.Scenes().LoadSceneAsync("Minigame_ZEL_4");
    game.world.Step(kFrame);
    game.world.Step(kFrame);
    auto* manager = game::FindTheDifference::FindTheDifferenceManager::Instance();
    auto* run = game.world.FindObjectOfType<game::Minigame>();
    if (!manager || !run) {
        state.SkipWithError("the find-the-difference game did not open");
        return;
    }
    run->GameDuration = 3600;
    run->StartGame();
    game.world.Step(kFrame);
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Forgotten pictures: the question and every answer are decoded in the timed deal.
        content.Assets().Refresh();
        // A copy, so dropping its sprite leaves the entry in QuestionList as it was. The index
        // wraps round: with three questions the deals use 0, 1, 2, then 0 again.
        game::FindTheDifference::Choice question =
            manager->QuestionList[next++ % manager->QuestionList.size()];
        question.Sprite = nullptr;
        state.ResumeTiming();
        manager->SetCurQuestion(question);
        manager->SetAnswers();
        game.world.Step(kFrame);
    }
}
BENCHMARK(BM_FindTheDifferenceDealDecodingItsPictures)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();

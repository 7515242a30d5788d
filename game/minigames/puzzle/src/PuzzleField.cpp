// The block puzzle's field: pieces offered, lines scored and cleared, the fit test.
#include "game/minigames/puzzle/PuzzleField.h"

#include <algorithm>
#include <string>

#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/minigames/Minigame.h"
#include "game/minigames/UIObjectPanner.h"
#include "game/minigames/puzzle/PuzzleFieldTile.h"
#include "game/minigames/puzzle/PuzzlePiece.h"

namespace game {

namespace {

// Runs the board of the block puzzle: it offers one random piece at a time, records which tiles a
// dropped piece fills, pays for full rows and columns, and ends the run when the offered piece
// does not pass the fit test. Minigame's start callback empties the board and spawns a piece; that
// piece registers its drag callbacks here, and after a drop ScoreCheck looks at the lines through
// the newly filled tiles. Tiles are addressed as row * 10 + column, so 37 is row 3, column 7.
// Score, combo and the game-over state live in Minigame.
constexpr int kWindow = 3;
/// From this score a piece that fits nowhere does not end the run: the refresh can pay.
constexpr int kScoreToGoOn = 30;
constexpr float kFitTestDelaySeconds = 1;

engine::Color Rgba(int r, int g, int b, int a) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

const engine::Color kSchemes[] = {Rgba(229, 59, 59, 255), Rgba(79, 140, 193, 255),
                                  Rgba(145, 201, 59, 255), Rgba(255, 213, 17, 255)};

void Colour(const engine::Component& tile, engine::Color color) {
    if (auto* image = tile.Owner().GetComponent<engine::ui::Image>()) {
        image->color = color;
    }
}

}  // namespace

// Schemes 0 to 3 pick from kSchemes; any other number gives a translucent grey instead of reading
// past the table.
engine::Color PuzzleField::PieceColor(int colorscheme) {
    return colorscheme >= 0 && colorscheme < 4 ? kSchemes[colorscheme] : Rgba(82, 82, 82, 75);
}

engine::Color PuzzleField::FilledTileColor(int colorscheme) {
    return colorscheme >= 0 && colorscheme < 4 ? kSchemes[colorscheme] : Rgba(100, 100, 100, 100);
}

PuzzleField* PuzzleField::Instance() {
    return engine::Singleton<PuzzleField>::Instance();
}

void PuzzleField::Awake() {
    // The field lives and dies with its scene: registered, but not kept across loads.
    if (!Instance()) {
        engine::Singleton<PuzzleField>::RegisterReplacing(*this);
    }
}

void PuzzleField::OnDestroy() {
    engine::Singleton<PuzzleField>::Unregister(*this);
}

void PuzzleField::Start() {
    scoringTile.clear();
    markedTilesIndexes.clear();
    // The callbacks are kept by Minigame and the button after this call returns, so they hold a
    // Ref and test it before use.
    engine::Ref<PuzzleField> self(this);
    if (MinigameComponent) {
        MinigameComponent->OnStartGame = [self] {
            if (self) {
                self->StartGame();
            }
        };
    }
    if (refreshButton) {
        refreshButton->onClick.AddListener([self] {
            if (self) {
                self->Refresh();
            }
        });
    }
}

void PuzzleField::Update() {
    if (refreshButton && MinigameComponent) {
        int score = MinigameComponent->score;
        // Refresh must be affordable: with a scoreReduction of 50, a score of 40 disables the
        // button and 50 enables it. The first test keeps it disabled at score 0 even when the
        // reduction is 0.
        refreshButton->SetInteractable(score > 0 && score >= scoreReduction);
    }
}

void PuzzleField::StartGame() {
    ResetTiles();
    SpawnPuzzlePiece();
}

void PuzzleField::SpawnPuzzlePiece() {
    if (!MinigameComponent || MinigameComponent->IsGameOver()) {
        return;
    }
    // The previous offer is removed first, whether it was just placed or is being swapped by
    // Refresh, so that two pieces never wait at the spawn point.
    if (spawnedPuzzlePiece) {
        engine::Destroy(&spawnedPuzzlePiece->Owner());
        spawnedPuzzlePiece = nullptr;
    }
    if (PuzzlePieceTemplates.empty() || !puzzlePieceParent || !puzzlePieceSpawnPosTransform) {
        engine::Log::Warning("[Puzzle Field] No piece templates or spawn point");
        return;
    }
    // The result is used directly as an index, so this relies on Range leaving out its upper
    // bound.
    int pick = engine::Random::Range(0, static_cast<int>(PuzzlePieceTemplates.size()));
    engine::Transform& spawn = puzzlePieceSpawnPosTransform->GetTransform();
    auto made =
        engine::Instantiate(PuzzlePieceTemplates[static_cast<std::size_t>(pick)], spawn.Position(),
                            engine::Quat::Identity(), &puzzlePieceParent->GetTransform());
    if (!made) {
        return;
    }
    spawnedPuzzlePiece = made.Value()->GetComponent<PuzzlePiece>();
    engine::Log::Info("[Puzzle Field] Offered " +
                      PuzzlePieceTemplates[static_cast<std::size_t>(pick)]->Name());
    // The panner returns a rejected piece to defaultPosition, so that has to be the spawn point
    // before ResetPosition is called. A spawn point without a RectTransform supplies its local x
    // and y instead.
    if (auto* panner = made.Value()->GetComponent<UIObjectPanner>()) {
        auto* spawnRect = engine::ui::RectTransform::Of(&spawn);
        panner->defaultPosition =
            spawnRect ? spawnRect->AnchoredPosition()
                      : engine::Vec2{spawn.LocalPosition().x, spawn.LocalPosition().y};
        panner->ResetPosition();
    }
    StartRoutine(CheckGameOver());
}

// The wait matters after a drop: the next piece is spawned before ScoreCheck clears full lines, so
// an immediate test would still count tiles that are about to be emptied. The conditions are read
// after the wait because the run may have ended or the piece may have gone in the meantime.
engine::Routine PuzzleField::CheckGameOver() {
    co_await engine::WaitSeconds{kFitTestDelaySeconds};
    if (MinigameComponent && !MinigameComponent->IsGameOver() && spawnedPuzzlePiece &&
        !CheckTileAvailability(spawnedPuzzlePiece->TileIdentity)) {
        MinigameComponent->GameOver();
    }
}

// Wraps the piece's own end-of-drag action so that ScoreCheck runs after it. The order is needed
// because the piece's action fills the tiles and records their indexes, which ScoreCheck then
// reads.
void PuzzleField::RegisterPuzzlePiece(UIObjectPanner& panner,
                                      std::function<void()> onBeginDragAction,
                                      std::function<void()> onEndDragAction) {
    puzzlePanner = &panner;
    panner.OnBeginDragAction = std::move(onBeginDragAction);
    engine::Ref<PuzzleField> self(this);
    panner.OnEndDragAction = [self, end = std::move(onEndDragAction)] {
        if (end) {
            end();
        }
        if (self) {
            self->ScoreCheck();
        }
    };
}

// An index past the list or an empty slot counts as not filled, so a line with a missing tile
// never scores.
bool PuzzleField::IsFilled(int row, int column) const {
    std::size_t index = static_cast<std::size_t>(row * 10 + column);
    return index < fieldObjects.size() && fieldObjects[index] && fieldObjects[index]->isFilled;
}

// Tests just the lines that the last drop touched, first columns, then rows. The tested lists keep
// a line from being paid twice: marks 37 and 47 share column 7, which is tested once, while rows 3
// and 4 are tested separately. Tiles are emptied after both passes, so a tile where a full row and
// a full column cross counts for both.
void PuzzleField::ScoreCheck() {
    if (!MinigameComponent || MinigameComponent->IsGameOver()) {
        return;
    }
    const int size = static_cast<int>(fieldSize);
    std::vector<int> testedColumns, testedRows;
    for (int marked : markedTilesIndexes) {
        int column = marked % 10;
        if (std::find(testedColumns.begin(), testedColumns.end(), column) != testedColumns.end()) {
            continue;
        }
        testedColumns.push_back(column);
        std::vector<int> line;
        for (int r = 0; r < size; ++r) {
            line.push_back(r * 10 + column);
        }
        AwardLine(line);
    }
    for (int marked : markedTilesIndexes) {
        int row = marked / 10;
        if (std::find(testedRows.begin(), testedRows.end(), row) != testedRows.end()) {
            continue;
        }
        testedRows.push_back(row);
        std::vector<int> line;
        for (int c = 0; c < size; ++c) {
            line.push_back(row * 10 + c);
        }
        AwardLine(line);
    }
    markedTilesIndexes.clear();
    DeMarkTiles();
}

// Pays nothing unless the whole line is filled. The combo rises after each paid line, so two lines
// completed by one drop from combo 0 pay 100 and then 110. The combo carries over to later drops
// until Refresh or a new run resets it.
void PuzzleField::AwardLine(const std::vector<int>& indexes) {
    for (int index : indexes) {
        if (!IsFilled(index / 10, index % 10)) {
            return;
        }
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayScoreGainMinigameSfx();
    }
    Minigame& run = *MinigameComponent;
    run.score += 100 + 10 * run.combo;
    run.ShowScore();
    if (run.popupScoreText) {
        run.popupScoreText->SetText(std::to_string(run.score));
    }
    run.combo += 1;
    for (int index : indexes) {
        const engine::Ref<PuzzleFieldTile>& tile = fieldObjects[static_cast<std::size_t>(index)];
        // A tile at the crossing of two full lines arrives here twice but is listed once.
        if (std::find(scoringTile.begin(), scoringTile.end(), tile) == scoringTile.end()) {
            scoringTile.push_back(tile);
        }
    }
}

void PuzzleField::ResetTiles() {
    for (std::size_t i = 0; i < fieldObjects.size(); ++i) {
        MarkTile(static_cast<int>(i), false, 0);
    }
    // Emptying tiles leaves this list alone. ScoreCheck returns early once a run is over, so
    // indexes from its last drop could remain and would be tested in the next run.
    markedTilesIndexes.clear();
}

void PuzzleField::DeMarkTiles() {
    for (const auto& tile : scoringTile) {
        if (tile) {
            MarkTile(*tile, false, 0);
        }
    }
    scoringTile.clear();
}

// Filling a tile also records its index for the next ScoreCheck; emptying one does not. An index
// outside the list, an empty slot or an inactive tile is ignored without any change.
void PuzzleField::MarkTile(int index, bool isFilled, int colorscheme) {
    if (index < 0 || static_cast<std::size_t>(index) >= fieldObjects.size()) {
        return;
    }
    PuzzleFieldTile* tile = fieldObjects[static_cast<std::size_t>(index)].Get();
    if (!tile || !tile->Owner().ActiveInHierarchy()) {
        return;
    }
    tile->isFilled = isFilled;
    if (isFilled) {
        markedTilesIndexes.push_back(index);
        Colour(*tile, FilledTileColor(colorscheme));
    } else {
        Colour(*tile, {0, 0, 0, 0});
    }
}

// Unlike the overload that takes an index, this one records nothing for ScoreCheck and ignores the
// colour scheme. DeMarkTiles uses it to empty scored tiles.
void PuzzleField::MarkTile(PuzzleFieldTile& tile, bool isFilled, int) {
    if (!tile.Owner().ActiveInHierarchy()) {
        return;
    }
    tile.isFilled = isFilled;
    Colour(tile, isFilled ? engine::Color{0, 1, 0, 1} : engine::Color{0, 0, 0, 0});
}

// Slides a window of kWindow by kWindow tiles over the field and compares it row by row with the
// piece's bit masks. Rows missing from identities count as 0, which needs no free tile.
bool PuzzleField::CheckTileAvailability(const std::vector<int>& identities) const {
    const int size = static_cast<int>(fieldSize);
    auto row = [&identities](int j) {
        return static_cast<std::size_t>(j) < identities.size() ? identities[j] : 0;
    };
    for (int top = 0; top < size - kWindow; ++top) {
        for (int right = size - 1; right >= kWindow - 1; --right) {
            bool fits = true;
            for (int j = 0; j < kWindow && fits; ++j) {
                // Bit 1 is the window's right column, 2 the middle and 4 the left. If just the
                // right tile is filled the mask is 1: a piece row of 6 (4 + 2) fits since 1 & 6 is
                // 0, but a row of 3 does not since 1 & 3 is 1.
                int mask = (IsFilled(top + j, right) ? 1 : 0) |
                           (IsFilled(top + j, right - 1) ? 2 : 0) |
                           (IsFilled(top + j, right - 2) ? 4 : 0);
                fits = (mask & row(j)) == 0;
            }
            if (fits) {
                return true;
            }
        }
    }
    return MinigameComponent && MinigameComponent->score >= kScoreToGoOn;
}

void PuzzleField::Refresh() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayPunishmentMinigameSfx();
    }
    if (!MinigameComponent || MinigameComponent->IsGameOver()) {
        return;
    }
    // The fit test started here runs a second later and so sees the reduced score. With a
    // scoreReduction of 50, a score of 70 becomes 20, which is below kScoreToGoOn, and a new piece
    // that fits nowhere then ends the run.
    SpawnPuzzlePiece();
    Minigame& run = *MinigameComponent;
    run.combo = 0;
    run.score = std::max(0, run.score - scoreReduction);
    run.ShowScore();
}

}  // namespace game

#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace engine {
class ComponentRegistry;
class SceneTemplate;
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {
class Button;
class GridLayoutGroup;
}  // namespace engine::ui

namespace game {

class Minigame;
class PuzzleFieldTile;
class PuzzlePiece;
class UIObjectPanner;

/// The block puzzle's field controller: a 10 × 10 field, one piece offered at a time. Full
/// rows and columns score 100 + 10 × combo each and are cleared; the refresh button swaps the
/// piece for `scoreReduction` points; a piece that fits nowhere ends the run while the score is
/// below 30. Hooked into the scene's Minigame.
class PuzzleField : public engine::Component {
public:
    /// Tile pitch in the field's units, and half of it.
    static constexpr float kTile = 70;
    static constexpr float kHalfTile = 35;

    /// Designer fields: MinigameComponent, fieldSize, puzzlePieceParent,
    /// puzzlePieceSpawnPosTransform, scoreReduction, fieldObjects, fieldContainer,
    /// PuzzlePieceTemplates, refreshButton.
    static void Describe(engine::FieldList<PuzzleField>& fields);

    engine::Ref<Minigame> MinigameComponent;
    /// Side of the field in tiles; the tile indexing holds for 10 only.
    float fieldSize = 10;
    /// Parent of the pieces; its origin is the field's top-left corner.
    engine::Ref<engine::SceneObject> puzzlePieceParent;
    /// Where new pieces are offered (a child of puzzlePieceParent).
    engine::Ref<engine::SceneObject> puzzlePieceSpawnPosTransform;
    /// The piece now offered.
    engine::Ref<PuzzlePiece> spawnedPuzzlePiece;
    /// Score cost of the refresh button.
    int scoreReduction = 0;
    /// The tiles in index order (row × 10 + column).
    std::vector<engine::Ref<PuzzleFieldTile>> fieldObjects;
    /// Tiles of completed lines waiting to be cleared.
    std::vector<engine::Ref<PuzzleFieldTile>> scoringTile;
    /// Indexes filled since the last line test, in filling order.
    std::vector<int> markedTilesIndexes;
    /// Lays out the tiles; its rectangle is the field's.
    engine::Ref<engine::ui::GridLayoutGroup> fieldContainer;
    engine::Ref<UIObjectPanner> puzzlePanner;
    std::vector<engine::Asset<engine::SceneTemplate>> PuzzlePieceTemplates;
    engine::Ref<engine::ui::Button> refreshButton;

    /// The registered field, or nullptr once it is gone.
    static PuzzleField* Instance();
    engine::ui::GridLayoutGroup* FieldContainer() const { return fieldContainer.Get(); }
    float FieldSize() const { return fieldSize; }
    float FieldSizeSquared() const { return fieldSize * fieldSize; }

    /// The run's OnStartGame: an empty field and a first piece.
    void StartGame();
    /// Offers a new random piece at the spawn point and tests a second later whether it fits.
    void SpawnPuzzlePiece();
    /// Makes `panner` the current drag handle: `onBeginDragAction` starts a drag, and every
    /// drag ends with `onEndDragAction` followed by the line test.
    void RegisterPuzzlePiece(UIObjectPanner& panner, std::function<void()> onBeginDragAction,
                             std::function<void()> onEndDragAction);
    /// Scores and clears the rows and columns completed since the last test.
    void ScoreCheck();
    /// Empties every tile.
    void ResetTiles();
    /// Empties the tiles of the completed lines.
    void DeMarkTiles();
    /// Fills (in the colour of `colorscheme`) or empties the tile at `index`.
    void MarkTile(int index, bool isFilled, int colorscheme);
    /// Fills (pure green) or empties `tile`.
    void MarkTile(PuzzleFieldTile& tile, bool isFilled, int colorscheme);
    /// Whether a piece with this shape code fits in some 3 × 3 window of the field (the
    /// bottom row is never in a window); true anyway from a score of 30.
    bool CheckTileAvailability(const std::vector<int>& identities) const;
    /// Swaps the offered piece for `scoreReduction` points.
    void Refresh();

    /// The fill colour of a piece's squares and of a filled tile, per colour scheme.
    static engine::Color PieceColor(int colorscheme);
    static engine::Color FilledTileColor(int colorscheme);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine CheckGameOver();
    bool IsFilled(int row, int column) const;
    void AwardLine(const std::vector<int>& indexes);
};

/// Lets content files use the puzzle's components.
void RegisterPuzzleTypes(engine::ComponentRegistry& registry);

}  // namespace game

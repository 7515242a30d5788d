// The puzzle's designer fields and its component types for content files.
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/minigames/Minigame.h"
#include "game/minigames/puzzle/FieldTileSensor.h"
#include "game/minigames/puzzle/PuzzleField.h"
#include "game/minigames/puzzle/PuzzleFieldTile.h"
#include "game/minigames/puzzle/PuzzlePiece.h"

namespace game {

// Lists the puzzle components' configurable members under text names and registers the component
// types with the engine, so that content files can refer to them by name.
void PuzzleField::Describe(engine::FieldList<PuzzleField>& fields) {
    using P = PuzzleField;
    fields.Add("MinigameComponent", &P::MinigameComponent);
    // Ten is the most that row * 10 + column can address: column 9 of row 3 is 39, but a column 10
    // would give 40, which is row 4, column 0.
    fields.Add("fieldSize", &P::fieldSize).Range(3, 10).Unit("tiles");
    fields.Add("puzzlePieceParent", &P::puzzlePieceParent);
    fields.Add("puzzlePieceSpawnPosTransform", &P::puzzlePieceSpawnPosTransform);
    fields.Add("scoreReduction", &P::scoreReduction).Unit("points");
    fields.Add("fieldObjects", &P::fieldObjects);
    fields.Add("fieldContainer", &P::fieldContainer);
    fields.Add("PuzzlePieceTemplates", &P::PuzzlePieceTemplates);
    fields.Add("refreshButton", &P::refreshButton);
}

void PuzzleFieldTile::Describe(engine::FieldList<PuzzleFieldTile>& fields) {
    fields.Add("TileNumber", &PuzzleFieldTile::TileNumber);
}

void PuzzlePiece::Describe(engine::FieldList<PuzzlePiece>& fields) {
    fields.Add("Pieces", &PuzzlePiece::Pieces);
    // One bit mask per piece row, from the top, with 1 for the right column, 2 for the middle and
    // 4 for the left. A row of 7 needs three free tiles side by side.
    fields.Add("TileIdentity", &PuzzlePiece::TileIdentity);
    fields.Add("colorId", &PuzzlePiece::colorId);
}

void RegisterPuzzleTypes(engine::ComponentRegistry& registry) {
    registry.Register<PuzzleField>("PuzzleField");
    registry.Register<PuzzleFieldTile>("PuzzleFieldTile");
    registry.Register<PuzzlePiece>("PuzzlePiece");
    registry.Register<FieldTileSensor>("FieldTileSensor");
}

}  // namespace game

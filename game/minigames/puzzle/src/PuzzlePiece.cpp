// A puzzle piece: its colours, its drop test.
#include "game/minigames/puzzle/PuzzlePiece.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/core/AudioManager.h"
#include "game/minigames/UIObjectPanner.h"
#include "game/minigames/puzzle/FieldTileSensor.h"
#include "game/minigames/puzzle/PuzzleField.h"
#include "game/minigames/puzzle/PuzzleFieldTile.h"

namespace game {

namespace {

// Lets a puzzle piece be dragged over the field, shows where it would land and fills the tiles
// when it is dropped. Start hands the piece's drag callbacks to PuzzleField; while the drag lasts,
// LateUpdate tints the tiles under the sensors, and the drop goes to CheckTilePlacement. Preview
// and drop share one test, FreeTileUnder, and both need a free tile under the sensors before they
// touch the field. A successful drop asks the field for the next piece, which replaces this one.
void PlayClick() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayGeneralUIBtnClickSfx();
    }
}

/// The tile a sensor reports when it may take the square, or nullptr.
PuzzleFieldTile* FreeTileUnder(const PuzzleField& field, const FieldTileSensor& sensor) {
    int index = sensor.currentPositionOnField;
    // Negative indexes must be ruled out before the cast below, which would turn -1 into a huge
    // unsigned number.
    if (index < 0 || index >= static_cast<int>(field.FieldSizeSquared()) ||
        static_cast<std::size_t>(index) >= field.fieldObjects.size()) {
        return nullptr;
    }
    PuzzleFieldTile* tile = field.fieldObjects[static_cast<std::size_t>(index)].Get();
    if (!tile || !tile->Owner().ActiveInHierarchy() || sensor.isOutOfBounds ||
        !sensor.isInsideField || tile->isFilled) {
        return nullptr;
    }
    return tile;
}

/// Tints an empty tile (a filled one keeps its colour).
void PreviewTile(const PuzzleField& field, int index, engine::Color color) {
    if (index < 0 || static_cast<std::size_t>(index) >= field.fieldObjects.size()) {
        return;
    }
    PuzzleFieldTile* tile = field.fieldObjects[static_cast<std::size_t>(index)].Get();
    if (!tile || tile->isFilled) {
        return;
    }
    if (auto* image = tile->Owner().GetComponent<engine::ui::Image>()) {
        image->color = color;
    }
}

}  // namespace

void PuzzlePiece::Start() {
    Panner = Owner().GetComponent<UIObjectPanner>();
    if (Panner) {
        if (PuzzleField* field = PuzzleField::Instance()) {
            engine::Ref<PuzzlePiece> self(this);
            field->RegisterPuzzlePiece(
                *Panner,
                [self] {
                    if (self) {
                        self->OnBeginDrag();
                    }
                },
                [self] {
                    if (self) {
                        self->CheckTilePlacement();
                    }
                });
        }
        Panner->ResetPosition();
    }
    for (const auto& sensor : Pieces) {
        if (!sensor) {
            continue;
        }
        if (auto* image = sensor->Owner().GetComponent<engine::ui::Image>()) {
            image->color = PuzzleField::PieceColor(colorId);
        }
    }
}

// Works out the landing tiles anew each frame and repaints when they differ from the last preview.
// One sensor without a free tile empties the whole list, so a partial landing is never shown.
void PuzzlePiece::LateUpdate() {
    PuzzleField* field = PuzzleField::Instance();
    std::vector<int> landing;
    bool fits = field && Panner && Panner->dragPan && !Pieces.empty();
    for (const auto& sensor : Pieces) {
        if (!fits) {
            break;
        }
        fits = sensor && FreeTileUnder(*field, *sensor);
        if (fits) {
            landing.push_back(sensor->currentPositionOnField);
        }
    }
    if (!fits) {
        landing.clear();
    }
    if (landing == preview_) {
        return;
    }
    // The old tint has to go before the new one is painted. When the piece moves from tiles 12 and
    // 13 to 13 and 14, clearing afterwards would wipe tile 13 again.
    ClearPreview();
    engine::Color shade = PuzzleField::PieceColor(colorId);
    shade.a = 0.4f;
    // A null field is not dereferenced here: without a field, fits is false and landing is empty.
    for (int index : landing) {
        PreviewTile(*field, index, shade);
    }
    preview_ = std::move(landing);
}

// A piece can be replaced in the middle of a drag, and its tint would otherwise stay behind on the
// field's empty tiles.
void PuzzlePiece::OnDestroy() {
    ClearPreview();
}

void PuzzlePiece::ClearPreview() {
    PuzzleField* field = PuzzleField::Instance();
    for (int index : preview_) {
        if (field) {
            PreviewTile(*field, index, {0, 0, 0, 0});
        }
    }
    preview_.clear();
}

void PuzzlePiece::OnBeginDrag() {
    PlayClick();
}

// Places the piece whole or not at all. The first pass only counts: with four sensors and three
// free tiles the result is 3, nothing is marked and the piece returns to its start position. A
// piece without sensors is sent back too.
void PuzzlePiece::CheckTilePlacement() {
    PuzzleField* field = PuzzleField::Instance();
    if (!field) {
        return;
    }
    ClearPreview();
    tileCheckResult = 0;
    int sensors = 0;
    for (const auto& sensor : Pieces) {
        if (!sensor) {
            continue;
        }
        ++sensors;
        // The drop may have moved the piece since this frame's tracking.
        sensor->Track();
        if (FreeTileUnder(*field, *sensor)) {
            ++tileCheckResult;
        }
    }
    if (sensors > 0 && tileCheckResult == sensors) {
        for (const auto& sensor : Pieces) {
            // Tested again because marking changes the field: if two sensors report the same tile,
            // the second finds it filled and does not mark it twice.
            if (sensor && FreeTileUnder(*field, *sensor)) {
                field->MarkTile(sensor->currentPositionOnField, true, colorId);
            }
        }
        PlayClick();
        // Comes last because it destroys this piece's object when it replaces the offer.
        field->SpawnPuzzlePiece();
    } else if (Panner) {
        Panner->ResetPosition();
    }
}

// Starts from an empty list, so repeated calls do not add a sensor twice, but entries set by other
// means are lost.
void PuzzlePiece::FillList() {
    Pieces.clear();
    for (engine::Transform* child : GetTransform().Children()) {
        if (auto* sensor = child->Owner().GetComponent<FieldTileSensor>()) {
            Pieces.emplace_back(sensor);
        }
    }
}

}  // namespace game

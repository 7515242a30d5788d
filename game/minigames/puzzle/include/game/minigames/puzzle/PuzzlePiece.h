#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class FieldTileSensor;
class UIObjectPanner;

/// A piece of the block puzzle: squares on the 70-unit pitch inside a 3 × 3 box, each with a
/// sensor, dragged by the UIObjectPanner of its own object. A drop over free tiles stamps the
/// piece into the field; any other drop sends it back to the spawn point.
class PuzzlePiece : public engine::Component {
public:
    /// Designer fields: Pieces, TileIdentity, colorId.
    static void Describe(engine::FieldList<PuzzlePiece>& fields);

    /// One sensor per square of the piece.
    std::vector<engine::Ref<FieldTileSensor>> Pieces;
    /// Sensors over free tiles in the last placement test.
    int tileCheckResult = 0;
    /// Shape code: entry j is row j of the 3 × 3 box (top first); bit 0 is the right column,
    /// bit 1 the middle one, bit 2 the left one.
    std::vector<int> TileIdentity;
    /// Colour scheme 0 to 3 of the field's colour table; others are grey.
    int colorId = 0;
    engine::Ref<UIObjectPanner> Panner;

    void OnBeginDrag();
    /// Stamps the piece into the field when every square lies over a free tile, else sends it
    /// back to the spawn point.
    void CheckTilePlacement();
    /// Rebuilds Pieces from the sensors of the direct children (a designer aid).
    void FillList();

protected:
    void Start() override;
    /// While dragged over free tiles, shows where the piece would land.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ClearPreview();

    /// The tiles that show the landing place now.
    std::vector<int> preview_;
};

}  // namespace game

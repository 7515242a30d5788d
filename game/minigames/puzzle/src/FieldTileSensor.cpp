// Which field tile a square of a piece lies over.
#include "game/minigames/puzzle/FieldTileSensor.h"

#include <cmath>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/puzzle/PuzzleField.h"
#include "game/ui/ExtensionMethods.h"

namespace game {

namespace {

/// How far a square's edges are pulled in before it must still overlap the field, in the
/// field's units: only a square whose middle lies over the field counts as on it.
constexpr float kBoundsReduction = 30;

/// Snaps a distance to the tile pitch. A distance already on the pitch (a piece dropped
/// exactly over a tile's middle) is its own snap; exactly half way the last value stays.
void Snap(float value, float& snapped) {
    float m = std::fmod(value, PuzzleField::kTile);
    if (m > PuzzleField::kHalfTile) {
        snapped = value + PuzzleField::kTile - m;
    } else if (m < PuzzleField::kHalfTile) {
        snapped = value - m;
    }
}

}  // namespace

void FieldTileSensor::Start() {
    if (!GetTransform().Parent()) {
        SetEnabled(false);
    }
}

void FieldTileSensor::Track() {
    PuzzleField* field = PuzzleField::Instance();
    auto* sensor = engine::ui::RectTransform::Of(&GetTransform());
    auto* piece = sensor ? sensor->ParentRectTransform() : nullptr;
    engine::ui::GridLayoutGroup* container = field ? field->FieldContainer() : nullptr;
    auto* fieldRect =
        container ? engine::ui::RectTransform::Of(&container->GetTransform()) : nullptr;
    if (!piece || !fieldRect) {
        return;
    }
    // The reduction is in field units, so that it means the same at every screen size.
    float reduction = kBoundsReduction * fieldRect->LossyScale().x;
    if (!ExtensionMethods::rectOverlapsWithReduction(*sensor, *fieldRect, reduction)) {
        isOutOfBounds = true;
        currentPositionOnField = 0;
        return;
    }
    isOutOfBounds = false;
    isInsideField = currentPositionOnField >= 0 && currentPositionOnField <= 99;
    engine::Vec2 p = piece->AnchoredPosition();
    parX = std::fabs(p.x - PuzzleField::kHalfTile);
    parY = std::fabs(p.y + PuzzleField::kHalfTile);
    if (p.x < 0) {
        parX = 0;
    }
    if (p.y > 0) {
        parY = 0;
    }
    Snap(parX, parXMod);
    Snap(parY, parYMod);
    engine::Vec2 s = sensor->AnchoredPosition();
    currentPositionOnField = static_cast<int>(
        std::nearbyint((parXMod + s.x) / PuzzleField::kTile + (parYMod - s.y) / 7));
}

}  // namespace game

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

/// One square of a puzzle piece: every frame it works out the field tile under it from the
/// piece's position, snapped to the 70-unit tile pitch, and whether it lies over the field.
class FieldTileSensor : public engine::Component {
public:
    /// The tile index under the sensor (row × 10 + column).
    int currentPositionOnField = 0;
    /// The index held before the last update lay on the field.
    bool isInsideField = false;
    /// The sensor lies outside the field.
    bool isOutOfBounds = false;
    float parX = 0, parY = 0, parXMod = 0, parYMod = 0;

    /// Works out the tile under the sensor now (the piece calls it before a drop is tested).
    void Track();

protected:
    void Start() override;
    void Update() override { Track(); }
};

}  // namespace game

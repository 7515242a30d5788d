#pragma once

#include "engine/content/Assets.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {

/// A picture a widget shows: a sprite image of the content (by exact, case-sensitive name).
/// The renderer makes a texture of it; the UI only needs its size (for preserve-aspect).
using Sprite = SpriteImage;
/// Sprites are shared between widgets and the asset database that loaded them.
using SpritePtr = Asset<SpriteImage>;

/// The frame of a nine-slice picture, in sprite pixels from each edge: the corners keep their
/// size, the edges stretch along one axis and the middle along both.
struct SliceBorder {
    float left = 0, right = 0, top = 0, bottom = 0;

    bool IsEmpty() const { return left <= 0 && right <= 0 && top <= 0 && bottom <= 0; }
    static void Describe(FieldList<SliceBorder>& fields);
};

}  // namespace engine::ui

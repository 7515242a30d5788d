#pragma once

#include "engine/content/Assets.h"

namespace engine::ui {

/// A picture a widget shows: a sprite image of the content (by exact, case-sensitive name).
/// The renderer makes a texture of it; the UI only needs its size (for preserve-aspect).
using Sprite = SpriteImage;
/// Sprites are shared between widgets and the asset database that loaded them.
using SpritePtr = Asset<SpriteImage>;

}  // namespace engine::ui

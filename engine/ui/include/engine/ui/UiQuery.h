#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/core/World.h"

namespace engine::ui {

/// Headless access to the user interface for tests and the autoplay bot: find widgets, read
/// what they show, and tap or drag at them. Taps and drags go through the event system at
/// once, as a press and a release (with moves between them for a drag).
namespace UiQuery {

/// The widget at a path of object names from a canvas's root ("HUD/TopPanel/Coin"), or the
/// first object with that name under any canvas, inactive ones included; nullptr if none.
SceneObject* Find(World& world, std::string_view pathOrName);
/// The object's path from its root, names joined by '/'.
std::string PathOf(const SceneObject& object);
/// The screen rectangle (pixels) of an object with a RectTransform.
std::optional<Rect> ScreenRect(const SceneObject& object);
/// The text the object shows: its input field's or text's, else the first text below it.
std::string TextOf(const SceneObject& object);
/// Shown: active in the hierarchy and of non-zero size on screen.
bool IsShown(const SceneObject& object);
/// Interactable: it is (or holds on its object) an interactable button, slider or field.
bool IsInteractable(const SceneObject& object);
/// Taps the middle of the object's screen rectangle; an error when it is not shown.
Status Tap(World& world, const SceneObject& object);
/// Taps a screen point.
void TapAt(World& world, Vec2 screen);
/// Presses at `from`, moves in `steps` equal moves to `to` and releases there.
void Drag(World& world, Vec2 from, Vec2 to, int steps = 8);

}  // namespace UiQuery

}  // namespace engine::ui

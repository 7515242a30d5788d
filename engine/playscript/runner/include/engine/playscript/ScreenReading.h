#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace engine::playscript {

/// The widget a script names: the object at that path or of that name under a canvas when it
/// is shown; else a shown text that reads so (plain text, markup left out), on the topmost
/// canvas first; else the path's or name's object though it is hidden; else nullptr.
SceneObject* FindWidget(World& world, std::string_view pathNameOrText);

/// What the player sees: the shown texts of the topmost shown canvas, one line each
/// ("  Canvas/Panel/Status: \"Menunggu kapal...\""), under a line naming the canvas.
std::string DescribeScreen(World& world);

/// Every shown text of every shown canvas, topmost canvas first, in drawing order: the path of
/// its object and its plain text.
std::vector<std::pair<std::string, std::string>> ShownTexts(World& world);

}  // namespace engine::playscript

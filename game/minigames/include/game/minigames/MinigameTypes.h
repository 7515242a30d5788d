#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace game {

/// Lets content files use the minigame framework: Minigame, MinigameManager and the drag
/// handle UIObjectPanner.
void RegisterMinigameTypes(engine::ComponentRegistry& registry);

}  // namespace game

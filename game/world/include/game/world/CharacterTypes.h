#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace game {

/// Registers the characters' and interactables' components for content files.
void RegisterCharacterTypes(engine::ComponentRegistry& registry);

}  // namespace game

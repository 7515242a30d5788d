#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace game {

/// Lets content files use the dialogue components.
void RegisterDialogueTypes(engine::ComponentRegistry& registry);

}  // namespace game

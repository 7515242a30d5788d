#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace game {

/// Lets content files name the session components: ZELServerManager, LRSQueueSystem.
void RegisterServerTypes(engine::ComponentRegistry& registry);

}  // namespace game

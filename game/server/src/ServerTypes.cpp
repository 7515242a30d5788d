/*
 * Registers the two server components under their type names, so the engine's component registry
 * can look them up by name.
 */
#include "game/server/ServerTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "game/server/LRSQueueSystem.h"
#include "game/server/ZELServerManager.h"

namespace game {

void RegisterServerTypes(engine::ComponentRegistry& registry) {
    registry.Register<ZELServerManager>("ZELServerManager");
    registry.Register<LRSQueueSystem>("LRSQueueSystem");
}

}  // namespace game

// The character and interactable components' names for content files.
#include "game/world/CharacterTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "game/world/CustomInteractionManager.h"
#include "game/world/InteractableNPCModule.h"
#include "game/world/InteractableObject.h"
#include "game/world/NPC.h"
#include "game/world/NPCBehaviours.h"
#include "game/world/NPCHelpers.h"
#include "game/world/NPCManager.h"
#include "game/world/NPCPerception.h"

namespace game {

// Ties each character and interactable component type to the name that content files use for it.
// The strings are keys: renaming one here without changing the content leaves that content naming
// an unregistered type. A new component of this group needs its own line before content can name
// it, and the call has to come before such content is loaded.
void RegisterCharacterTypes(engine::ComponentRegistry& registry) {
    registry.Register<NPC>("NPC");
    registry.Register<NPCDataLoader>("NPCDataLoader");
    registry.Register<NPCScheduler>("NPCScheduler");
    registry.Register<NPCBehaviours>("NPCBehaviours");
    registry.Register<NPCPerception>("NPCPerception");
    registry.Register<StaticNPCBehaviour>("StaticNPCBehaviour");
    registry.Register<PlayerDetector>("PlayerDetector");
    registry.Register<NPCExistenceChecker>("NPCExistenceChecker");
    registry.Register<NPCManager>("NPCManager");
    registry.Register<InteractableObject>("InteractableObject");
    registry.Register<CustomInteractionManager>("CustomInteractionManager");
    registry.Register<InteractableNPCModule>("InteractableNPCModule");
}

}  // namespace game

// The player-nearby sensor of a character.
#include "game/world/NPCPerception.h"

#include "engine/content/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/world/NPC.h"
#include "game/world/NPCBehaviours.h"

namespace game {

void NPCPerception::Describe(engine::FieldList<NPCPerception>& fields) {
    fields.Add("NpcComponent", &NPCPerception::NpcComponent);
}

void NPCPerception::Awake() {
    col = GetComponent<engine::Collider>();
}

void NPCPerception::Start() {
    if (!NpcComponent) {
        SetEnabled(false);
        return;
    }
    if (engine::Transform* parent = GetTransform().Parent()) {
        npcBehaviours = parent->Owner().GetComponent<NPCBehaviours>();
    }
}

void NPCPerception::OnTriggerStay(const engine::TriggerEvent& event) {
    if (!NpcComponent || NpcComponent->ignorePlayer) {
        return;
    }
    if (!npcBehaviours) {
        isPlayerNearby = true;
        Face(event);
        return;
    }
    if (!event.CompareTag("Player")) {
        return;
    }
    if (NpcComponent->IsInteractable()) {
        isPlayerNearby = true;
        npcBehaviours->AllowMove = false;
        Face(event);
    } else if (NpcComponent->IsReceptionist) {
        isPlayerNearby = true;
    }
}

void NPCPerception::OnTriggerExit(const engine::TriggerEvent& event) {
    if (!npcBehaviours) {
        isPlayerNearby = false;
        return;
    }
    if (event.CompareTag("Player")) {
        isPlayerNearby = false;
        npcBehaviours->AllowMove = true;
    }
}

void NPCPerception::Face(const engine::TriggerEvent& event) {
    engine::Transform* character = GetTransform().Parent();
    if (!character || !event.otherObject) {
        return;
    }
    // Turn about the vertical axis only: the character stays upright on sloped ground.
    engine::Vec3 target = event.otherObject->GetTransform().Position();
    target.y = character->Position().y;
    if (engine::Vec3::Distance(target, character->Position()) > 1e-3f) {
        character->LookAt(target);
    }
}

}  // namespace game

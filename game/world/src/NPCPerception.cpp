// The player-nearby sensor of a character.
#include "game/world/NPCPerception.h"

#include "engine/content/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/world/NPC.h"
#include "game/world/NPCBehaviours.h"

namespace game {

void NPCPerception::Describe(engine::FieldList<NPCPerception>& fields) {
    fields.Add("NpcComponent", &NPCPerception::NpcComponent);
}

void NPCPerception::Awake() {
    col = GetComponent<engine::Collider>();
    if (const auto* sphere = GetComponent<engine::SphereCollider>()) {
        range = sphere->radius;
    }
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
        // A character that held still for a player walking past would stand in the way, and
        // with another beside it close a narrow lane for good: it holds for a player who stands
        // by it or walks up to it.
        const bool passing = event.otherObject && PassingBy(*event.otherObject);
        npcBehaviours->AllowMove = passing;
        if (!passing) {
            Face(event);
        }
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

bool NPCPerception::PassingBy(const engine::SceneObject& player) const {
    const auto* agent = player.GetComponent<engine::NavMeshAgent>();
    const engine::Transform* character = GetTransform().Parent();
    if (!agent || !character || !agent->HasPath() || agent->IsStopped() ||
        agent->DesiredVelocity().Length() <= 0) {
        return false;
    }
    const engine::Vec3 to = agent->Destination() - character->Position();
    return engine::Vec2{to.x, to.z}.Length() > range;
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

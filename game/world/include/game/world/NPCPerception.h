#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerEvents.h"

namespace engine {
template <class T>
class FieldList;
class Collider;
class SceneObject;
}  // namespace engine

namespace game {

class NPC;
class NPCBehaviours;

/// The trigger volume around a character (on a child object) that notices the player: an
/// interactable character stops, turns to the player and reports the player as nearby; for a
/// player walking past to somewhere else it reports only.
class NPCPerception : public engine::Component, public engine::ITriggerHandler {
public:
    engine::Ref<NPC> NpcComponent;
    /// The player stands by the character; what allows a conversation.
    bool isPlayerNearby = false;
    /// Nothing reads it.
    float playerDistance = 0;
    engine::Ref<engine::Collider> col;
    engine::Ref<NPCBehaviours> npcBehaviours;

    void OnTriggerStay(const engine::TriggerEvent& event) override;
    void OnTriggerExit(const engine::TriggerEvent& event) override;

    static void Describe(engine::FieldList<NPCPerception>& fields);

protected:
    void Awake() override;
    void Start() override;

private:
    /// The player walks to a point outside the volume: past the character, not up to it.
    bool PassingBy(const engine::SceneObject& player) const;
    void Face(const engine::TriggerEvent& event);

    /// Metres from the character that the volume reaches on the ground.
    float range = 0;
};

}  // namespace game

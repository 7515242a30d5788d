#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerEvents.h"
#include "game/core/NPCData.h"

namespace engine {
template <class T>
class FieldList;
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace game {

/// An extra animation of a standing character, fired once when it starts.
class StaticNPCBehaviour : public engine::Component {
public:
    /// Name of an animator trigger.
    std::string ExtraBehaviourTrigger;
    void AddExtraBehaviour(engine::Animator& animator);

    static void Describe(engine::FieldList<StaticNPCBehaviour>& fields);
};

/// Halts a vehicle's agent while the player or a truck is in the trigger volume in front of it.
class PlayerDetector : public engine::Component, public engine::ITriggerHandler {
public:
    engine::Ref<engine::NavMeshAgent> _agent;
    /// The agent's speed when the detection began.
    float _curSpd = 0;

    void OnTriggerEnter(const engine::TriggerEvent& event) override;
    void OnTriggerExit(const engine::TriggerEvent& event) override;

    static void Describe(engine::FieldList<PlayerDetector>& fields);
};

/// Shows its object only once the player has met the character `idToCheck` (its record is
/// in the save model); hides it by scale, so the object keeps running.
class NPCExistenceChecker : public engine::Component {
public:
    std::string idToCheck;
    /// Set once the record was found; never cleared.
    bool isNPCExists = false;

    /// The saved record of that character, or nullptr.
    std::shared_ptr<NPCData> GetNPCData() const;

    static void Describe(engine::FieldList<NPCExistenceChecker>& fields);

protected:
    void OnEnable() override;
};

}  // namespace game

// The extra standing animation, the vehicle's halt for the player, and the object shown once
// a character has been met.
#include "game/world/NPCHelpers.h"

#include "engine/anim/Animator.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/core/GameData.h"

namespace game {

// Holds three scene helpers that do not call each other. One fires an animator trigger by its
// configured name, one zeroes an agent's speed when a player or truck enters and writes the stored
// speed back on exit, and one scales its object by whether a character ID is on the unlocked list
// in GameData.
void StaticNPCBehaviour::AddExtraBehaviour(engine::Animator& animator) {
    animator.SetTrigger(ExtraBehaviourTrigger);
}

void StaticNPCBehaviour::Describe(engine::FieldList<StaticNPCBehaviour>& fields) {
    fields.Add("ExtraBehaviourTrigger", &StaticNPCBehaviour::ExtraBehaviourTrigger);
}

void PlayerDetector::OnTriggerEnter(const engine::TriggerEvent& event) {
    if (!event.CompareTag("Player") && !event.CompareTag("Truck")) {
        return;
    }
    engine::Log::Info(event.otherTag + " " + Owner().Name());
    if (_agent) {
        // Saved before it is zeroed, since OnTriggerExit has no other source: an agent at 3.5
        // stores 3.5, stands at 0 and gets 3.5 back.
        _curSpd = _agent->speed;
        _agent->speed = 0;
    }
}

void PlayerDetector::OnTriggerExit(const engine::TriggerEvent& event) {
    if ((event.CompareTag("Player") || event.CompareTag("Truck")) && _agent) {
        _agent->speed = _curSpd;
    }
}

void PlayerDetector::Describe(engine::FieldList<PlayerDetector>& fields) {
    fields.Add("_agent", &PlayerDetector::_agent);
}

// Null entries are skipped, and if an ID is listed twice the first entry wins.
std::shared_ptr<NPCData> NPCExistenceChecker::GetNPCData() const {
    for (const std::shared_ptr<NPCData>& saved : GameData::Instance().UnlockedNPCList) {
        if (saved && saved->ID == idToCheck) {
            return saved;
        }
    }
    return nullptr;
}

void NPCExistenceChecker::OnEnable() {
    if (idToCheck.empty()) {
        return;
    }
    // The flag is raised here but not lowered, so once set it keeps the object shown on later
    // enables.
    if (GetNPCData()) {
        isNPCExists = true;
    }
    // Zero scale hides the object yet leaves it active. Either way the scale set in the scene is
    // overwritten.
    GetTransform().SetLocalScale(isNPCExists ? engine::Vec3::One() : engine::Vec3{});
}

void NPCExistenceChecker::Describe(engine::FieldList<NPCExistenceChecker>& fields) {
    fields.Add("idToCheck", &NPCExistenceChecker::idToCheck);
}

}  // namespace game

// The volume that redirects or teleports walkers.
#include "game/world/DestinationTrigger.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/MovementController.h"

namespace game {

// Sends a walker that enters the volume to a randomly picked destination point, either by moving
// it there at once or by giving it a new path. The volume's mesh is hidden at start, so it can
// stay visible while a map is edited.
void DestinationTrigger::Start() {
    if (auto* renderer = Owner().GetComponent<engine::MeshRenderer>()) {
        renderer->SetEnabled(false);
    }
}

void DestinationTrigger::OnTriggerEnter(const engine::TriggerEvent& event) {
    engine::SceneObject* other = event.otherObject.Get();
    if (DestinationPoints.empty() || !other || !other->GetComponent<MovementController>()) {
        return;
    }
    int pick = engine::Random::Range(0, static_cast<int>(DestinationPoints.size()));
    engine::SceneObject* point = DestinationPoints[static_cast<std::size_t>(pick)].Get();
    auto* agent = other->GetComponent<engine::NavMeshAgent>();
    // The picked slot may be an empty reference; the walker then goes on undisturbed, with no
    // second pick.
    if (!point || !agent) {
        return;
    }
    const engine::Transform& target = point->GetTransform();
    switch (NextAction) {
        case ActionToTake::Warp:
            // The position goes through the agent, which keeps it on the navigation mesh; only the
            // rotation is set directly.
            agent->Warp(target.Position());
            other->GetTransform().SetRotation(target.Rotation());
            break;
        case ActionToTake::ChangeDestination:
            agent->ResetPath();
            agent->SetDestination(target.Position());
            break;
        case ActionToTake::None:
        case ActionToTake::Destroy:
            break;
    }
}

}  // namespace game

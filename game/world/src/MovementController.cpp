// Tap to walk for the player, and the simple walkers.
#include "game/world/MovementController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/world/MapProperties.h"

namespace game {

// Drives a NavMeshAgent either from the player's taps or as a walker between waypoints or random
// points. Update first brings the agent and the animator's Speed in line with AllowMove, then
// branches on ControlType. For walkers, arrival starts WaitBeforeWander, which pauses and then
// lets ExecuteWander set the next destination; isWaitRunning keeps Update from starting a second
// wait meanwhile. For the player, TapToWalk raycasts a finished tap and sets the destination at
// once.
void MovementController::Awake() {
    agent = Owner().GetComponent<engine::NavMeshAgent>();
}

void MovementController::Start() {
    if (!agent) {
        engine::Log::Warning("Character Object " + Owner().Name() +
                             " does not have navmesh agent component, disabling.");
        SetEnabled(false);
        return;
    }
    if (ControlType == MovementControlType::NPC_WAYPOINT && !WaypointPreset.empty()) {
        StartRoutine(InitWaypoints());
    }
}

engine::Routine MovementController::InitWaypoints() {
    // The map fills its dictionary in its own Start, which may come after this one; asking sooner
    // would give a blank route and leave Waypoints empty.
    co_await engine::WaitUntil{[] {
        MapProperties* map = MapProperties::Instance();
        return map && map->WaypointDictionaryReady();
    }};
    if (const WaypointData* route = MapProperties::Instance()->GetRouteAt(WaypointPreset)) {
        Waypoints = route->WaypointList;
    }
}

void MovementController::Update() {
    UpdateAgent();
    if (!AllowMove) {
        return;
    }
    if (ControlType == MovementControlType::PLAYER) {
        TapToWalk();
        return;
    }
    if ((ControlType == MovementControlType::NPC_WAYPOINT ||
         ControlType == MovementControlType::NPC_RANDOM_AREA) &&
        agent && agent->Enabled()) {
        engine::Vec3 desired = agent->DesiredVelocity();
        // An agent that no longer wants to move also starts the wait, though ExecuteWander still
        // insists on Arrived before it sets a target.
        bool still = desired.x == 0 && desired.y == 0 && desired.z == 0;
        if ((Arrived() || still) && !isWaitRunning) {
            StartRoutine(WaitBeforeWander());
        }
    }
}

void MovementController::UpdateAgent() {
    if (!agent) {
        return;
    }
    if (!AllowMove) {
        agent->avoidancePriority = 1;
        if (agent->IsOnNavMesh()) {
            agent->SetIsStopped(true);
            if (animator) {
                animator->SetFloat("Speed", 0);
            }
        }
        return;
    }
    if (agent->IsOnNavMesh()) {
        agent->avoidancePriority = 50;
        if (agent->IsStopped()) {
            agent->SetIsStopped(false);
        }
        if (animator) {
            animator->SetFloat("Speed", agent->Velocity().Length());
        }
    }
}

void MovementController::TapToWalk() {
    engine::World& world = Owner().GetWorld();
    const auto& input = world.Service<engine::InputState>();
    if (input.TouchCount() != 1) {
        return;
    }
    engine::Touch touch = input.GetTouch(0);
    engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
    if (touch.phase == engine::TouchPhase::Began) {
        // The UI verdict is taken when the finger lands and kept until the next touch begins, so a
        // press that starts on the UI does not walk the player even if it is released over the
        // world.
        touchOnUi_ =
            events && (events->IsPointerOverGameObject(touch.fingerId) || events->IsAnySelected());
        if (touchOnUi_) {
            return;
        }
        clickPos = {touch.position.x, touch.position.y, 0};
    }
    if (touchOnUi_ || touch.phase != engine::TouchPhase::Ended) {
        return;
    }
    engine::Camera* camera = engine::Camera::Main();
    if (!camera || !agent) {
        return;
    }
    engine::RaycastFilter filter;
    filter.maxDistance = kRayLength;
    engine::RaycastHit hit;
    if (!engine::PhysicsWorld::Of(world).Raycast(camera->ScreenPointToRay(touch.position), hit,
                                                 filter) ||
        !hit.collider) {
        return;
    }
    // Travel of kTapSlop or more makes it a drag, not a tap: from (100, 100) to (103, 104) the
    // finger moved 5.
    engine::Vec2 moved = touch.position - engine::Vec2{clickPos.x, clickPos.y};
    if (moved.Length() >= kTapSlop) {
        return;
    }
    engine::Transform& self = GetTransform();
    const engine::Vec3 target = hit.collider->GetTransform().Position();
    const bool character = hit.collider->CompareTag("NPC");
    // Turning comes before the dead zone test, so a tap on a character close by still makes the
    // player face them. Dropping the height difference keeps the player upright, and the length
    // test avoids a rotation from a zero direction.
    if (character) {
        engine::Vec3 look = target - self.Position();
        look.y = 0;
        if (look.Length() > 0) {
            self.SetRotation(engine::Quat::LookRotation(look));
        }
    } else {
        // An earlier tap on a character may have left a stopping distance behind, which would end
        // this walk short of the tapped point.
        agent->stoppingDistance = 0;
    }
    if (engine::Vec3::Distance(self.Position(), target) <= kDeadZone) {
        return;
    }
    if (character) {
        WalkUpTo(hit.point);
    } else {
        agent->SetDestination(hit.point);
    }
}

bool MovementController::WalkUpTo(engine::Vec3 aim) {
    if (!agent || !agent->SetDestination(aim)) {
        return false;
    }
    const engine::Vec3 off = agent->Destination() - aim;
    // The agent's destination can lie off the aim, so that ground gap is taken from the stopping
    // distance. If kCharacterStoppingDistance were 2, a gap of 0.5 would give 1.5, and a gap of 3
    // would give 0 instead of a negative distance.
    agent->stoppingDistance =
        std::max(0.0f, kCharacterStoppingDistance - engine::Vec2{off.x, off.z}.Length());
    return true;
}

bool MovementController::Arrived() const {
    // Callers check agent first, as it is dereferenced here. While a path is pending, the
    // remaining distance does not yet describe the new target.
    return !agent->PathPending() && agent->RemainingDistance() < kArrived;
}

engine::Routine MovementController::WaitBeforeWander() {
    isWaitRunning = true;
    co_await engine::WaitSeconds{WaitDuration};
    ExecuteWander();
    isWaitRunning = false;
}

void MovementController::ExecuteWander() {
    // The object or its agent may have been switched off, or sent elsewhere, during the wait, so
    // everything is tested again.
    if (!Owner().ActiveInHierarchy() || !agent || !agent->Enabled() || !Arrived()) {
        return;
    }
    if (ControlType == MovementControlType::NPC_RANDOM_AREA) {
        // YBoundaries limits the world's z axis; the height is fixed at 0.
        agent->SetDestination({engine::Random::Range(XBoundaries.x, XBoundaries.y), 0,
                               engine::Random::Range(YBoundaries.x, YBoundaries.y)});
    } else if (ControlType == MovementControlType::NPC_WAYPOINT && !Waypoints.empty()) {
        if (waypointIterator < 0 || waypointIterator >= static_cast<int>(Waypoints.size())) {
            waypointIterator = 0;
        }
        if (engine::SceneObject* point =
                Waypoints[static_cast<std::size_t>(waypointIterator)].Get()) {
            agent->SetDestination(point->GetTransform().Position());
        }
        // Three waypoints are visited as 0, 1, 2, 0. The step is taken for an empty reference too,
        // so a lost waypoint does not hold the walker up for good.
        waypointIterator = (waypointIterator + 1) % static_cast<int>(Waypoints.size());
    }
}

}  // namespace game

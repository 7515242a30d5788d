// Character movement: standing, a route once, patrolling; holding still for the player.
#include "game/world/NPCBehaviours.h"

#include <algorithm>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"
#include "game/world/MapProperties.h"
#include "game/world/NPC.h"
#include "game/world/NPCHelpers.h"
#include "game/world/NPCManager.h"

namespace game {

namespace {

/// Avoidance priority of a character holding still for the player: others walk round it.
constexpr int kHeldPriority = 1;
constexpr int kWalkingPriority = 50;

/// Metres a standing passer-by keeps from every spawn point.
constexpr float kStandingClearance = 2.5f;
/// Metres short of its spot where a standing passer-by stops: a spot by a wall or another
/// character is not worth squeezing into.
constexpr float kStandingStop = 0.5f;
/// Seconds and metres: a passer-by going to its standing spot that gets less far than that
/// in that time is held up.
constexpr float kStandingPatience = 3;
constexpr float kStandingHeadway = 0.5f;
/// Spots a held-up passer-by heads for before it stands where it is, and the seconds it
/// stands there before it tries again.
constexpr int kStandingTries = 3;
constexpr float kStandingRest = 10;
/// Metres of open floor a standing spot wants around it (on the mesh, which walls already
/// keep an agent radius from): a passer-by standing where there is less narrows the lane for
/// the player and the others, so such a spot is taken only when the route has no better one.
constexpr float kStandingOpenFloor = 0.8f;
/// Draws of a standing spot before there is taken to be none.
constexpr int kStandingDraws = 16;

bool Moves(NPCBehaviours::MovementControlType type) {
    return type == NPCBehaviours::MovementControlType::NPC_TRAVEL ||
           type == NPCBehaviours::MovementControlType::NPC_PATROL;
}

/// Metres a standing spot keeps from every other character and from where one is going: a
/// spot taken is one the passer-by would push at for ever. From a named character it keeps
/// out of the range in which the player talks to them, so as not to crowd them.
constexpr float kStandingRoom = 1.5f;
constexpr float kNamedCharacterRoom = 3.0f;

float GroundDistance(engine::Vec3 a, engine::Vec3 b) {
    return engine::Vec2{a.x - b.x, a.z - b.z}.Length();
}

/// No other character stands at `spot` or walks to it.
bool Untaken(engine::Vec3 spot, const std::vector<engine::NavMeshAgent*>& others) {
    return std::none_of(others.begin(), others.end(), [spot](const engine::NavMeshAgent* other) {
        const NPC* npc = other->GetComponent<NPC>();
        const float room = npc && !npc->isSpawnedNpc ? kNamedCharacterRoom : kStandingRoom;
        return GroundDistance(other->GetTransform().Position(), spot) < room ||
               (other->HasPath() && GroundDistance(other->Destination(), spot) < room);
    });
}

/// Metres of open floor around `spot`, up to what a standing spot wants.
float OpenFloor(engine::Vec3 spot, const engine::NavMesh* mesh) {
    if (!mesh) {
        return kStandingOpenFloor;
    }
    return mesh->DistanceToEdge(spot, kStandingOpenFloor).value_or(0);
}

/// A point drawn uniformly along the route's legs, away from the spawn points and the other
/// characters, in the open where the draws find such a point (else the most open one drawn);
/// none when the route is a single point or every draw fell by a spawn point or a character.
std::optional<engine::Vec3> StandingSpot(const std::vector<engine::Ref<engine::SceneObject>>& route,
                                         const NPCManager* spawner, const engine::NavMesh* mesh,
                                         const std::vector<engine::NavMeshAgent*>& others) {
    std::vector<engine::Vec3> points;
    for (const engine::Ref<engine::SceneObject>& waypoint : route) {
        if (waypoint) {
            points.push_back(waypoint->GetTransform().Position());
        }
    }
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        length += engine::Vec3::Distance(points[i - 1], points[i]);
    }
    if (length <= 0) {
        return std::nullopt;
    }
    std::optional<engine::Vec3> best;
    float bestRoom = -1;
    for (int draw = 0; draw < kStandingDraws && bestRoom < kStandingOpenFloor; ++draw) {
        float along = engine::Random::Range(0.0f, length);
        for (std::size_t i = 1; i < points.size(); ++i) {
            const float leg = engine::Vec3::Distance(points[i - 1], points[i]);
            if (along <= leg || i + 1 == points.size()) {
                const float t = leg > 0 ? std::min(along / leg, 1.0f) : 0;
                const engine::Vec3 spot = points[i - 1] + (points[i] - points[i - 1]) * t;
                if ((!spawner || !spawner->NearSpawnPoint(spot, kStandingClearance)) &&
                    Untaken(spot, others)) {
                    if (const float room = OpenFloor(spot, mesh); room > bestRoom) {
                        best = spot;
                        bestRoom = room;
                    }
                }
                break;
            }
            along -= leg;
        }
    }
    return best;
}

}  // namespace

void NPCBehaviours::Describe(engine::FieldList<NPCBehaviours>& fields) {
    fields.Add("NpcComponent", &NPCBehaviours::NpcComponent);
    fields.Add("ControlType", &NPCBehaviours::ControlType);
    fields.Add("animator", &NPCBehaviours::animator);
    fields.Add("indicator", &NPCBehaviours::indicator);
    fields.Add("xBounds", &NPCBehaviours::xBounds);
    fields.Add("yBounds", &NPCBehaviours::yBounds);
    fields.Add("Waypoints", &NPCBehaviours::Waypoints);
    fields.Add("AllowMove", &NPCBehaviours::AllowMove);
    fields.Add("routeIndex", &NPCBehaviours::routeIndex);
}

void NPCBehaviours::Awake() {
    agent = GetComponent<engine::NavMeshAgent>();
}

void NPCBehaviours::Start() {
    if (!NpcComponent) {
        SetEnabled(false);
        return;
    }
    if (!agent) {
        engine::Log::Warning("Character Object " + Owner().Name() +
                             " does not have navmesh agent component, disabling.");
        SetEnabled(false);
        return;
    }
    if (ControlType != NPCBehaviours::MovementControlType::NPC_STILL) {
        if (NpcComponent->isSpawnedNpc) {
            agent->speed = 3;
            if (Moves(ControlType)) {
                agent->speed = NpcComponent->Data->MovementSpeed;
                agent->acceleration = 3;
                agent->stoppingDistance = 1;
            }
            StartRoutine(InitWaypoints());
        } else {
            agent->angularSpeed = 10000;
            if (ControlType == NPCBehaviours::MovementControlType::CAR) {
                agent->stoppingDistance = 0.5f;
            } else if (Moves(ControlType)) {
                agent->stoppingDistance = 1;
            }
            agent->speed = 3;
            agent->acceleration = 15;
        }
    } else if (StaticNPCBehaviour* extra = NpcComponent->GetStaticBehaviour(); extra && animator) {
        extra->AddExtraBehaviour(*animator);
    }
    SetIndicator(NpcComponent->IsInteractable() || NpcComponent->IsReceptionist);
}

void NPCBehaviours::SetIndicator(bool shown) {
    if (indicator) {
        indicator->SetActive(shown);
    }
}

void NPCBehaviours::Respawn() {
    Owner().SetActive(true);
    waypointIterator = 0;
    StartRoutine(InitWaypoints());
}

void NPCBehaviours::Gone() {
    if (NPCManager* manager = NPCManager::Instance(); manager && NpcComponent) {
        manager->DisposeNpc(*NpcComponent);
    }
    isWaitRunning = false;
    AllowMove = false;
    Owner().SetActive(false);
}

engine::Routine NPCBehaviours::InitWaypoints() {
    co_await engine::WaitSeconds{1};
    co_await engine::WaitUntil([] {
        MapProperties* map = MapProperties::Instance();
        return map && map->WaypointDictionaryReady();
    });
    const WaypointData* route = MapProperties::Instance()->GetRouteByIndex(routeIndex);
    if (route && !route->WaypointList.empty()) {
        Waypoints = route->WaypointList;
        AllowMove = true;
        if (ControlType == NPCBehaviours::MovementControlType::NPC_STILL && agent && NpcComponent) {
            // Standing where it appeared would block the spawn point for the life of the map:
            // a standing passer-by walks to a spot along its route and waits there.
            agent->speed = NpcComponent->Data->MovementSpeed;
            agent->stoppingDistance = kStandingStop;
            if (HeadForStandingSpot()) {
                StartRoutine(SettleWhenBlocked());
            }
        }
        co_return;
    }
    engine::Log::Error("NPC [" + Owner().Name() +
                       "]'s waypoints data has not been assigned yet. disabling NPC behavior.");
    SetEnabled(false);
}

void NPCBehaviours::Update() {
    if (!NpcComponent || !agent) {
        return;
    }
    if (NpcComponent->IsInteractable()) {
        if (!AllowMove) {
            agent->avoidancePriority = kHeldPriority;
            if (!agent->IsOnNavMesh()) {
                return;
            }
            if (!agent->IsStopped()) {
                agent->SetIsStopped(true);
            }
            if (animator) {
                animator->SetFloat("Speed", 0);
            }
            return;
        }
        if (!agent->IsOnNavMesh()) {
            return;
        }
        agent->avoidancePriority = kWalkingPriority;
        if (agent->IsStopped()) {
            agent->SetIsStopped(false);
        }
    }
    if (animator) {
        animator->SetFloat("Speed", agent->Velocity().Length());
    }
    if (ControlType == NPCBehaviours::MovementControlType::NPC_STILL || !agent->Enabled()) {
        return;
    }
    bool arrived = (!agent->PathPending() && agent->RemainingDistance() < 0.5f) ||
                   agent->DesiredVelocity() == engine::Vec3{};
    if (arrived && !isWaitRunning && AllowMove) {
        StartRoutine(WaitBeforeWander());
    }
}

bool NPCBehaviours::HeadForStandingSpot() {
    std::vector<engine::NavMeshAgent*> others =
        Owner().GetWorld().FindObjectsOfType<engine::NavMeshAgent>();
    std::erase(others, agent.Get());
    const engine::NavMesh* mesh = engine::Navigation::Of(Owner().GetWorld()).Mesh().get();
    std::optional<engine::Vec3> spot =
        StandingSpot(Waypoints, NPCManager::Instance(), mesh, others);
    return spot && agent->SetDestination(*spot);
}

engine::Routine NPCBehaviours::SettleWhenBlocked() {
    // Others in a narrow place (or holding still there for the player) can keep a passer-by
    // from its spot: rather than push at them for ever, it tries other spots, then stands
    // where it got to a while before it tries again.
    engine::Vec3 last = GetTransform().Position();
    int tries = 1;
    while (agent && agent->HasPath() && agent->RemainingDistance() > agent->stoppingDistance) {
        co_await engine::WaitSeconds{kStandingPatience};
        if (AllowMove && GroundDistance(GetTransform().Position(), last) < kStandingHeadway &&
            (tries++ == kStandingTries || !HeadForStandingSpot())) {
            agent->ResetPath();
            co_await engine::WaitSeconds{kStandingRest};
            tries = 1;
            if (!HeadForStandingSpot()) {
                co_return;
            }
        }
        last = GetTransform().Position();
    }
}

engine::Routine NPCBehaviours::WaitBeforeWander() {
    isWaitRunning = true;
    ExecuteWander();
    co_await engine::WaitSeconds{WaitDuration};
    isWaitRunning = false;
}

void NPCBehaviours::ExecuteWander() {
    if (!Owner().ActiveInHierarchy() || !agent || !agent->Enabled() || agent->PathPending() ||
        agent->RemainingDistance() > agent->stoppingDistance) {
        return;
    }
    const int count = static_cast<int>(Waypoints.size());
    switch (ControlType) {
        case NPCBehaviours::MovementControlType::NPC_PATROL:
        case NPCBehaviours::MovementControlType::CAR:
            if (count == 0) {
                return;
            }
            if (waypointIterator >= count) {
                waypointIterator = 0;
            }
            if (Waypoints[static_cast<std::size_t>(waypointIterator)]) {
                agent->SetDestination(Waypoints[static_cast<std::size_t>(waypointIterator)]
                                          ->GetTransform()
                                          .Position());
            }
            waypointIterator = (waypointIterator + 1) % count;
            return;
        case NPCBehaviours::MovementControlType::NPC_TRAVEL:
            if (waypointIterator >= count) {
                Gone();
                return;
            }
            if (Waypoints[static_cast<std::size_t>(waypointIterator)]) {
                agent->SetDestination(Waypoints[static_cast<std::size_t>(waypointIterator)]
                                          ->GetTransform()
                                          .Position());
            }
            ++waypointIterator;
            return;
        default:
            return;
    }
}

void NPCBehaviours::LateUpdate() {
    if (indicator) {
        indicator->GetTransform().SetRotation(engine::Quat());
    }
}

}  // namespace game

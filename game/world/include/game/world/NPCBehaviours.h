#pragma once

#include <array>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace game {

class NPC;

/// Moves a character on the navigation mesh: standing, walking a route once and leaving, or
/// patrolling. An interactable character holds still while the player stands by it.
class NPCBehaviours : public engine::Component {
public:
    /// How a character moves.
    enum class MovementControlType {
        /// Stands; may play an extra animation.
        NPC_STILL = 0,
        /// Walks its waypoints once in order, then leaves the map.
        NPC_TRAVEL = 1,
        /// Walks its waypoints in a loop.
        NPC_PATROL = 2,
        /// The count of the three character modes; never receives a destination.
        LENGTH = 3,
        /// A vehicle; walks its waypoints in a loop.
        CAR = 4,
    };

    engine::Ref<NPC> NpcComponent;
    MovementControlType ControlType = MovementControlType::NPC_STILL;
    /// The agent of the character's own object.
    engine::Ref<engine::NavMeshAgent> agent;
    /// May be absent.
    engine::Ref<engine::Animator> animator;
    /// Marker above an interactable character; may be absent.
    engine::Ref<engine::SceneObject> indicator;
    /// Designer values; nothing reads them.
    engine::Vec2 xBounds, yBounds;
    /// Where the character walks, in order.
    std::vector<engine::Ref<engine::SceneObject>> Waypoints;
    /// Index of the next waypoint.
    int waypointIterator = 0;
    /// Movement permitted; cleared while the player stands by an interactable character.
    bool AllowMove = false;
    /// Tracking number given by the spawner.
    int npcIndex = 0;
    /// The map route a passer-by walks.
    int routeIndex = 0;
    /// Seconds between two destination changes.
    float WaitDuration = 1;
    bool isWaitRunning = false;

    void SetIndicator(bool shown);
    /// Activates the character and sets its route up again.
    void Respawn();
    /// Hands the character back to the spawner and takes it off the map.
    void Gone();
    /// Sends the agent to the next waypoint, once it has arrived at the last one.
    void ExecuteWander();

    static void Describe(engine::FieldList<NPCBehaviours>& fields);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Routine InitWaypoints();
    engine::Routine WaitBeforeWander();
    /// Sends a standing passer-by to a free spot along its route; false when there is none.
    bool HeadForStandingSpot();
    engine::Routine SettleWhenBlocked();
};

constexpr auto EnumNames(NPCBehaviours::MovementControlType) {
    using T = NPCBehaviours::MovementControlType;
    return std::to_array<engine::EnumName<T>>({{"NPC_STILL", T::NPC_STILL},
                                               {"NPC_TRAVEL", T::NPC_TRAVEL},
                                               {"NPC_PATROL", T::NPC_PATROL},
                                               {"LENGTH", T::LENGTH},
                                               {"CAR", T::CAR}});
}

}  // namespace game

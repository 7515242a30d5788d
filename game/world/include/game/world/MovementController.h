#pragma once

#include <array>
#include <string>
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

enum class MovementControlType { NONE = 0, PLAYER = 1, NPC_WAYPOINT = 2, NPC_RANDOM_AREA = 3 };

constexpr auto EnumNames(MovementControlType) {
    using M = MovementControlType;
    return std::to_array<engine::EnumName<M>>({{"NONE", M::NONE},
                                               {"PLAYER", M::PLAYER},
                                               {"NPC_WAYPOINT", M::NPC_WAYPOINT},
                                               {"NPC_RANDOM_AREA", M::NPC_RANDOM_AREA}});
}

/// Walks its object on the navigation mesh: the player where the screen is tapped (stopping
/// short of a tapped character), a walker along a route or to random points of a rectangle.
class MovementController : public engine::Component {
public:
    /// Pixels a touch may move between press and release and still count as a tap.
    static constexpr float kTapSlop = 50;
    /// Metres short of a tapped character where the avatar stops.
    static constexpr float kCharacterStoppingDistance = 1.5f;
    /// A tapped object whose position is this close (metres) is not walked to.
    static constexpr float kDeadZone = 2.5f;
    /// Metres of path left below which a walker counts as arrived.
    static constexpr float kArrived = 0.5f;
    /// How far (metres) the tap's ray reaches.
    static constexpr float kRayLength = 1000;

    MovementControlType ControlType = MovementControlType::NONE;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> animator;
    engine::Vec3 mousePos;
    /// Screen position where the current touch began.
    engine::Vec3 clickPos;
    /// Designer list; nothing reads it.
    std::vector<std::string> NoMoveObjectTags;
    /// Random-area ranges (min, max) on the world x and z axes.
    engine::Vec2 XBoundaries, YBoundaries;
    std::vector<engine::Ref<engine::SceneObject>> Waypoints;
    /// Name of the map route loaded into Waypoints at start.
    std::string WaypointPreset;
    int waypointIterator = 0;
    bool AllowMove = true;
    /// Seconds waited before each new wander destination.
    float WaitDuration = 1;
    bool isWaitRunning = false;

    static void Describe(engine::FieldList<MovementController>& fields);

    engine::Animator* Animator() const { return animator.Get(); }
    /// Sends a walker to its next destination, when it has arrived at the last one.
    void ExecuteWander();
    /// Walks to stop kCharacterStoppingDistance short of `aim`, a point on a character. A
    /// placed character's footprint in the mesh puts the path's end off that point, and the
    /// walk stops that much sooner. False when there is no way there.
    bool WalkUpTo(engine::Vec3 aim);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void UpdateAgent();
    void TapToWalk();
    bool Arrived() const;
    engine::Routine WaitBeforeWander();
    engine::Routine InitWaypoints();

    /// The current touch began on the interface; its release is not a tap on the world.
    bool touchOnUi_ = false;
};

}  // namespace game

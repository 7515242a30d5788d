#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Walks its object over the world's navigation mesh, in one crowd with every other agent:
/// paths around obstacles, steers around other agents (a less important agent gives way to a
/// more important one), and moves and turns its object's transform each frame. Disabling it
/// (or its object) drops its path.
class NavMeshAgent : public Component {
public:
    /// Metres per second at full speed; 0 to 50.
    float speed = 3.5f;
    /// Degrees per second the object turns toward where it walks; 0 to 100000.
    float angularSpeed = 120;
    /// Metres per second squared of speeding up and slowing down; 0 to 1000.
    float acceleration = 8;
    /// Metres short of the destination where the agent stops; 0 to 100.
    float stoppingDistance = 0;
    /// Metres; the agent's size for steering around others (the mesh keeps the map's
    /// agent radius from walls); 0.05 to 2.
    float radius = 0.4f;
    /// Metres; 0.1 to 10.
    float height = 1.8f;
    /// 0 is the most important, 99 the least: an agent gives way to more important ones.
    int avoidancePriority = 50;
    /// Turn the object toward where it walks.
    bool updateRotation = true;

    static void Describe(FieldList<NavMeshAgent>& fields);

    /// Sends the agent toward the mesh point nearest to `target` (off the mesh: the nearest
    /// point on it). False when the agent is not on a navigation mesh.
    bool SetDestination(Vec3 target);
    /// Drops the current path; the agent slows to a stop.
    void ResetPath();
    /// Moves the agent (and its object) at once to the mesh point near `position`, dropping
    /// its path. False, and nothing moves, when no mesh is near it.
    bool Warp(Vec3 position);

    /// Stopped agents keep their path and slow to a stop; resuming walks it on.
    bool IsStopped() const { return stopped_; }
    void SetIsStopped(bool stopped);

    /// The destination on the mesh (the last one set).
    Vec3 Destination() const { return destination_; }
    bool HasPath() const { return hasPath_; }
    /// A path was asked for and is not computed yet.
    bool PathPending() const;
    /// Metres left along the path; 0 without one. The path to a destination that cannot be
    /// reached ends at the nearest point that can: the agent stops there, arrived.
    float RemainingDistance() const;
    /// Metres per second the agent moves now, and would move without the others in its way.
    Vec3 Velocity() const;
    Vec3 DesiredVelocity() const;
    /// The agent stands on the navigation mesh (it has joined the crowd).
    bool IsOnNavMesh() const { return crowdIndex_ >= 0; }
    /// The agent's position, then the corners of its path to the destination (debug view).
    std::vector<Vec3> PathCorners() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Navigation;
    /// Walks toward the destination again after a stop or a rejoin.
    void RequestMove();
    /// Reads the crowd's result into the transform.
    void AfterCrowdStep(float seconds);

    int crowdIndex_ = -1;
    Vec3 destination_;
    Vec3 pathEnd_;  // where the path ended when the agent arrived
    bool hasPath_ = false;
    bool stopped_ = false;
    bool arrived_ = false;
    /// Seconds it has wanted to walk and hardly moved, and the seconds left in which it walks
    /// on without giving way to the others (Navigation::ApplyPriorities).
    float heldUp_ = 0;
    float pushing_ = 0;
};

}  // namespace engine

#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class Camera;
class NavMeshAgent;

/// The navigation of a world: the mesh of the current map and the crowd of agents that walk
/// it. The world steps the crowd after every component's Update, in scaled time, and the
/// agents then move their objects.
class Navigation : public WorldService {
public:
    Navigation();
    ~Navigation() override;

    /// The world's navigation, set up (with its step) on first use.
    static Navigation& Of(World& world);

    /// Makes `mesh` the one agents walk (nullptr for none); agents rejoin it where they stand.
    void SetNavMesh(std::shared_ptr<const NavMesh> mesh);
    const std::shared_ptr<const NavMesh>& Mesh() const { return mesh_; }
    /// Agents enabled in the world, in the order they were enabled.
    const std::vector<NavMeshAgent*>& Agents() const { return agents_; }

    /// Moves every agent by `seconds` (the world calls this each frame).
    void Step(float seconds);

    // ---- used by NavMeshAgent ----
    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    /// Puts an agent that is not yet on the mesh onto it where it stands; false when there
    /// is no mesh or no mesh near it.
    bool Join(NavMeshAgent& agent);
    struct Crowd;
    Crowd* GetCrowd() const { return crowd_.get(); }

private:
    void ApplyPriorities();
    std::shared_ptr<const NavMesh> mesh_;
    std::unique_ptr<Crowd> crowd_;
    std::vector<NavMeshAgent*> agents_;
};

/// The walkable point under a screen point: where the camera's ray through it first meets
/// the world's navigation mesh; none when it misses or there is no mesh.
std::optional<Vec3> ScreenPointToNavMesh(const Camera& camera, Vec2 screenPoint,
                                         float maxDistance = 1000);

}  // namespace engine

// The world's navigation: the current mesh, the crowd, and its step after Update.
#include "engine/nav/Navigation.h"

#include <algorithm>

#include "CrowdImpl.h"
#include "NavMeshImpl.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

constexpr int kMaxAgents = 256;
/// The largest agent radius the crowd's neighbour grid is sized for.
constexpr float kMaxAgentRadius = 2;

/// Steps the world's crowd once the components have set their destinations.
class NavigationSystem : public WorldSystem {
public:
    explicit NavigationSystem(World& world) : world_(world) {}
    void AfterUpdate() override { world_.Service<Navigation>().Step(world_.deltaTime); }

private:
    World& world_;
};

}  // namespace

Navigation::Navigation() = default;
Navigation::~Navigation() = default;

Navigation& Navigation::Of(World& world) {
    if (!world.GetSystem<NavigationSystem>()) {
        world.AddSystem<NavigationSystem>(world);
    }
    return world.Service<Navigation>();
}

void Navigation::SetNavMesh(std::shared_ptr<const NavMesh> mesh) {
    for (NavMeshAgent* agent : agents_) {
        agent->crowdIndex_ = -1;
    }
    crowd_.reset();
    mesh_ = std::move(mesh);
    if (!mesh_) {
        return;
    }
    crowd_ = std::make_unique<Crowd>();
    crowd_->crowd = dtAllocCrowd();
    // With the crowd's default avoidance sampling: a coarser one saved some microseconds a
    // frame and left agents standing in narrow places that had a way round.
    crowd_->crowd->init(kMaxAgents, kMaxAgentRadius, mesh_->Internal().mesh);
}

void Navigation::Add(NavMeshAgent& agent) {
    agents_.push_back(&agent);
}

void Navigation::Remove(NavMeshAgent& agent) {
    if (crowd_ && agent.crowdIndex_ >= 0) {
        crowd_->crowd->removeAgent(agent.crowdIndex_);
    }
    agent.crowdIndex_ = -1;
    std::erase(agents_, &agent);
}

bool Navigation::Join(NavMeshAgent& agent) {
    if (agent.crowdIndex_ >= 0) {
        return true;
    }
    if (!mesh_) {
        return false;
    }
    const Vec3 at = agent.GetTransform().Position();
    const Vec3 extents{std::max(agent.radius * 2, 1.0f), agent.height,
                       std::max(agent.radius * 2, 1.0f)};
    std::optional<Vec3> onMesh = mesh_->NearestPoint(at, extents);
    if (!onMesh) {
        return false;
    }
    dtCrowdAgentParams params{};
    params.radius = agent.radius;
    params.height = agent.height;
    params.maxAcceleration = agent.acceleration;
    params.maxSpeed = agent.speed;
    params.collisionQueryRange = agent.radius * 12;
    params.pathOptimizationRange = agent.radius * 30;
    params.separationWeight = 2;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                         DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    int index = crowd_->crowd->addAgent(&onMesh->x, &params);
    if (index < 0) {
        return false;
    }
    agent.crowdIndex_ = index;
    agent.GetTransform().SetPosition(*onMesh);
    if (agent.hasPath_) {
        agent.RequestMove();
    }
    return true;
}

void Navigation::ApplyPriorities() {
    // DetourCrowd steers every agent around every neighbour. Priorities are made from that:
    // an agent with only less important agents near it walks straight and leaves the
    // avoiding to them, and so does one held up a while (NavMeshAgent::AfterCrowdStep),
    // pushing its way through.
    dtCrowd& crowd = *crowd_->crowd;
    std::vector<int> priority(static_cast<std::size_t>(crowd.getAgentCount()), 0);
    for (NavMeshAgent* agent : agents_) {
        if (agent->crowdIndex_ >= 0) {
            priority[static_cast<std::size_t>(agent->crowdIndex_)] = agent->avoidancePriority;
        }
    }
    for (NavMeshAgent* agent : agents_) {
        if (agent->crowdIndex_ < 0) {
            continue;
        }
        const dtCrowdAgent* state = crowd.getAgent(agent->crowdIndex_);
        bool yields = false;
        for (int i = 0; agent->pushing_ <= 0 && i < state->nneis; ++i) {
            if (priority[static_cast<std::size_t>(state->neis[i].idx)] <=
                agent->avoidancePriority) {
                yields = true;
                break;
            }
        }
        dtCrowdAgentParams params = state->params;
        params.radius = agent->radius;
        params.height = agent->height;
        params.maxAcceleration = agent->acceleration;
        params.maxSpeed = agent->speed;
        params.collisionQueryRange = agent->radius * 12;
        params.pathOptimizationRange = agent->radius * 30;
        params.separationWeight = yields ? 2.0f : 0.0f;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                             DT_CROWD_OPTIMIZE_TOPO |
                             (yields ? DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION : 0);
        crowd.updateAgentParameters(agent->crowdIndex_, &params);
    }
}

void Navigation::Step(float seconds) {
    if (!crowd_) {
        return;
    }
    for (NavMeshAgent* agent : agents_) {
        Join(*agent);
    }
    if (seconds <= 0) {
        return;
    }
    ApplyPriorities();
    crowd_->crowd->update(seconds, nullptr);
    for (NavMeshAgent* agent : agents_) {
        if (agent->crowdIndex_ >= 0) {
            agent->AfterCrowdStep(seconds);
        }
    }
}

std::optional<Vec3> ScreenPointToNavMesh(const Camera& camera, Vec2 screenPoint,
                                         float maxDistance) {
    const auto& mesh = Navigation::Of(camera.Owner().GetWorld()).Mesh();
    if (!mesh) {
        return std::nullopt;
    }
    return mesh->Raycast(camera.ScreenPointToRay(screenPoint), maxDistance);
}

}  // namespace engine

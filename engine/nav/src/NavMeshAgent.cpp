// An agent of the crowd: its requests and what it reads back each frame.
#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>

#include <cmath>

#include "CrowdImpl.h"
#include "NavMeshImpl.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/Navigation.h"

namespace engine {

namespace {

/// How far off the mesh a destination may be and still find its nearest mesh point.
constexpr Vec3 kDestinationExtents{100, 50, 100};
/// Metres under which an agent without a stopping distance counts as arrived.
constexpr float kArrived = 0.05f;
/// An agent moving at less than this share of the speed it wants is held up; held up this
/// many seconds, it walks on without giving way for the next seconds: where everyone near
/// gives way to everyone (a narrow place, a knot of walkers) nobody would move otherwise.
constexpr float kHeldUpShare = 0.25f;
constexpr float kHeldUpSeconds = 0.75f;
constexpr float kPushSeconds = 1.5f;

Navigation& NavOf(const Component& c) {
    return Navigation::Of(c.Owner().GetWorld());
}

float Horizontal(Vec3 v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

}  // namespace

void NavMeshAgent::Describe(FieldList<NavMeshAgent>& fields) {
    fields.Add("speed", &NavMeshAgent::speed).Range(0, 50).Unit("metres per second");
    fields.Add("angularSpeed", &NavMeshAgent::angularSpeed)
        .Range(0, 100000)
        .Unit("degrees per second");
    fields.Add("acceleration", &NavMeshAgent::acceleration)
        .Range(0, 1000)
        .Unit("metres per second squared");
    fields.Add("stoppingDistance", &NavMeshAgent::stoppingDistance).Range(0, 100).Unit("metres");
    fields.Add("radius", &NavMeshAgent::radius).Range(0.05, 2).Unit("metres");
    fields.Add("height", &NavMeshAgent::height).Range(0.1, 10).Unit("metres");
    fields.Add("avoidancePriority", &NavMeshAgent::avoidancePriority).Range(0, 99);
    fields.Add("updateRotation", &NavMeshAgent::updateRotation);
}

void NavMeshAgent::OnEnable() {
    Navigation& nav = NavOf(*this);
    nav.Add(*this);
    nav.Join(*this);
}

void NavMeshAgent::OnDisable() {
    NavOf(*this).Remove(*this);
    // A path outlives neither the agent nor its object: brought back (from a pool, say) it
    // stands where it is put instead of having "arrived" somewhere far away.
    hasPath_ = false;
    arrived_ = false;
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    Navigation& nav = NavOf(*this);
    if (!nav.Join(*this)) {
        return false;
    }
    std::optional<Vec3> onMesh = nav.Mesh()->NearestPoint(target, kDestinationExtents);
    if (!onMesh) {
        return false;
    }
    destination_ = *onMesh;
    hasPath_ = true;
    arrived_ = false;
    RequestMove();
    return true;
}

void NavMeshAgent::RequestMove() {
    Navigation::Crowd* crowd = NavOf(*this).GetCrowd();
    if (!crowd || crowdIndex_ < 0) {
        return;
    }
    if (stopped_ || arrived_) {
        const float zero[3] = {0, 0, 0};
        crowd->crowd->requestMoveVelocity(crowdIndex_, zero);
        return;
    }
    const NavMesh::Impl& mesh = NavOf(*this).Mesh()->Internal();
    const float extents[3] = {1, 2, 1};
    dtPolyRef ref = 0;
    float point[3];
    mesh.query->findNearestPoly(&destination_.x, extents, &mesh.filter, &ref, point);
    if (ref) {
        crowd->crowd->requestMoveTarget(crowdIndex_, ref, point);
    }
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    arrived_ = false;
    if (Navigation::Crowd* crowd = NavOf(*this).GetCrowd(); crowd && crowdIndex_ >= 0) {
        crowd->crowd->resetMoveTarget(crowdIndex_);
    }
}

bool NavMeshAgent::Warp(Vec3 position) {
    Navigation& nav = NavOf(*this);
    if (!nav.Mesh()) {
        return false;
    }
    const Vec3 extents{std::max(radius * 2, 1.0f), height, std::max(radius * 2, 1.0f)};
    std::optional<Vec3> onMesh = nav.Mesh()->NearestPoint(position, extents);
    if (!onMesh) {
        return false;
    }
    if (crowdIndex_ >= 0) {
        nav.GetCrowd()->crowd->removeAgent(crowdIndex_);
        crowdIndex_ = -1;
    }
    hasPath_ = false;
    arrived_ = false;
    GetTransform().SetPosition(*onMesh);
    return nav.Join(*this);
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    if (stopped_ == stopped) {
        return;
    }
    stopped_ = stopped;
    if (hasPath_) {
        RequestMove();
    }
}

bool NavMeshAgent::PathPending() const {
    Navigation::Crowd* crowd = NavOf(*this).GetCrowd();
    if (!hasPath_ || !crowd || crowdIndex_ < 0) {
        return false;
    }
    const unsigned char state = crowd->crowd->getAgent(crowdIndex_)->targetState;
    return state == DT_CROWDAGENT_TARGET_REQUESTING ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

std::vector<Vec3> NavMeshAgent::PathCorners() const {
    Navigation::Crowd* crowd = NavOf(*this).GetCrowd();
    if (!crowd || crowdIndex_ < 0) {
        return {};
    }
    const dtCrowdAgent* agent = crowd->crowd->getAgent(crowdIndex_);
    std::vector<Vec3> corners{ToVec3(agent->npos)};
    if (!hasPath_ || arrived_) {
        return corners;
    }
    for (int i = 0; i < agent->ncorners; ++i) {
        corners.push_back(ToVec3(&agent->cornerVerts[i * 3]));
    }
    const bool reachesEnd =
        agent->ncorners > 0 && (agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END);
    if (!reachesEnd) {
        // The corridor beyond the first corners is not straightened yet: the rest of the way
        // is counted as the straight line to its end (the destination, or the nearest point
        // to it that can be reached).
        corners.push_back(ToVec3(agent->corridor.getTarget()));
    }
    return corners;
}

float NavMeshAgent::RemainingDistance() const {
    if (!hasPath_) {
        return 0;
    }
    if (PathPending()) {
        // The crowd still holds the corners of the previous path.
        return Vec3::Distance(GetTransform().Position(), destination_);
    }
    if (arrived_) {
        return Vec3::Distance(GetTransform().Position(), pathEnd_);
    }
    std::vector<Vec3> corners = PathCorners();
    if (corners.size() == 1) {
        return Vec3::Distance(corners[0], destination_);
    }
    float total = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        total += Vec3::Distance(corners[i - 1], corners[i]);
    }
    return total;
}

Vec3 NavMeshAgent::Velocity() const {
    Navigation::Crowd* crowd = NavOf(*this).GetCrowd();
    return crowd && crowdIndex_ >= 0 ? ToVec3(crowd->crowd->getAgent(crowdIndex_)->vel) : Vec3{};
}

Vec3 NavMeshAgent::DesiredVelocity() const {
    // An agent that has arrived wants to go nowhere, whatever the crowd's steering of its
    // standing still leaves in its desired velocity.
    if (hasPath_ && arrived_) {
        return {};
    }
    Navigation::Crowd* crowd = NavOf(*this).GetCrowd();
    return crowd && crowdIndex_ >= 0 ? ToVec3(crowd->crowd->getAgent(crowdIndex_)->dvel) : Vec3{};
}

void NavMeshAgent::AfterCrowdStep(float seconds) {
    dtCrowdAgent* agent = NavOf(*this).GetCrowd()->crowd->getEditableAgent(crowdIndex_);
    GetTransform().SetPosition(ToVec3(agent->npos));
    if (hasPath_ && !arrived_ && !PathPending() &&
        agent->targetState == DT_CROWDAGENT_TARGET_VALID &&
        RemainingDistance() <= std::max(stoppingDistance, kArrived)) {
        // Arrived: stand still where it is, keeping the path as done. A destination that
        // cannot be reached ends where its path does: the way left is measured from there.
        pathEnd_ = ToVec3(agent->corridor.getTarget());
        arrived_ = true;
        RequestMove();
        dtVset(agent->vel, 0, 0, 0);
        dtVset(agent->dvel, 0, 0, 0);
        dtVset(agent->nvel, 0, 0, 0);
    }
    const Vec3 velocity = ToVec3(agent->vel);
    const float wanted = hasPath_ && !arrived_ && !stopped_ ? Horizontal(ToVec3(agent->dvel)) : 0;
    heldUp_ = wanted > 0 && Horizontal(velocity) < kHeldUpShare * wanted ? heldUp_ + seconds : 0;
    pushing_ = std::max(0.0f, pushing_ - seconds);
    if (heldUp_ >= kHeldUpSeconds) {
        heldUp_ = 0;
        pushing_ = kPushSeconds;
    }
    if (updateRotation && Horizontal(velocity) > 0.05f) {
        const float target = std::atan2(velocity.x, velocity.z) * kRadToDeg;
        const float current = GetTransform().EulerAngles().y;
        float delta = std::fmod(target - current + 540.0f, 360.0f) - 180.0f;
        const float step = angularSpeed * seconds;
        delta = std::max(-step, std::min(step, delta));
        GetTransform().SetRotation(Quat::Euler({0, current + delta, 0}));
    }
}

}  // namespace engine

// NavMeshAgent on a real navigation mesh built from a scene file: paths around obstacles,
// stopping distance, warp, reset, stop and resume, destinations off the mesh or out of reach,
// solid obstacles, priorities.
#include <cmath>

#include "NavFixture.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/Navigation.h"
#include "engine/render/Camera.h"

namespace nav_test {
namespace {

// Length on the ground plane. Height is left out because the checks concern where an agent walks,
// not how far it sits above or below the floor: (3, 9, 4) gives 5.
float Flat(Vec3 v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

/// A floor with a 1 m thick wall across x = 0 from z = -5 to z = 5.
class WalledYard : public NavTest {
protected:
    // The wall covers x from -0.5 to 0.5 and the walker starts west of it with a stopping distance
    // of 1, which tests that need an exact arrival set to 0. Load() returns an error text, empty
    // on success.
    void SetUp() override {
        WriteScene("Yard", {Surface(R"(, "useCache": false)"), Floor(), Box("wall", 0, 0, 1, 10),
                            AgentObject("walker", -5, 0, R"("stoppingDistance": 1)")});
        ASSERT_EQ(Load("Yard"), "");
        agent = Agent("walker");
        ASSERT_NE(agent, nullptr);
    }
    // Owned by the loaded scene's object and null until SetUp() has found it.
    NavMeshAgent* agent = nullptr;
};

TEST_F(WalledYard, AnAgentWalksAroundTheWallAndStopsWithinItsStoppingDistance) {
    ASSERT_TRUE(agent->IsOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    EXPECT_TRUE(agent->PathPending()) << "the path is computed by the next step";
    // Collected on every step by the condition below, since the final position alone cannot tell
    // which way the agent went.
    float widest = 0;
    bool enteredWall = false;
    bool arrived = StepUntil(
        [&] {
            Vec3 p = agent->GetTransform().Position();
            widest = std::max(widest, std::fabs(p.z));
            enteredWall = enteredWall || (std::fabs(p.x) < 0.5f && std::fabs(p.z) < 5);
            // The order matters: until the path is computed, the remaining distance says nothing
            // about the new destination. Zero velocity makes sure the agent has stopped and is not
            // just passing the 1 m mark.
            return !agent->PathPending() && agent->RemainingDistance() <= 1 &&
                   Flat(agent->Velocity()) == 0;
        },
        20);
    ASSERT_TRUE(arrived) << "at " << agent->GetTransform().Position().x << ", "
                         << agent->GetTransform().Position().z;
    EXPECT_FALSE(enteredWall);
    EXPECT_GT(widest, 5) << "the path goes round the end of the wall";
    const float left = Vec3::Distance(agent->GetTransform().Position(), {5, 0, 0});
    EXPECT_LE(left, 1.05f);
    EXPECT_GT(left, 0.8f) << "it stops at its stopping distance, not at the point";
    // Arriving keeps the path, unlike Warp() or ResetPath(), so HasPath() cannot be used to tell
    // that an agent has arrived.
    EXPECT_TRUE(agent->HasPath());
    EXPECT_EQ(Flat(agent->DesiredVelocity()), 0);
}

TEST_F(WalledYard, TheAgentTurnsTowardWhereItWalks) {
    // Fast enough for the turn to be over well within the second that follows. Forward is a unit
    // vector, so z near 1 means facing along +z.
    agent->angularSpeed = 720;
    agent->SetDestination({-5, 0, 8});  // straight ahead along +z
    StepSeconds(1);
    EXPECT_NEAR(agent->GetTransform().Forward().z, 1, 0.05f);
}

TEST_F(WalledYard, WarpMovesAtOnceAndRefusesPointsFarFromTheMesh) {
    // One step computes the path, so there is one for the warp to drop.
    agent->SetDestination({5, 0, 0});
    world.Step(kFrame);
    ASSERT_TRUE(agent->Warp({-3, 0, 7}));
    Vec3 p = agent->GetTransform().Position();
    EXPECT_NEAR(p.x, -3, 0.01f);
    EXPECT_NEAR(p.z, 7, 0.01f);
    EXPECT_FALSE(agent->HasPath()) << "a warp drops the path";
    // If the old destination were still followed, the agent would have left x = -3 by now.
    StepSeconds(0.5f);
    EXPECT_NEAR(agent->GetTransform().Position().x, -3, 0.01f) << "and the agent stays";

    // The floor ends at x = 10, far from this point. A refused warp must leave the agent where it
    // was and still on the mesh.
    EXPECT_FALSE(agent->Warp({60, 0, 60}));
    EXPECT_NEAR(agent->GetTransform().Position().x, -3, 0.01f);
    EXPECT_TRUE(agent->IsOnNavMesh());
}

TEST_F(WalledYard, AStoppedAgentHaltsKeepingItsPathAndResumesIt) {
    agent->stoppingDistance = 0;
    agent->SetDestination({-5, 0, 8});
    // The agent has to be moving before it is stopped, or the halt would prove nothing. It then
    // gets 1.5 s to brake before its resting place is recorded.
    StepSeconds(0.5f);
    ASSERT_GT(Flat(agent->Velocity()), 0.5f);
    agent->SetIsStopped(true);
    StepSeconds(1.5f);
    EXPECT_LT(Flat(agent->Velocity()), 0.01f);
    const Vec3 halted = agent->GetTransform().Position();
    StepSeconds(0.5f);
    EXPECT_LT(Vec3::Distance(agent->GetTransform().Position(), halted), 0.01f);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_GT(agent->RemainingDistance(), 1);

    // No new SetDestination() call: reaching the end shows that the path kept while stopped is
    // taken up again.
    agent->SetIsStopped(false);
    ASSERT_TRUE(StepUntil([&] { return agent->RemainingDistance() < 0.1f; }, 10));
    EXPECT_LT(Vec3::Distance(agent->GetTransform().Position(), {-5, 0, 8}), 0.1f);
}

TEST_F(WalledYard, ResetPathDropsThePathAndTheAgentComesToRest) {
    agent->SetDestination({-5, 0, 8});
    StepSeconds(0.5f);
    // Path, pending flag and remaining distance clear at once, while the velocity needs some steps
    // to fall. An agent without a path reports 0 left, so a remaining distance of 0 does not by
    // itself mean arrival.
    agent->ResetPath();
    EXPECT_FALSE(agent->HasPath());
    EXPECT_FALSE(agent->PathPending());
    EXPECT_EQ(agent->RemainingDistance(), 0);
    StepSeconds(1.5f);
    EXPECT_LT(Flat(agent->Velocity()), 0.01f);
    EXPECT_LT(agent->GetTransform().Position().z, 6) << "it did not walk on to the end";
}

TEST_F(WalledYard, ADestinationOffTheMeshGoesToTheNearestPointOnIt) {
    agent->stoppingDistance = 0;
    // Accepted although it lies 20 m past the floor's edge: the goal moves to the nearest mesh
    // point, and Destination() returns that point at once, before any step.
    ASSERT_TRUE(agent->SetDestination({30, 0, 8}));
    const Vec3 goal = agent->Destination();
    EXPECT_GT(goal.x, 9.4f);
    EXPECT_LE(goal.x, 10) << "the floor ends at x = 10, less the agent radius";
    EXPECT_NEAR(goal.z, 8, 0.1f);
    ASSERT_TRUE(StepUntil([&] { return agent->RemainingDistance() < 0.1f; }, 20));
    EXPECT_LT(Vec3::Distance(agent->GetTransform().Position(), goal), 0.1f);
}

TEST_F(WalledYard, ACameraRayFindsTheWalkablePointUnderAScreenPoint) {
    SceneObject& eye = world.CreateObject("Eye");
    eye.GetTransform().SetPosition({-6, 10, 2});
    // The target is shifted by 0.001 in z because a view straight down is parallel to the up axis,
    // which leaves LookAt() no way to choose a sideways direction.
    eye.GetTransform().LookAt({-6, 0, 2.001f});
    Camera& camera = eye.AddComponent<Camera>();
    // The ray through the middle of the screen is the camera's forward axis, so it must hit the
    // looked-at point whatever the field of view or screen shape.
    const Vec2 centre{world.screenWidth / 2.0f, world.screenHeight / 2.0f};
    std::optional<Vec3> hit = ScreenPointToNavMesh(camera, centre);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->x, -6, 0.05f);
    EXPECT_NEAR(hit->z, 2, 0.05f);
    EXPECT_NEAR(hit->y, 0, 0.1f);

    eye.GetTransform().LookAt({-6, 20, 30});  // at the sky
    EXPECT_FALSE(ScreenPointToNavMesh(camera, centre).has_value());
}

TEST_F(WalledYard, FrozenTimeHoldsEveryAgent) {
    agent->SetDestination({-5, 0, 8});
    StepSeconds(0.3f);
    const Vec3 before = agent->GetTransform().Position();
    world.timeScale = 0;  // a minigame is open
    StepSeconds(1);
    // Compared exactly: with a time scale of 0 not even a small drift is allowed, although the
    // agent was walking when time froze.
    EXPECT_EQ(agent->GetTransform().Position(), before);
    world.timeScale = 1;
    StepSeconds(0.3f);
    EXPECT_GT(Vec3::Distance(agent->GetTransform().Position(), before), 0.3f);
}

TEST_F(NavTest, AnAgentWaitingOffAnyMeshJoinsTheMapWhenItLoadsAndWalksOn) {
    SceneObject& avatar = world.CreateObject("Avatar");
    // The avatar belongs to no scene file and has to outlive both loads below.
    KeepAcrossSceneLoads(avatar);
    avatar.GetTransform().SetPosition({-5, 0, 5});
    NavMeshAgent& agent = avatar.AddComponent<NavMeshAgent>();
    // Without a mesh the requests fail with false and are not queued, so the destination has to be
    // given again once the agent has joined.
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({5, 0, 5}));
    EXPECT_FALSE(agent.Warp({0, 0, 0}));

    WriteScene("Yard", {Surface(R"(, "useCache": false)"), Floor()});
    ASSERT_EQ(Load("Yard"), "");
    world.Step(kFrame);
    ASSERT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({5, 0, 5}));
    // Walks part of the 10 m, so that the second load catches the agent on its way.
    StepSeconds(1);

    ASSERT_EQ(Load("Yard"), "") << "the map loads again: a new mesh, the same agent";
    world.Step(kFrame);
    EXPECT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(StepUntil([&] { return agent.RemainingDistance() < 0.1f; }, 10))
        << "it rejoined where it stood and kept its destination";
    EXPECT_LT(Flat(avatar.GetTransform().Position() - Vec3{5, 0, 5}), 0.1f);
}

TEST_F(WalledYard, DisablingTheAgentDropsItsPath) {
    agent->SetDestination({5, 0, 0});
    StepSeconds(0.5f);
    // The object is moved while inactive. Once active again, the agent must take up the new place
    // and neither jump back to the old one nor resume the old walk.
    agent->Owner().SetActive(false);
    agent->GetTransform().SetPosition({-5, 0, 8});  // back from a pool somewhere else
    agent->Owner().SetActive(true);
    StepSeconds(0.5f);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->RemainingDistance(), 0);
    EXPECT_LT(Flat(agent->GetTransform().Position() - Vec3{-5, 0, 8}), 0.05f);
    ASSERT_TRUE(agent->SetDestination({-5, 0, 5}));
    EXPECT_TRUE(StepUntil(
        [&] {
            // The stopping distance of 1 plus 0.1 m of slack.
            return Flat(agent->GetTransform().Position() - Vec3{-5, 0, 5}) < 1.1f;
        },
        5));
}

/// Obstacle geometry is solid however tall: the floor inside a 3 m block (room for an
/// agent to stand, as Recast sees it) or inside a walled pen is no place to walk to.
class Enclosures : public NavTest {
protected:
    // The block spans x -6 to -2, z -2 to 2 and y 0 to 3. The pen is centred on x = 5 with its
    // outer faces 2.4 m from the middle; the side walls reach z = 2 and -2, where the inner faces
    // of the north and south walls begin, so no corner leaves a gap.
    void SetUp() override {
        const std::string block = R"({"id": "block", "transform": {"position": [-4, 1.5, 0],
            "scale": [4, 3, 4]}, "components": [{"type": "NavMeshSource",
            "fields": {"area": "OBSTACLE"}}]})";
        WriteScene("Pens", {Surface(R"(, "useCache": false)"), Floor(), block,
                            Box("north", 5, 2.2f, 4.8f, 0.4f), Box("south", 5, -2.2f, 4.8f, 0.4f),
                            Box("east", 7.2f, 0, 0.4f, 4), Box("west", 2.8f, 0, 0.4f, 4),
                            AgentObject("walker", 0, 7, R"("stoppingDistance": 0.5)")});
        ASSERT_EQ(Load("Pens"), "");
        agent = Agent("walker");
        ASSERT_NE(agent, nullptr);
    }
    // An idle agent without a path has 0 left and passes too, so tests first assert that
    // SetDestination() succeeded.
    bool Arrived() {
        return !agent->PathPending() && Flat(agent->Velocity()) == 0 &&
               agent->RemainingDistance() <= agent->stoppingDistance;
    }
    NavMeshAgent* agent = nullptr;
};

TEST_F(Enclosures, TheFloorInsideATallObstacleIsNotWalkable) {
    const auto& mesh = Navigation::Of(world).Mesh();
    ASSERT_TRUE(mesh);
    // The search reaches at most 1.5 m sideways, within the block's half-width of 2 m, so a hit
    // could come from nothing but the floor under the block.
    EXPECT_FALSE(mesh->NearestPoint({-4, 0, 0}, {1.5f, 1, 1.5f}).has_value());
    ASSERT_TRUE(agent->SetDestination({-4, 0, 0}));
    EXPECT_GE(Flat(agent->Destination() - Vec3{-4, 0, 0}), 2) << "its side is the nearest";
    ASSERT_TRUE(StepUntil([&] { return Arrived(); }, 20));
}

TEST_F(Enclosures, AnAgentSentIntoAClosedPenStopsAtItsWallAsArrived) {
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    ASSERT_TRUE(StepUntil([&] { return Arrived(); }, 20))
        << "at " << agent->GetTransform().Position().x << ", " << agent->GetTransform().Position().z
        << ", " << agent->RemainingDistance() << " left";
    const Vec3 at = agent->GetTransform().Position();
    // Outside the pen's walls (2.4 m each way from its middle at x = 5), by one of them.
    const float outX = std::max(std::fabs(at.x - 5) - 2.4f, 0.0f);
    const float outZ = std::max(std::fabs(at.z) - 2.4f, 0.0f);
    EXPECT_GT(outX + outZ, 0) << "at " << at.x << ", " << at.z;
    EXPECT_LT(std::hypot(outX, outZ), 1.2f) << "at " << at.x << ", " << at.z;
    EXPECT_EQ(Flat(agent->DesiredVelocity()), 0);
    StepSeconds(1);
    EXPECT_TRUE(Arrived()) << "and it stays arrived";
}

TEST_F(NavTest, AWalkerHeldUpInACorridorPushesPastAnAgentStandingInIt) {
    // The corridor's floor is 0.8 m wide once the walls keep an agent's radius: too narrow to
    // pass a standing agent without shoving it aside, and the walker gives way to one more
    // important than itself until it has been held up a while.
    WriteScene("Corridor", {Surface(R"(, "useCache": false)"), Floor(),
                            Box("north", 0, 0.9f, 16, 0.4f), Box("south", 0, -0.9f, 16, 0.4f),
                            AgentObject("stander", 0, 0, R"("avoidancePriority": 1)"),
                            AgentObject("walker", -6, 0, R"("avoidancePriority": 50)")});
    // The walls' inner faces are at z = 0.7 and -0.7, and the stander is in the middle of the only
    // short way east. A lower priority number means more important, so the walker is the one that
    // gives way.
    ASSERT_EQ(Load("Corridor"), "");
    NavMeshAgent* walker = Agent("walker");
    NavMeshAgent* stander = Agent("stander");
    ASSERT_TRUE(walker->SetDestination({6, 0, 0}));
    EXPECT_TRUE(StepUntil([&] { return walker->GetTransform().Position().x > 5.5f; }, 12))
        << "the walker stopped at x = " << walker->GetTransform().Position().x;
    const Vec3 stood = stander->GetTransform().Position();
    // Measured from the origin, where the stander started.
    EXPECT_LT(Flat(stood), 1) << "the stander is shoved aside, not away";
}

class Crossing : public NavTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// Each agent is named for the direction it walks in, not for the side it starts on. The parameters
// are the priorities of east and west, in that order.
TEST_P(Crossing, TheLessImportantAgentGivesWay) {
    auto [eastPriority, westPriority] = GetParam();
    WriteScene(
        "Open",
        {Surface(R"(, "useCache": false)"), Floor(),
         AgentObject("east", -6, 0, R"("avoidancePriority": )" + std::to_string(eastPriority)),
         AgentObject("west", 6, 0.1f, R"("avoidancePriority": )" + std::to_string(westPriority))});
    ASSERT_EQ(Load("Open"), "");
    NavMeshAgent* east = Agent("east");
    NavMeshAgent* west = Agent("west");
    east->SetDestination({6, 0, 0});
    // West's line runs at z = 0.1, so the two do not meet exactly head-on, where neither side
    // would be the nearer one to swerve to.
    west->SetDestination({-6, 0, 0.1f});
    float eastSwerve = 0, westSwerve = 0, closest = 100;
    bool done = StepUntil(
        [&] {
            Vec3 e = east->GetTransform().Position(), w = west->GetTransform().Position();
            eastSwerve = std::max(eastSwerve, std::fabs(e.z));
            // Each swerve is measured from the agent's own line, z = 0 for east and z = 0.1 for
            // west; without the subtraction west would start with a head start of 0.1.
            westSwerve = std::max(westSwerve, std::fabs(w.z - 0.1f));
            closest = std::min(closest, Flat(e - w));
            return east->RemainingDistance() < 0.2f && west->RemainingDistance() < 0.2f;
        },
        20);
    ASSERT_TRUE(done);
    EXPECT_GT(closest, 0.45f) << "they pass without walking through each other";
    // With 10 against 90 east is the more important one and keeps closer to its line, while west
    // bends further.
    if (eastPriority < westPriority) {
        EXPECT_LT(eastSwerve, westSwerve);
    } else {
        EXPECT_GT(eastSwerve, westSwerve);
    }
}

// The same crossing with the priorities swapped, so the outcome cannot come from the agents' names
// or the order they were created in.
INSTANTIATE_TEST_SUITE_P(Priorities, Crossing,
                         ::testing::Values(std::pair{10, 90}, std::pair{90, 10}),
                         [](const auto& info) {
                             // GoogleTest needs suffixes that are unique and made of letters,
                             // digits or underscores, so the pair is turned into a word.
                             return info.param.first < info.param.second ? "EastGoesFirst"
                                                                         : "WestGoesFirst";
                         });

}  // namespace
}  // namespace nav_test

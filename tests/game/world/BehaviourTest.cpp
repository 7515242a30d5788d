// Standing, walking a route once, patrolling; the perception of the player; the vehicle's
// halt for the player or a truck.
#include "CharacterFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/world/MovementController.h"
#include "game/world/NPCBehaviours.h"
#include "game/world/NPCHelpers.h"
#include "game/world/NPCPerception.h"

namespace game::testing {
namespace {

using Mode = NPCBehaviours::MovementControlType;

class BehaviourTest : public CharacterTest {
protected:
    /// A passer-by made now, walking the three first points of the lobby route in `mode`.
    NPC* Walker(Mode mode, bool interactable) {
        // The avatar starts beside the lobby route: it goes to the canteen, out of the way.
        MovePlayer(world.FindObject("Canteen_3")->GetTransform().Position());
        NPCManager* spawner = NPCManager::Instance();
        EXPECT_NE(spawner, nullptr);
        // The new passer-by is added at the end of the spawner's list, which is why it is read
        // from the back.
        spawner->GenerateNpc();
        NPC* npc = spawner->npcs.back().Get();
        runner.StepSeconds(1.5f);  // its route is set up after a second
        // These settings replace the route and mode the spawner chose. They must come after the
        // wait above, or the delayed setup would overwrite them.
        npc->Behavior->ControlType = mode;
        npc->Behavior->Waypoints = {world.FindObject("Lobby_0"), world.FindObject("Lobby_1"),
                                    world.FindObject("Lobby_2")};
        npc->Behavior->waypointIterator = 0;
        npc->Behavior->agent->speed = 3;
        npc->Behavior->AllowMove = true;
        // Starts at a point outside the three-point route, so even the first destination, Lobby_0,
        // has to be walked to. ResetPath then drops any path still left from the spawner's own
        // route.
        npc->Behavior->agent->Warp(world.FindObject("Lobby_3")->GetTransform().Position());
        npc->Behavior->agent->ResetPath();
        if (interactable) {
            npc->EnableInteraction();
        } else {
            npc->DisableInteraction();
        }
        return npc;
    }
    /// Steps until `done` or `seconds`, noting each new destination of the agent with its time.
    std::vector<std::pair<std::string, float>> Follow(NPC& npc, float seconds,
                                                      const std::function<bool()>& done) {
        std::vector<std::pair<std::string, float>> visits;
        // No real destination lies this far out, so the first one always counts as new.
        engine::Vec3 last{1e9f, 0, 0};
        float clock = 0;
        while (clock < seconds && !done()) {
            runner.Step();
            clock += runner.FrameSeconds();
            // Without a path the destination says nothing, and a character back in the pool is
            // inactive, so such frames are passed over.
            if (!npc.Owner().ActiveSelf() || !npc.Behavior->agent->HasPath()) {
                continue;
            }
            engine::Vec3 destination = npc.Behavior->agent->Destination();
            // A visit is noted when the destination changes, not on arrival; its time is therefore
            // the moment the character sets out for that point.
            if (engine::Vec3::Distance(destination, last) > 0.01f) {
                last = destination;
                for (const char* name : {"Lobby_0", "Lobby_1", "Lobby_2"}) {
                    // The agent's destination may differ slightly from the marker's position,
                    // hence the tolerance of 0.6. A destination near none of the three is
                    // remembered but not noted.
                    if (engine::Vec3::Distance(world.FindObject(name)->GetTransform().Position(),
                                               destination) < 0.6f) {
                        visits.emplace_back(name, clock);
                    }
                }
            }
        }
        return visits;
    }
};

TEST_F(BehaviourTest, AStandingCharacterStaysWhereItWasPlaced) {
    StartOnMap();
    NPC* npc = Character("kantor_staf_it");
    engine::Vec3 at = npc->GetTransform().Position();
    runner.StepSeconds(5);
    EXPECT_EQ(npc->Behavior->ControlType, Mode::NPC_STILL);
    // The small allowance is for the agent settling; walking for five seconds would go far beyond
    // it.
    EXPECT_LT(engine::Vec3::Distance(npc->GetTransform().Position(), at), 0.05f);
}

TEST_F(BehaviourTest, ATravellerWalksItsRouteOnceThenGoesBackToThePool) {
    StartOnMap();
    NPC* npc = Walker(Mode::NPC_TRAVEL, false);
    // The end of the route shows as the character being switched off, so that is what stops the
    // wait; 60 s is the limit.
    auto visits = Follow(*npc, 60, [npc] { return !npc->Owner().ActiveSelf(); });
    ASSERT_EQ(visits.size(), 3u);
    EXPECT_EQ(visits[0].first, "Lobby_0");
    EXPECT_EQ(visits[1].first, "Lobby_1");
    EXPECT_EQ(visits[2].first, "Lobby_2");
    EXPECT_FALSE(npc->Owner().ActiveSelf());
    // Going back to the pool has two halves: the object is counted under its template, and the
    // spawner's list of living passers-by no longer holds it.
    EXPECT_EQ(NPCManager::Instance()->pool->PooledCount(npc->Data->TemplateID), 1u);
    EXPECT_EQ(
        std::find(NPCManager::Instance()->npcs.begin(), NPCManager::Instance()->npcs.end(), npc),
        NPCManager::Instance()->npcs.end());
}

TEST_F(BehaviourTest, APatrolWrapsToItsFirstPointAndDestinationsChangeAtLeastASecondApart) {
    StartOnMap();
    NPC* npc = Walker(Mode::NPC_PATROL, false);
    std::vector<std::pair<std::string, float>> visits;
    visits = Follow(*npc, 60, [&visits] { return visits.size() >= 5; });
    ASSERT_GE(visits.size(), 5u);
    // Two entries past the end of the route prove the wrap: after Lobby_2 come Lobby_0 and Lobby_1
    // again.
    const char* order[] = {"Lobby_0", "Lobby_1", "Lobby_2", "Lobby_0", "Lobby_1"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(visits[i].first, order[i]) << i;
        if (i > 0) {
            // The times are sums of float frame lengths, so a pause of exactly one second may come
            // out a hair short.
            EXPECT_GE(visits[i].second - visits[i - 1].second, 1.0f - 1e-3f) << i;
        }
    }
}

TEST_F(BehaviourTest, AnInteractableWalkerStopsAndTurnsForThePlayerThenWalksOn) {
    StartOnMap();
    NPC* npc = Walker(Mode::NPC_PATROL, true);
    runner.StepSeconds(3);
    // Makes sure it was really walking, since otherwise the halt checked below would prove
    // nothing.
    ASSERT_GT(npc->Behavior->agent->Velocity().Length(), 0.3f);
    PlaceBeside(*npc, 1.0f);
    runner.StepSeconds(0.5f);
    EXPECT_TRUE(npc->Perception->isPlayerNearby);
    EXPECT_FALSE(npc->Behavior->AllowMove);
    EXPECT_EQ(npc->Behavior->agent->avoidancePriority, 1);
    EXPECT_TRUE(npc->Behavior->agent->IsStopped());
    EXPECT_FLOAT_EQ(npc->Behavior->animator->GetFloat("Speed"), 0);
    engine::Vec3 toPlayer = Player()->GetTransform().Position() - npc->GetTransform().Position();
    // Height is dropped so that only the heading counts. The dot product divided by the length is
    // the cosine of the angle to the player, and above 0.8 means within about 37 degrees.
    toPlayer.y = 0;
    engine::Vec3 forward = npc->GetTransform().Forward();
    EXPECT_GT((forward.x * toPlayer.x + forward.z * toPlayer.z) / toPlayer.Length(), 0.8f);

    MovePlayer(world.FindObject("Canteen_3")->GetTransform().Position());
    runner.StepSeconds(1);
    EXPECT_FALSE(npc->Perception->isPlayerNearby);
    EXPECT_TRUE(npc->Behavior->AllowMove);
    // Holding changes more than the movement flag: the avoidance priority went to 1 and must
    // return to 50, or the walker would keep treating others as it did while standing.
    EXPECT_EQ(npc->Behavior->agent->avoidancePriority, 50);
    EXPECT_FALSE(npc->Behavior->agent->IsStopped());
}

TEST_F(BehaviourTest, AnInteractableWalkerHoldsForAPlayerWalkingUpToItNotForOnePassingBy) {
    StartOnMap();
    NPC* npc = Walker(Mode::NPC_PATROL, true);
    runner.StepSeconds(3);
    PlaceBeside(*npc, 1.0f);
    auto* avatar = Player()->GetComponent<engine::NavMeshAgent>();
    // Given after PlaceBeside, because that call clears the avatar's path. From here the player is
    // close but heading elsewhere.
    ASSERT_TRUE(avatar->SetDestination(world.FindObject("Canteen_3")->GetTransform().Position()));
    runner.Step(6);
    EXPECT_TRUE(npc->Perception->isPlayerNearby) << "a conversation can still start";
    EXPECT_TRUE(npc->Behavior->AllowMove) << "it walks on past a player going elsewhere";
    EXPECT_FALSE(npc->Behavior->agent->IsStopped());

    const engine::Vec3 at = npc->GetTransform().Position();
    // The avatar now walks to the character's own position. That target, not the distance,
    // separates this case from the one above.
    ASSERT_TRUE(Player()->GetComponent<MovementController>()->WalkUpTo(at));
    runner.Step(6);
    EXPECT_FALSE(npc->Behavior->AllowMove) << "it holds for a player coming to it";
    EXPECT_TRUE(npc->Behavior->agent->IsStopped());
}

TEST_F(BehaviourTest, ACharacterThatIgnoresThePlayerWalksOnAndReportsNothing) {
    StartOnMap();
    NPC* npc = Walker(Mode::NPC_PATROL, false);
    runner.StepSeconds(3);
    PlaceBeside(*npc, 1.0f);
    runner.StepSeconds(0.5f);
    // With interaction disabled even a player one metre away goes unreported, so nothing makes the
    // walker hold.
    EXPECT_FALSE(npc->Perception->isPlayerNearby);
    EXPECT_TRUE(npc->Behavior->AllowMove);
    EXPECT_FALSE(npc->Behavior->agent->IsStopped());
}

TEST_F(BehaviourTest, APlacedCharacterReportsThePlayerNearbyOnlyWhileTheyAreClose) {
    StartOnMap();
    NPC* npc = Character("kantor_staf_keuangan");
    EXPECT_FALSE(npc->Perception->isPlayerNearby);
    PlaceBeside(*npc);
    // Needs no further wait, because moving the avatar already steps six frames for physics to
    // notice.
    EXPECT_TRUE(npc->Perception->isPlayerNearby);
    MovePlayer(world.FindObject("Canteen_3")->GetTransform().Position());
    EXPECT_FALSE(npc->Perception->isPlayerNearby);

    // The receptionist never offers a conversation but notices the player, without turning.
    NPC* receptionist = Character("kantor_resepsionis");
    EXPECT_FALSE(receptionist->IsInteractable());
    engine::Vec3 facing = receptionist->GetTransform().Forward();
    MovePlayer(receptionist->GetTransform().Position() + engine::Vec3{1.2f, 0, 0});
    EXPECT_TRUE(receptionist->Perception->isPlayerNearby);
    // Noticing and turning are separate: the player is reported nearby while the facing direction
    // stays the same.
    EXPECT_LT(engine::Vec3::Distance(receptionist->GetTransform().Forward(), facing), 1e-4f);
}

TEST_F(BehaviourTest, AVehicleHaltsWhileThePlayerOrATruckIsInFrontOfIt) {
    StartOnMap();
    engine::Vec3 at = world.FindObject("Lobby_1")->GetTransform().Position();
    engine::SceneObject& vehicle = engine::SceneObject::Create("Cart");
    vehicle.GetTransform().SetPosition(at);
    auto& agent = vehicle.AddComponent<engine::NavMeshAgent>();
    // This is the speed the detector must give back after each halt, so it is set before the first
    // step.
    agent.speed = 3;
    auto& volume = vehicle.AddComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    // The trigger reaches 1 metre from the centre on each axis, so the avatar placed 0.5 away
    // along x is inside it.
    volume.size = {2, 2, 2};
    auto& detector = vehicle.AddComponent<PlayerDetector>();
    detector._agent = &agent;
    runner.Step(3);

    MovePlayer(at + engine::Vec3{0.5f, 0, 0});
    EXPECT_FLOAT_EQ(agent.speed, 0);
    MovePlayer(world.FindObject("PlayerSpawn")->GetTransform().Position());
    EXPECT_FLOAT_EQ(agent.speed, 3);

    engine::SceneObject& truck = engine::SceneObject::Create("Truck");
    // The truck carries a tag and a collider of its own, and it stops the vehicle without the
    // player being near.
    truck.SetTag("Truck");
    truck.AddComponent<engine::BoxCollider>().size = {1, 1, 1};
    truck.GetTransform().SetPosition(at);
    // Moving the truck directly steps nothing, unlike MovePlayer, so physics needs these frames to
    // notice the change.
    runner.Step(4);
    EXPECT_FLOAT_EQ(agent.speed, 0);
    truck.GetTransform().SetPosition(at + engine::Vec3{20, 0, 0});
    runner.Step(4);
    EXPECT_FLOAT_EQ(agent.speed, 3);
}

}  // namespace
}  // namespace game::testing

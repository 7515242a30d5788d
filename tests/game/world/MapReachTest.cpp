// The maps as a player walks them: from where the avatar arrives to every placed character
// and on to the trip portal, among the passers-by, and on the docks with the avatar in the
// camera's view wherever it stops.
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "CharacterFixture.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/world/MapProperties.h"
#include "game/world/MovementController.h"
#include "game/world/NPCManager.h"
#include "game/world/WarpPortal.h"

namespace game::testing {
namespace {

/// Seconds a walk across the docks may take: the farthest character is some 45 m of path away
/// at 4 m/s.
constexpr float kWalkSeconds = 16;

float Flat(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

std::string Where(engine::Vec3 p) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    return text.str();
}

class MapReachTest : public CharacterTest {
protected:
    engine::NavMeshAgent& Agent() { return *Player()->GetComponent<engine::NavMeshAgent>(); }
    engine::Vec3 AvatarAt() { return Player()->GetTransform().Position(); }

    /// Steps until the avatar is within `near` of the point or the walk's time is up; the
    /// seconds it took, or -1.
    float WalkUntilNear(engine::Vec3 to, float near) {
        for (int frame = 0; frame < static_cast<int>(kWalkSeconds * 60); ++frame) {
            runner.Step();
            if (Flat(AvatarAt(), to) <= near) {
                return static_cast<float>(frame) / 60;
            }
        }
        return -1;
    }
    /// Walks the avatar as a tap on the character would; the seconds it took, or -1.
    float WalkUpTo(const NPC& npc) {
        const engine::Vec3 at = npc.GetTransform().Position();
        if (!Player()->GetComponent<MovementController>()->WalkUpTo(at)) {
            return -1;
        }
        return WalkUntilNear(at, MovementController::kCharacterStoppingDistance + 0.6f);
    }
    /// Walks the avatar as a tap on the floor at that point would; the seconds, or -1.
    float WalkTo(engine::Vec3 to, float near) {
        Agent().stoppingDistance = 0;
        Agent().SetDestination(to);
        return WalkUntilNear(to, near);
    }

    /// Whether the camera's ray through a part of the object's body (its middle, its head or
    /// either side as the camera looks) meets it before anything else: the drawn map, a truck
    /// or another character.
    bool Seen(engine::SceneObject& object) {
        engine::Camera* camera = engine::Camera::Main();
        const engine::Vec3 feet = object.GetTransform().Position();
        const engine::Vec3 across{0.25f, 0, -0.25f};  // the camera looks north-east
        for (const engine::Vec3 part :
             {engine::Vec3{0, 0.9f, 0}, engine::Vec3{0, 1.5f, 0}, engine::Vec3{0, 0.9f, 0} + across,
              engine::Vec3{0, 0.9f, 0} - across}) {
            const engine::Vec3 screen = camera->WorldToScreenPoint(feet + part);
            engine::RaycastHit hit;
            engine::RaycastFilter filter;
            filter.maxDistance = MovementController::kRayLength;
            if (screen.z > 0 &&
                engine::PhysicsWorld::Of(world).Raycast(
                    camera->ScreenPointToRay({screen.x, screen.y}), hit, filter) &&
                hit.collider && IsWithin(hit.collider->Owner(), object)) {
                return true;
            }
            if (hit.collider) {
                hidden = hit.collider->Owner().Name() + " at " + Where(hit.point);
            }
        }
        return false;
    }

    static bool IsWithin(const engine::SceneObject& part, const engine::SceneObject& whole) {
        for (const engine::Transform* t = &part.GetTransform(); t; t = t->Parent()) {
            if (&t->Owner() == &whole) {
                return true;
            }
        }
        return false;
    }

    /// The placed characters of the loaded map's cast (not the passers-by): their IDs start
    /// with the map's prefix.
    std::vector<NPC*> Cast(const std::string& prefix) {
        std::vector<NPC*> cast;
        for (NPC* npc : world.FindObjectsOfType<NPC>()) {
            if (!npc->isSpawnedNpc && npc->Data && npc->Data->ID.rfind(prefix, 0) == 0) {
                cast.push_back(npc);
            }
        }
        return cast;
    }

    /// From the arrival to every placed character and from each on to the portal; with
    /// `inView`, the camera must also see the avatar and the character wherever it stops.
    void WalkTheMap(const std::string& castPrefix, bool inView) {
        const engine::Vec3 arrival = world.FindObject("PlayerSpawn")->GetTransform().Position();
        engine::SceneObject* portal = world.FindObject("Portal");
        ASSERT_NE(portal, nullptr);
        const engine::Vec3 gate = portal->GetTransform().Position();
        const std::vector<NPC*> cast = Cast(castPrefix);
        ASSERT_GE(cast.size(), 5u) << "the map's cast is placed";

        for (NPC* npc : cast) {
            SCOPED_TRACE(npc->Data->ID);
            MovePlayer(arrival);
            const engine::Vec3 at = npc->GetTransform().Position();
            const float there = WalkUpTo(*npc);
            EXPECT_GE(there, 0) << "not reached from the arrival point: the avatar stopped at "
                                << Where(AvatarAt()) << ", " << Flat(AvatarAt(), at)
                                << " m from the character at " << Where(at);
            runner.StepSeconds(1.5f);  // the camera eases after the avatar
            if (inView) {
                EXPECT_TRUE(Seen(*Player())) << "the avatar, at " << Where(AvatarAt())
                                             << ", is hidden beside the character by " << hidden;
                EXPECT_TRUE(Seen(npc->Owner()))
                    << "the character is hidden from the avatar's view by " << hidden;
            }

            const float back = WalkTo(gate, 0.8f);
            EXPECT_GE(back, 0) << "the portal not reached from the character: the avatar "
                                  "stopped at "
                               << Where(AvatarAt());
            EXPECT_TRUE(portal->GetComponent<WarpPortal>()->enableTouch) << "the portal's trigger";
            runner.StepSeconds(1.5f);
            if (inView) {
                EXPECT_TRUE(Seen(*Player())) << "the avatar is hidden at the portal by " << hidden;
            }
        }
    }

    /// What stood in front of the last object not seen, and where.
    std::string hidden;
};

TEST_F(MapReachTest, EveryDocksCharacterAndThePortalAreReachedFromTheArrivalInView) {
    StartOnMap(true, "Map-Docks1");
    // The map's layout is what is walked here: passers-by, who come and go, are kept away.
    NPCManager* spawner = NPCManager::Instance();
    ASSERT_NE(spawner, nullptr);
    spawner->npcLimitCount = 0;
    for (const engine::Ref<NPC>& passerBy : spawner->npcs) {
        if (passerBy) {
            passerBy->Owner().SetActive(false);
        }
    }
    WalkTheMap("dermaga_", true);
}

/// The same walks on either map among the passers-by, who may hold still for the avatar, in
/// the crowds that a few seeds deal. Seeing is left out: a passer-by may cross the view.
class CrowdReachTest : public MapReachTest,
                       public ::testing::WithParamInterface<std::tuple<const char*, int>> {};

TEST_P(CrowdReachTest, PassersByNeverCloseTheWayToACharacterOrThePortal) {
    const std::string map = std::get<0>(GetParam());
    StartOnMap(true, map, static_cast<std::uint32_t>(std::get<1>(GetParam())));
    ASSERT_FALSE(Passersby().empty());
    WalkTheMap(map == "Map-Office" ? "kantor_" : "dermaga_", false);
}

INSTANTIATE_TEST_SUITE_P(MapsAndSeeds, CrowdReachTest,
                         ::testing::Combine(::testing::Values("Map-Office", "Map-Docks1"),
                                            ::testing::Range(1, 6)));

TEST_F(MapReachTest, DocksRoutesSpawnPointsAndObstaclesLeaveNobodyOffTheWalkableFloor) {
    StartOnMap(true, "Map-Docks1");
    const auto& mesh = engine::Navigation::Of(world).Mesh();
    ASSERT_NE(mesh, nullptr);
    auto walkable = [&](engine::Vec3 at) {
        const std::optional<engine::Vec3> floor = mesh->NearestPoint(at, {2, 1, 2});
        return floor && Flat(*floor, at) < 0.05f;
    };
    // A walker sent to a point inside a footprint stops at its edge, in the lane, and whoever
    // comes next is held up.
    auto* map = world.FindObjectOfType<MapProperties>();
    ASSERT_NE(map, nullptr);
    std::vector<const engine::SceneObject*> points{world.FindObject("PlayerSpawn")};
    for (const WaypointData& route : map->Waypoints) {
        for (const auto& point : route.WaypointList) {
            points.push_back(point.Get());
        }
    }
    for (const engine::SceneObject* point : points) {
        ASSERT_NE(point, nullptr);
        EXPECT_TRUE(walkable(point->GetTransform().Position()))
            << point->Name() << " at " << Where(point->GetTransform().Position())
            << " is off the walkable floor";
    }
    // A placed character's own footprint keeps the floor its body and a walker's radius away,
    // no farther: farther, it stands inside something else.
    for (NPC* npc : Cast("dermaga_")) {
        const engine::Vec3 at = npc->GetTransform().Position();
        const std::optional<engine::Vec3> floor = mesh->NearestPoint(at, {2, 1, 2});
        ASSERT_TRUE(floor) << npc->Data->ID;
        EXPECT_GT(Flat(*floor, at), 0.5f) << npc->Data->ID << " has no footprint";
        EXPECT_LT(Flat(*floor, at), 1.0f)
            << npc->Data->ID << " at " << Where(at) << " stands away from the walkable floor";
    }
    // Nor is there floor inside a footprint, where a tap on a stack would send the avatar
    // with no way in: the middles of the container blocks, a truck, a warehouse, the gate
    // office, the reach stacker.
    for (const engine::Vec3 inside :
         {engine::Vec3{-13.3f, 0, 0}, engine::Vec3{7.2f, 0, 0}, engine::Vec3{4.1f, 0, -6.6f},
          engine::Vec3{10.75f, 0, -13.6f}, engine::Vec3{-17.5f, 0, -13.4f},
          engine::Vec3{-3.05f, 0, 0.2f}}) {
        EXPECT_FALSE(walkable(inside)) << "walkable floor inside a footprint at " << Where(inside);
    }
}

}  // namespace
}  // namespace game::testing

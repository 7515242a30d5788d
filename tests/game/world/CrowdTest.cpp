// Passers-by on the docks with the spawner at full pace: they appear, walk their routes or go
// to a spot to stand, and keep the spawn points clear.
#include <map>
#include <sstream>

#include "CharacterFixture.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/Navigation.h"
#include "game/world/MapProperties.h"
#include "game/world/NPCBehaviours.h"

namespace game::testing {
namespace {

using Mode = NPCBehaviours::MovementControlType;

// Distance over the ground: height is left out, so a difference in level between two points does
// not count.
float Ground(engine::Vec3 a, engine::Vec3 b) {
    return engine::Vec2{a.x - b.x, a.z - b.z}.Length();
}

class CrowdTest : public CharacterTest {
protected:
    /// Passers-by holding still for the player beside them do so on purpose.
    static bool Free(const NPC& npc) { return npc.Behavior && npc.Behavior->AllowMove; }
    // Text for a failure message: the agent's state, followed by the agents within 3 metres, which
    // are the likely reason for a walker being stuck.
    std::string Describe(NPC& npc) {
        auto* a = npc.Behavior->agent.Get();
        std::ostringstream out;
        out << " now " << npc.GetTransform().Position().x << "," << npc.GetTransform().Position().z
            << " dest " << a->Destination().x << "," << a->Destination().z << " rem "
            << a->RemainingDistance() << " vel " << a->Velocity().Length() << " dvel "
            << a->DesiredVelocity().Length() << " path " << a->HasPath() << " it "
            << npc.Behavior->waypointIterator << " stopped " << a->IsStopped() << "\n";
        for (auto* other : world.FindObjectsOfType<engine::NavMeshAgent>()) {
            float d = Ground(other->GetTransform().Position(), npc.GetTransform().Position());
            if (d < 3 && other != a) {
                out << "   near " << other->Owner().Name() << " at " << d << " vel "
                    << other->Velocity().Length() << " prio " << other->avoidancePriority << "\n";
            }
        }
        return out.str();
    }
};

TEST_F(CrowdTest, PassersByWalkTheirRoutesAndKeepTheSpawnPointsClear) {
    StartOnMap(true, "Map-Docks1");
    NPCManager* spawner = NPCManager::Instance();
    ASSERT_NE(spawner, nullptr);
    ASSERT_FALSE(spawner->spawnPoints.empty());
    // A higher limit and a short wait fill the docks quickly, so crowding at the spawn points
    // shows up within the test.
    spawner->npcLimitCount = 14;
    spawner->waitForNextSpawn = 0.5f;
    std::size_t most = 0;
    auto fill = runner.StepUntil(
        [&] {
            // The peak is kept because passers-by also leave; on a timeout the message then tells
            // how close the crowd came to 14.
            most = std::max(most, spawner->npcs.size());
            return most == 14;
        },
        60 * 30);
    ASSERT_TRUE(fill) << "only " << most << " passers-by came: the spawn points stayed taken";

    // Every free walker covers ground in every stretch of a few seconds, once it has had a
    // moment to set out; one going to its spot to stand gets there, or stands where others
    // kept it.
    std::map<NPC*, int> seen;
    // Holds the stretch in which each passer-by was first seen. try_emplace never overwrites, so
    // one first seen in stretch 1 is judged only in stretch 2, and stretch 0 judges nobody.
    for (int stretch = 0; stretch < 3; ++stretch) {
        std::map<NPC*, engine::Vec3> from;
        for (NPC* npc : Passersby()) {
            from[npc] = npc->GetTransform().Position();
            seen.try_emplace(npc, stretch);
        }
        runner.StepSeconds(7);
        for (auto [npc, at] : from) {
            // A character sent to a spot counts as standing once it has no path or at most 0.5
            // left to go. Until then it must make progress like the walkers.
            const bool standing = npc->Behavior->ControlType == Mode::NPC_STILL &&
                                  (!npc->Behavior->agent->HasPath() ||
                                   npc->Behavior->agent->RemainingDistance() <= 0.5f);
            // Left out are newcomers, those back in the pool during the stretch, those holding for
            // the player and those already standing.
            if (seen[npc] == stretch || !npc->Owner().ActiveSelf() || !Free(*npc) || standing) {
                continue;
            }
            // Compares the two ends of the 7 s stretch, not the distance walked, so pacing around
            // one place fails too. The description is built only when the check fails.
            EXPECT_GT(Ground(npc->GetTransform().Position(), at), 1.0f)
                << "stretch " << stretch << ": mode "
                << static_cast<int>(npc->Behavior->ControlType) << " at " << at.x << ", " << at.z
                << " walks on the spot" << Describe(*npc);
        }
    }
    for (NPC* npc : Passersby()) {
        if (npc->Behavior->ControlType == Mode::NPC_STILL && Free(*npc)) {
            engine::NavMeshAgent& agent = *npc->Behavior->agent;
            // One still on its way is judged by where it will stand, because it may pass a spawn
            // point while walking there.
            engine::Vec3 spot =
                agent.HasPath() ? agent.Destination() : npc->GetTransform().Position();
            EXPECT_FALSE(spawner->NearSpawnPoint(spot, NPCManager::kSpawnClearance))
                << "a standing passer-by waits at " << spot.x << ", " << spot.z;
        }
    }
    for (const auto& point : spawner->spawnPoints) {
        int near = 0;
        // Counts placed characters as well as passers-by. One within the clearance is accepted, as
        // a passer-by has to appear there; two would mean the point is not kept clear.
        for (NPC* npc : world.FindObjectsOfType<NPC>()) {
            near += Ground(npc->GetTransform().Position(), point->GetTransform().Position()) <
                            NPCManager::kSpawnClearance
                        ? 1
                        : 0;
        }
        EXPECT_LE(near, 1) << point->Name();
    }
}

TEST_F(CrowdTest, EveryRoutePointStandsOnTheWalkableGroundAndLeadsToTheNext) {
    StartOnMap();
    for (const char* map : {"Map-Office", "Map-Docks1"}) {
        SCOPED_TRACE(map);
        // The game may already be on the first map, and then no journey is needed.
        if (Manager().GetCurrentMapName() != map) {
            GoToMap(map);
        }
        // Fetched again for each map, since the walkable ground changes with the map that is
        // loaded.
        const auto& mesh = engine::Navigation::Of(world).Mesh();
        ASSERT_TRUE(mesh);
        ASSERT_NE(MapProperties::Instance(), nullptr);
        for (const WaypointData& route : MapProperties::Instance()->Waypoints) {
            for (std::size_t i = 0; i < route.WaypointList.size(); ++i) {
                engine::Vec3 at = route.WaypointList[i]->GetTransform().Position();
                // Inside a container or a wall a point would snap to a side of it.
                EXPECT_TRUE(mesh->NearestPoint(at, {0.2f, 1, 0.2f}))
                    << route.Name << " " << i << " at " << at.x << ", " << at.z;
                // The first point has no predecessor, so a route of four points gives three legs
                // to check. An empty path means the next point cannot be reached. The leg from the
                // last point back to the first is not covered.
                if (i > 0) {
                    EXPECT_FALSE(
                        mesh->FindPath(route.WaypointList[i - 1]->GetTransform().Position(), at)
                            .empty())
                        << route.Name << " " << i - 1 << " to " << i;
                }
            }
        }
    }
}

}  // namespace
}  // namespace game::testing

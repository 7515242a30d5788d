#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "game/world/CameraRig.h"
#include "game/world/NPC.h"
#include "game/world/NPCManager.h"

namespace game::testing {

/// The real game on the office map with its cast, the receptionist already met unless told.
class CharacterTest : public HudTest {
protected:
    void StartOnMap(bool metReceptionist = true, const std::string& map = "",
                    std::uint32_t seed = 1) {
        // The same passers-by, spawned at the same points, on every run.
        engine::Random::InitState(seed);
        Model().hasTalkToReceptionist = metReceptionist;
        if (!map.empty()) {
            Model().LastLoadedMap = map;
        }
        StartGame();
        // The receptionist gate holds the characters 1.8 s after the map loads.
        runner.StepSeconds(2);
    }

    /// Travels to another map and waits until it has loaded.
    void GoToMap(const std::string& map) {
        Manager().ChangeSceneAdditive(map);
        auto loaded = runner.StepUntil(
            [this, map] { return Manager().CheckIsSceneLoaded(map) && !Manager().loadingHomeMap; },
            600);
        ASSERT_TRUE(loaded) << loaded.Message();
        runner.StepSeconds(2.5f);
    }

    /// The character with that ID on the loaded maps (a failure when there is none).
    NPC* Character(const std::string& id) {
        for (NPC* npc : world.FindObjectsOfType<NPC>(true)) {
            if (npc->Data->ID == id) {
                return npc;
            }
        }
        ADD_FAILURE() << "no character " << id;
        return nullptr;
    }
    std::vector<NPC*> Passersby() {
        std::vector<NPC*> found;
        for (NPC* npc : world.FindObjectsOfType<NPC>()) {
            if (npc->isSpawnedNpc) {
                found.push_back(npc);
            }
        }
        return found;
    }
    engine::SceneObject* Player() { return world.FindWithTag("Player"); }

    /// Puts the avatar `metres` from the character, on its far side as the camera looks
    /// (north-east), so that the character stays in view to be tapped; lets physics notice.
    void PlaceBeside(NPC& npc, float metres = 1.2f) {
        engine::Vec3 at =
            npc.GetTransform().Position() + engine::Vec3{0.7071f, 0, 0.7071f} * metres;
        MovePlayer(at);
    }
    void MovePlayer(engine::Vec3 at) {
        engine::SceneObject* player = Player();
        ASSERT_NE(player, nullptr);
        auto* agent = player->GetComponent<engine::NavMeshAgent>();
        ASSERT_NE(agent, nullptr);
        agent->ResetPath();
        agent->Warp(at);
        runner.Step(6);
        // The camera eases after the avatar only as it walks: the HUD's button re-centres it.
        if (CameraRig* rig = CameraRig::Instance()) {
            rig->ResetPositionToFollow();
        }
    }
    /// A finger down and up on the character's middle, once the camera, which eases after
    /// the avatar, shows it.
    void TapCharacter(NPC& npc) {
        engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        auto inView = [camera, &npc] {
            engine::Vec3 p = camera->WorldToScreenPoint(npc.GetTransform().Position());
            return p.x > 40 && p.y > 40 && p.x < engine::Screen::Width() - 40 &&
                   p.y < engine::Screen::Height() - 40;
        };
        runner.StepUntil(inView, 300);
        engine::Vec3 screen =
            camera->WorldToScreenPoint(npc.GetTransform().Position() + engine::Vec3{0, 0.9f, 0});
        runner.Tap({screen.x, screen.y});
        runner.Step(2);
    }
};

}  // namespace game::testing

// The avatar's placement and dress.
#include "game/world/PlayerLoader.h"

#include <algorithm>
#include <cctype>

#include "engine/anim/Animator.h"
#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/core/GameData.h"
#include "game/world/AppearanceSelector.h"
#include "game/world/CameraRig.h"
#include "game/world/MovementController.h"

namespace game {

// Creates the avatar at the map's spawn point, dresses it and hands it to the camera. Start must
// succeed first, since it sets player, which the other methods test before use. SetupPlayer
// chooses the model from the saved gender and the map name and passes that model's animator to the
// movement controller, through which PlayPlayerAnimation later plays states. The location methods
// read, save and reset the avatar's place.
void PlayerLoader::Start() {
    if (!playerSpawnLocation || !playerTemplate) {
        engine::Log::Warning("Unable to initialize Player Loader.");
        SetEnabled(false);
        return;
    }
    const engine::Transform& spawn = playerSpawnLocation->GetTransform();
    // The container is optional; without one the avatar is created with no parent.
    auto made = engine::Instantiate(playerTemplate, spawn.Position(), spawn.Rotation(),
                                    playerContainer ? &playerContainer->GetTransform() : nullptr);
    if (!made) {
        SetEnabled(false);
        return;
    }
    player = made.Value();
    // Dressing comes before the camera is attached. The rig then gets its target before it is told
    // to reset to it.
    SetupPlayer();
    if (CameraRig* rig = CameraRig::Instance()) {
        rig->ObjectToFollow = player;
        rig->ResetPositionToFollow();
    }
}

std::string PlayerLoader::CurrentMapName() const {
    // The loader lives in the map's own scene.
    return Owner().GetScene() ? Owner().GetScene()->Name() : "";
}

void PlayerLoader::SetupPlayer() {
    if (!player) {
        return;
    }
    // A copy is lowered, so "Male" and "MALE" both match while the saved value stays as it is.
    // Anything else, an empty string included, selects the female models.
    std::string gender = GameData::Instance().Gender;
    std::transform(gender.begin(), gender.end(), gender.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool isMale = gender == "male";
    const std::string map = CurrentMapName();
    engine::Log::Info("SETUP PLAYER: " + map);
    auto* appearance = player->GetComponent<AppearanceSelector>();
    if (!appearance) {
        return;
    }
    // The docks map uses model 1 and other maps model 0, also when the map name is empty because
    // there is no scene.
    engine::SceneObject* model = appearance->SetupAppearance(isMale, map == kDocksMap ? 1 : 0);
    // Each model carries its own animator; the one shown is the one that walks.
    auto* movement = player->GetComponent<MovementController>();
    auto* animator = model ? model->GetComponent<engine::Animator>() : nullptr;
    // If no model or animator is found, the controller keeps the animator it already had.
    if (movement && animator) {
        movement->animator = animator;
    }
}

void PlayerLoader::PlayPlayerAnimation(const std::string& animationStateName) {
    if (animationStateName.empty() || !player) {
        return;
    }
    auto* movement = player->GetComponent<MovementController>();
    if (movement && movement->Animator()) {
        movement->Animator()->Play(animationStateName);
    }
}

engine::Vec3 PlayerLoader::GetPlayerLocation() const {
    return player ? player->GetTransform().Position() : engine::Vec3{};
}

// Without an avatar this stores the default vector over the last saved location.
void PlayerLoader::RecordPlayerLocation() const {
    GameData::Instance().LastPlayerLocation = GetPlayerLocation();
}

void PlayerLoader::ResetPlayerLocation() {
    if (!player || !playerSpawnLocation) {
        return;
    }
    const engine::Transform& spawn = playerSpawnLocation->GetTransform();
    // The position is reset through the agent. An avatar without one is only turned to the spawn
    // rotation and stays where it is.
    if (auto* agent = player->GetComponent<engine::NavMeshAgent>()) {
        agent->Warp(spawn.Position());
    }
    player->GetTransform().SetRotation(spawn.Rotation());
}

}  // namespace game

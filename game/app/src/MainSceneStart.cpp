/*
 * Points the world at the content folder and opens a first scene, either the splash screen or the
 * main scene directly. Both entries go through UseContentScenes, which sets the content root and
 * adds the file scene source, and then request their scene by name. The main scene entry also
 * fills GameData from the stats preset and adds a listener that starts the game once MainScene has
 * loaded. RegisterContentTypes stands apart: neither entry calls it, so the caller has to register
 * the types.
 */
#include "game/app/MainSceneStart.h"

// The start of the main scene as the sign-in flow will make it, and the content types.
#include "engine/anim/AnimContent.h"
#include "engine/audio/AudioContent.h"
#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavContent.h"
#include "engine/physics/PhysicsContent.h"
#include "engine/physics2d/Physics2DContent.h"
#include "engine/render/RenderContent.h"
#include "engine/ui/UiContent.h"
#include "game/core/CoreTypes.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/Stats.h"
#include "game/dialogue/DialogueTypes.h"
#include "game/hud/HudTypes.h"
#include "game/login/LoginTypes.h"
#include "game/login/StatsPresetFile.h"
#include "game/minigames/MinigameTypes.h"
#include "game/minigames/finddifference/FindTheDifferenceTypes.h"
#include "game/minigames/magnetship/MagnetShipTypes.h"
#include "game/minigames/puzzle/PuzzleField.h"
#include "game/minigames/totem/TotemStackGame.h"
#include "game/minigames/train/TrainTypes.h"
#include "game/server/ServerTypes.h"
#include "game/ui/UiTypes.h"
#include "game/world/CharacterTypes.h"
#include "game/world/WorldTypes.h"

namespace game {

namespace {

/// The value categories of the assessment (`presets/ValueCategories.stats.json`).
constexpr const char* kStatsPreset = "ValueCategories";

}  // namespace

// Some modules take the whole content pack and others just its component registry, so a new module
// goes in with whichever its own function needs.
void RegisterContentTypes(engine::ContentPack& content) {
    engine::ui::RegisterUiTypes(content.Components());
    engine::RegisterAudioTypes(content.Components());
    engine::RegisterNavTypes(content);
    engine::RegisterAnimTypes(content);
    engine::RegisterRenderTypes(content.Components());
    engine::RegisterPhysicsTypes(content.Components());
    engine::RegisterPhysics2DTypes(content.Components());
    RegisterUiTypes(content.Components());
    RegisterCoreTypes(content);
    RegisterHudTypes(content.Components());
    RegisterDialogueTypes(content.Components());
    RegisterMinigameTypes(content.Components());
    RegisterPuzzleTypes(content.Components());
    RegisterTotemTypes(content.Components());
    RegisterTrainTypes(content.Components());
    RegisterMagnetShipTypes(content.Components());
    RegisterFindTheDifferenceTypes(content.Components());
    RegisterWorldTypes(content.Components());
    RegisterCharacterTypes(content.Components());
    RegisterServerTypes(content.Components());
    RegisterLoginTypes(content);
}

/// The player's value categories come from the content's stats preset; without it the
/// categories stay empty and the HUD shows none, which the log explains.
void FillPlayStats(engine::ContentPack& content) {
    GameData& model = GameData::Instance();
    auto preset = content.Assets().Get<StatsPresetAsset>(kStatsPreset);
    if (preset) {
        model.CheckStatsPreset(preset.Value().get());
    } else {
        engine::Log::Error("[Main Scene] " + preset.Message());
    }
    // Day 0 marks a model without a started day, which becomes day 1 of session 1. A model on day
    // 12 keeps both its day and its session.
    if (model.CurrentDay == 0) {
        model.CurrentDay = 1;
        model.SessionId = 1;
    }
}

void UseContentScenes(engine::World& world, const std::filesystem::path& contentRoot) {
    auto& content = world.Service<engine::ContentPack>();
    // The root is set before the scene source is added, so the source works on a pack that already
    // knows its folder.
    content.SetRoot(contentRoot);
    world.Scenes().AddSource(std::make_unique<engine::FileSceneSource>(content));
}

// Leaves the stats and the game start alone, unlike StartMainScene.
void StartSplashScreen(engine::World& world, const std::filesystem::path& contentRoot) {
    UseContentScenes(world, contentRoot);
    world.Scenes().LoadSceneAsync("SplashScreen");
}

void StartMainScene(engine::World& world, const std::filesystem::path& contentRoot) {
    UseContentScenes(world, contentRoot);
    // Needs the content root from the line above, since the preset is read from the content.
    FillPlayStats(world.Service<engine::ContentPack>());
    // Added before the load is requested so that the event cannot be missed. It stays registered,
    // so each later load of MainScene starts the game routine again.
    world.Scenes().AddSceneLoadedListener([](engine::Scene& scene, engine::LoadSceneMode) {
        if (scene.Name() == "MainScene") {
            GameManager& manager = GameManager::Instance();
            manager.StartRoutine(manager.StartGame("", ""));
        }
    });
    world.Scenes().LoadSceneAsync("MainScene");
}

}  // namespace game

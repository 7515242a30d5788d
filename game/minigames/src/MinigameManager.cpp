// The minigame table and the scene changes into a minigame and back.
#include "game/minigames/MinigameManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/BaseUIManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"

namespace game {

void MinigameManager::Start() {
    GameManager& manager = GameManager::Instance();
    manager.MinigameManager = this;
    GameData& model = GameData::Instance();
    for (const Configuration& config : Configs) {
        if (config.ID.empty()) {
            continue;
        }
        if (!MinigameConfigDict.emplace(config.ID, config).second) {
            engine::Log::Warning("[Minigame Manager] Minigame ID listed twice: " + config.ID);
        }
        // A save written while a minigame was open names the minigame as the last map; the
        // game starts on the home map instead, since the map to go back to is not saved.
        if (!config.SceneName.empty() && model.LastLoadedMap == config.SceneName) {
            model.LastLoadedMap = manager.homeMapName;
        }
    }
}

void MinigameManager::LoadMinigame(const std::string& minigameID) {
    auto found = MinigameConfigDict.find(minigameID);
    if (found == MinigameConfigDict.end()) {
        engine::Log::Warning("[Minigame Manager] No minigame with ID " + minigameID);
        return;
    }
    // A table entry without its scene would leave the player on an empty screen.
    if (!Owner().GetWorld().Scenes().CanLoadScene(found->second.SceneName)) {
        engine::Log::Warning("[Minigame Manager] No scene named " + found->second.SceneName);
        return;
    }
    GameManager& manager = GameManager::Instance();
    LastLoadedMap = manager.GetCurrentMapName();
    manager.ChangeSceneAdditive(found->second.SceneName);
    if (manager.UIManager) {
        manager.UIManager->Owner().SetActive(false);
    }
    GameData::Instance().LastLoadedMap = LastLoadedMap;
}

void MinigameManager::ExitMinigame() {
    GameManager& manager = GameManager::Instance();
    manager.ChangeSceneAdditive(LastLoadedMap.empty() ? manager.homeMapName : LastLoadedMap);
    if (manager.UIManager) {
        manager.UIManager->Owner().SetActive(true);
        manager.UIManager->UpdateStatusDisplay();
    }
}

void MinigameManager::TestAgain() {
    LoadMinigame("Minigame_ZEL_1");
}

}  // namespace game

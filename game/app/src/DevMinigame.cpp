// Opening a minigame straight after the game has started (--dev-minigame).
#include "game/app/DevMinigame.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressManager.h"
#include "game/minigames/MinigameManager.h"

namespace game {

namespace {

/// What a minigame character of the cast charges.
constexpr const char* kMinigameMinutes = "30";

/// Waits for the started game, then opens the minigame once and removes itself.
class DevMinigameStarter : public engine::Component {
public:
    std::string minigameId;

protected:
    void Update() override {
        GameManager& manager = GameManager::Instance();
        if (!manager.gameStarted || !manager.MinigameManager || !manager.ProgressManager) {
            return;
        }
        if (manager.ProgressManager->UseEnergy(kMinigameMinutes, true)) {
            manager.MinigameManager->LoadMinigame(minigameId);
        } else {
            engine::Log::Warning("[Dev Minigame] The day is used up; " + minigameId +
                                 " stays closed");
        }
        engine::Destroy(&Owner());
    }
};

}  // namespace

void OpenMinigameOnStart(engine::World& world, std::string minigameId) {
    world.Scenes().AddSceneLoadedListener(
        [id = std::move(minigameId)](engine::Scene& scene, engine::LoadSceneMode) {
            if (scene.Name() == "MainScene") {
                engine::SceneObject::Create("DevMinigame")
                    .AddComponent<DevMinigameStarter>()
                    .minigameId = id;
            }
        });
}

}  // namespace game

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/content/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "game/core/GamePreset.h"
#include "game/core/PlayTimeCounter.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class AssetManager;
class BaseUILoadingScreen;
class BaseUIManager;
class DialogueManager;
class MinigameManager;
class ProgressManager;

/// The hub of a running game: the managers register here and the scene flow starts here.
class BaseGameManager : public engine::Component {
public:
    /// Designer fields: Preset, UIScene, startingMap, startingScenario.
    static void Describe(engine::FieldList<BaseGameManager>& fields);

    /// Designer-set preset; may be absent.
    engine::Asset<GamePreset> Preset;
    /// The user-interface scene loaded at game start; empty means none.
    std::string UIScene;
    /// The first map; replaced at start by the saved last map when there is one.
    std::string startingMap;
    /// Designer-set; nothing reads it.
    std::string startingScenario;
    /// The map scene loaded (or being loaded).
    std::string currentMap;
    /// The last scene load or unload the manager started.
    std::shared_ptr<engine::AsyncOperation> loadSceneOperation;

    /// Managers register themselves here when they become active; absent reads as null.
    engine::Ref<game::AssetManager> AssetManager;
    engine::Ref<game::DialogueManager> DialogueManager;
    engine::Ref<game::ProgressManager> ProgressManager;
    engine::Ref<BaseUIManager> UIManager;
    engine::Ref<game::MinigameManager> MinigameManager;

    /// Starts a game after login; both arguments are ignored.
    virtual engine::Routine StartGame(std::string id, std::string name);
    /// Loads what a started game needs.
    virtual engine::Routine InitRoutine();
    /// Asks whether to quit the application.
    virtual void ShowConfirmQuitPopup();

protected:
    /// Ends once the progress manager has registered.
    engine::Routine WaitForProgressManager();
};

/// The game manager: created once, kept across scene loads and reached through Instance().
class GameManager : public BaseGameManager {
public:
    /// Designer fields: those of the base, homeMapName, UILoadingScreen and the four inert
    /// clock fields.
    static void Describe(engine::FieldList<GameManager>& fields);

    /// Scene name of the home map (the office), loaded at the start of each day.
    std::string homeMapName;
    /// The loading screen; may be absent.
    engine::Ref<BaseUILoadingScreen> UILoadingScreen;
    /// The play-time counter, created by StartGame.
    std::optional<PlayTimeCounter> _timer;
    bool useFlowingTime = false;
    float timeInterval = 10;
    float timeCounter = 0;
    float tick = 0;
    /// From LoadHomeMap until the map change has finished.
    bool loadingHomeMap = false;
    /// Set when InitRoutine has finished.
    bool gameStarted = false;

    /// The registered manager; creates one (object "GameController") when there is none.
    static GameManager& Instance();

    engine::Routine StartGame(std::string id, std::string name) override;
    engine::Routine InitRoutine() override;

    /// Shows (cover `index`) or closes the loading screen, when there is one.
    void ToggleLoadingScreen(bool toggleTo, int index);
    /// Unloads the current map and loads `sceneName` behind the default loading cover.
    void ChangeSceneAdditive(const std::string& sceneName);
    /// Same, behind loading cover `index`.
    void ChangeSceneAdditive(const std::string& sceneName, int index);
    /// Same, without the loading screen.
    void LoadSceneAdditiveInstant(const std::string& sceneName);
    /// Loads `sceneName` beside the others behind the default cover; unloads nothing, keeps
    /// the current map and leaves the cover up for the caller to close.
    void LoadSceneAdditive(const std::string& sceneName);
    /// Same, behind loading cover `index`.
    void LoadSceneAdditive(const std::string& sceneName, int index);
    /// The map scene loaded (or being loaded).
    const std::string& GetCurrentMapName() const { return currentMap; }
    /// Whether a loaded scene has exactly this name.
    bool CheckIsSceneLoaded(const std::string& sceneName) const;
    /// Sends the player to the home map.
    void LoadHomeMap();
    /// Ends the game: empties the back-action stack, loads the splash scene alone and
    /// destroys this manager.
    void GoToTitle();

protected:
    void Awake() override;
    void Update() override;

private:
    void StartSceneChange(const std::string& sceneName);
    engine::Routine ChangeSceneRoutine(std::string name);
};

}  // namespace game

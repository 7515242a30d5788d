/*
 * Runs the game session: start-up, switching between additively loaded maps, and the return to the
 * title. StartGame copies the preset into GameData and hands over to InitRoutine, which loads the
 * UI scene and the starting map before closing the loading screen. Later map changes unload
 * currentMap, load the next scene and save. The routines wait on the shared loadSceneOperation, so
 * one change has to finish before another begins.
 */
#include "game/core/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "game/core/AudioManager.h"
#include "game/core/BaseUILoadingScreen.h"
#include "game/core/BaseUIManager.h"
#include "game/core/ButtonManager.h"
#include "game/core/GameData.h"

namespace game {

namespace {

engine::SceneManager& Scenes(const engine::Component& component) {
    return component.Owner().GetWorld().Scenes();
}

}  // namespace

// Creates the manager on first demand, so callers get a reference and need no null check.
GameManager& GameManager::Instance() {
    if (GameManager* registered = engine::Singleton<GameManager>::Instance()) {
        return *registered;
    }
    auto& manager = engine::SceneObject::Create("GameController").AddComponent<GameManager>();
    // Registered here as well: inside a scene build the new component wakes up only later.
    engine::Singleton<GameManager>::RegisterFirstWins(manager);
    return manager;
}

// For a manager made by Instance() this only repeats the registration of the same object.
void GameManager::Awake() {
    engine::Singleton<GameManager>::RegisterFirstWins(*this);
}

void GameManager::Update() {
    // The timer stays empty until StartGame gets past its wait, so no play time is counted before
    // then.
    if (_timer) {
        _timer->UpdateTimer();
    }
}

engine::Routine GameManager::StartGame(std::string, std::string) {
    co_await WaitForProgressManager();
    _timer.emplace();
    GameData& model = GameData::Instance();
    model.StartTimeRecord = true;
    model.PlayCount += 1;
    if (Preset) {
        // The preset can switch the day limit on but not off: a limit already in the model
        // survives a preset without one. EnableNewGamePlus, in contrast, is copied either way.
        if (Preset->UseDayLimit) {
            model.UseDayLimit = true;
            model.MaximumDayLimit = Preset->MaximumDayLimit;
        }
        model.EnableNewGamePlus = Preset->EnableNewGamePlus;
    }
    StartRoutine(InitRoutine());
}

engine::Routine GameManager::InitRoutine() {
    co_await engine::WaitFrame{};
    if (!UIScene.empty()) {
        ToggleLoadingScreen(true, -1);
        loadSceneOperation = Scenes(*this).LoadSceneAsync(UIScene, engine::LoadSceneMode::Additive);
        co_await engine::WaitFor(loadSceneOperation);
    }
    {
        const GameData& model = GameData::Instance();
        // A saved map takes precedence over the configured startingMap; a new game keeps the
        // configured one.
        if (!model.LastLoadedMap.empty()) {
            startingMap = model.LastLoadedMap;
        }
        if (!model.LastLoadedMapName.empty() && UIManager) {
            UIManager->SetLocationText(model.LastLoadedMapName);
        }
    }
    if (!startingMap.empty()) {
        ToggleLoadingScreen(true, -1);
        loadSceneOperation =
            Scenes(*this).LoadSceneAsync(startingMap, engine::LoadSceneMode::Additive);
        // Recorded so that the first scene change knows which map to unload.
        currentMap = startingMap;
        co_await engine::WaitFor(loadSceneOperation);
    }
    {
        GameData& model = GameData::Instance();
        model.RefreshDictionaries();
        // Day 9 gives index 2, since 9 % 7 = 2.
        model.CurrentDayNameIndex = model.CurrentDay % 7;
    }
    co_await engine::WaitSeconds{0.5f};
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayBGM(0);
    }
    co_await engine::WaitSeconds{1.0f};
    ToggleLoadingScreen(false, -1);
    gameStarted = true;
    if (ButtonManager* buttons = ButtonManager::Instance()) {
        // The action holds a Ref and tests it when run, because it can outlive this manager, which
        // GoToTitle destroys.
        buttons->RegisterBackAction([self = engine::Ref<GameManager>(this)] {
            if (self) {
                self->ShowConfirmQuitPopup();
            }
        });
    }
}

void GameManager::ToggleLoadingScreen(bool toggleTo, int index) {
    if (!UILoadingScreen) {
        return;
    }
    if (toggleTo) {
        UILoadingScreen->Show(index);
    } else {
        UILoadingScreen->Close();
    }
}

void GameManager::ChangeSceneAdditive(const std::string& sceneName) {
    ChangeSceneAdditive(sceneName, -1);
}

void GameManager::ChangeSceneAdditive(const std::string& sceneName, int index) {
    ToggleLoadingScreen(true, index);
    StartSceneChange(sceneName);
}

// Switches maps without showing the loading screen first; the rest of the change is the same.
void GameManager::LoadSceneAdditiveInstant(const std::string& sceneName) {
    StartSceneChange(sceneName);
}

void GameManager::StartSceneChange(const std::string& sceneName) {
    // The unload has to be requested before the routine starts, because the routine's first step
    // overwrites currentMap with the new name.
    loadSceneOperation = Scenes(*this).UnloadSceneAsync(currentMap);
    StartRoutine(ChangeSceneRoutine(sceneName));
}

void GameManager::LoadSceneAdditive(const std::string& sceneName) {
    LoadSceneAdditive(sceneName, -1);
}

// Adds a scene without unloading anything or touching currentMap, so a later scene change still
// unloads the map recorded there.
void GameManager::LoadSceneAdditive(const std::string& sceneName, int index) {
    ToggleLoadingScreen(true, index);
    loadSceneOperation = Scenes(*this).LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
}

// Takes the name by value: the coroutine outlives the call that started it, and a reference could
// dangle after the first suspension.
engine::Routine GameManager::ChangeSceneRoutine(std::string name) {
    currentMap = name;
    co_await engine::WaitFor(loadSceneOperation);
    loadSceneOperation = Scenes(*this).LoadSceneAsync(name, engine::LoadSceneMode::Additive);
    co_await engine::WaitFor(loadSceneOperation);
    GameData& model = GameData::Instance();
    // Stored only after the wait for the load, so a save made earlier still names the previous
    // map.
    model.LastLoadedMap = currentMap;
    model.SaveToDevice(true);
    co_await engine::WaitSeconds{1.5f};
    ToggleLoadingScreen(false, -1);
    loadingHomeMap = false;
}

bool GameManager::CheckIsSceneLoaded(const std::string& sceneName) const {
    for (const engine::Scene* scene : Scenes(*this).LoadedScenes()) {
        if (scene->Name() == sceneName) {
            return true;
        }
    }
    return false;
}

void GameManager::LoadHomeMap() {
    loadingHomeMap = true;
    // Checked before anything is unloaded, so a missing home map leaves the current one in place.
    if (!Scenes(*this).CanLoadScene(homeMapName)) {
        engine::Log::Warning("Home Map is not found.");
        loadingHomeMap = false;
        return;
    }
    ChangeSceneAdditive(homeMapName);
    if (UIManager) {
        UIManager->SetLocationText("Kantor");
    }
    // Set even without a UIManager, because InitRoutine shows this name on the next start.
    GameData::Instance().LastLoadedMapName = "Kantor";
}

void GameManager::GoToTitle() {
    if (ButtonManager* buttons = ButtonManager::Instance()) {
        buttons->EmptyActionStack();
    }
    Scenes(*this).LoadSceneAsync("SplashScreen", engine::LoadSceneMode::Single);
    // Destroys the whole owning object, not just this component.
    engine::Destroy(&Owner());
}

}  // namespace game

// The train-routing game's run: a random level, the score through the run controller, and
// the freeze while paused.
#include "game/minigames/train/TrainManager.h"

#include "engine/content/ContentPack.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/minigames/Minigame.h"
#include "game/minigames/train/TrainSpawner.h"

namespace game {
namespace {

// Connects the train game to the scene's run controller. Start hooks the controller's callbacks; a
// run's start instantiates a random level and sets its spawner going, and its end destroys that
// level. Spawner and trains reach the manager through instance(), using it for the level, the
// speed and the score. Score and combo are kept in the run controller, not here.
TrainManager* registered = nullptr;
// The pause panel opens in this time; freezing earlier would stop its animation.
constexpr float kPanelOpenSeconds = 0.25f;

}  // namespace

TrainManager* TrainManager::instance() {
    return registered;
}

void TrainManager::Awake() {
    // The first manager to wake keeps the place; a later one does not replace it.
    if (!registered) {
        registered = this;
    }
    if (!minigameComponent) {
        minigameComponent = GetComponent<Minigame>();
    }
}

void TrainManager::Start() {
    Minigame* run = minigameComponent.Get();
    if (!run) {
        return;
    }
    run->OnStartGame = [this] { StartGame(); };
    run->OnGameOver = [this] { GameOver(); };
    run->OnPaused = [this] { OnPause(); };
    run->OnResume = [this] { OnResume(); };
}

void TrainManager::OnDestroy() {
    // Only the registered manager clears the pointer, so destroying a second one leaves the first
    // reachable.
    if (registered == this) {
        registered = nullptr;
    }
}

int TrainManager::score() const {
    return minigameComponent ? minigameComponent->score : 0;
}

void TrainManager::score(int value) {
    Minigame* run = minigameComponent.Get();
    if (!run) {
        return;
    }
    run->score = value;
    run->ShowScore();
}

int TrainManager::combo() const {
    return minigameComponent ? minigameComponent->combo : 0;
}

void TrainManager::combo(int value) {
    if (minigameComponent) {
        minigameComponent->combo = value;
    }
}

engine::Transform* TrainManager::CurLevel() const {
    engine::SceneObject* level = _curLevel.Get();
    return level ? &level->GetTransform() : nullptr;
}

bool TrainManager::IsGameOver() const {
    // A missing run controller counts as game over, which also keeps the spawner from sending more
    // trains.
    return !minigameComponent || minigameComponent->IsGameOver();
}

void TrainManager::StartGame() {
    if (Levels.empty() || !GamePanel) {
        return;
    }
    int pick = engine::Random::Range(0, static_cast<int>(Levels.size()));
    auto made = engine::Instantiate(Levels[pick], &GamePanel->GetTransform());
    if (!made) {
        return;
    }
    engine::SceneObject* level = made.Value();
    level->GetTransform().SetLocalPosition({0, 0, 0});
    level->GetTransform().SetLocalScale(engine::Vec3::One());
    // Must be set before the spawner starts, because SpawnTrain asks CurLevel for the parent of
    // its trains.
    _curLevel = level;
    if (auto* spawner = level->GetComponentInChildren<TrainSpawner>()) {
        spawner->init();
    }
}

void TrainManager::GameOver() {
    engine::Destroy(_curLevel.Get());
    _curLevel = nullptr;
}

void TrainManager::OnPause() {
    StartRoutine(FreezeAfterPanel());
}

void TrainManager::OnResume() {
    engine::Time::SetTimeScale(1);
}

engine::Routine TrainManager::FreezeAfterPanel() {
    co_await engine::WaitSeconds{kPanelOpenSeconds};
    // The player may have resumed during the wait. Freezing then would leave the game stopped,
    // since OnResume has already set the time scale back to 1.
    if (minigameComponent && minigameComponent->IsPaused()) {
        engine::Time::SetTimeScale(0);
    }
}

}  // namespace game

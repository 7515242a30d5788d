// The magnet-ship game's run: the map, the ships one after another, steering and scoring.
#include "game/minigames/magnetship/GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/ContentPack.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/Minigame.h"
#include "game/minigames/magnetship/Boat.h"
#include "game/minigames/magnetship/GameSettings.h"
#include "game/minigames/magnetship/References.h"
#include "game/minigames/magnetship/Template.h"
#include "game/ui/Linker.h"

namespace game::MagnetShip {
namespace {

// Holds the first controller to wake until that one is destroyed; a later one does not replace it.
GameManager* registered = nullptr;

}  // namespace

GameManager* GameManager::Instance() {
    return registered;
}

void GameManager::Awake() {
    if (!registered) {
        registered = this;
    }
}

void GameManager::Start() {
    if (!Minigame) {
        return;
    }
    Minigame->OnStartGame = [this] { StartGame(); };
    Minigame->OnGameOver = [this] { GameOver(); };
}

void GameManager::OnDestroy() {
    // The comparison keeps a controller that never got registered from clearing the one in use.
    if (registered == this) {
        registered = nullptr;
    }
}

bool GameManager::IsPaused() const {
    return Minigame && Minigame->IsPaused();
}

bool GameManager::IsGameOver() const {
    // With no Minigame the run counts as over, while IsPaused reports false: ships still sail, but
    // leaving the map edge has no effect.
    return !Minigame || Minigame->IsGameOver();
}

float GameManager::DistanceOf(engine::Vec3 from, engine::Vec3 to) {
    float dx = to.x - from.x;
    float dy = to.y - from.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Makes the map before the first ship, because SpawnBoat reads the start points from _curTemplate.
// _startGame is set last, so Update stays idle if an early return is taken on a first run.
void GameManager::StartGame() {
    References* refs = _references.Get();
    if (!refs || refs->TemplateList.empty() || !refs->GameParent) {
        return;
    }
    // The size serves as an exclusive upper bound: three maps give an index from 0 to 2.
    int pick = engine::Random::Range(0, static_cast<int>(refs->TemplateList.size()));
    auto made = engine::Instantiate(refs->TemplateList[pick], &refs->GameParent->GetTransform());
    if (!made) {
        return;
    }
    // Origin and unit scale let local positions inside the map be used directly as positions under
    // GameParent, which SpawnBoat and the steering rely on.
    made.Value()->GetTransform().SetLocalPosition({0, 0, 0});
    made.Value()->GetTransform().SetLocalScale(engine::Vec3::One());
    _curTemplate = made.Value()->GetComponent<Template>();
    if (_linker) {
        _linker->Init();
    }
    SpawnBoat();
    _startGame = true;
}

// Serves both the first ship and each one after a wait. Ships are children of GameParent, not of
// the map, so GameOver has to destroy them separately.
void GameManager::SpawnBoat() {
    References* refs = _references.Get();
    Template* map = _curTemplate.Get();
    if (!refs || !map || map->SpawnPoints.empty() || !refs->GameParent) {
        return;
    }
    auto made =
        engine::Instantiate(refs->GetRandomBoatTemplate(), &refs->GameParent->GetTransform());
    if (!made) {
        return;
    }
    Boat* boat = made.Value()->GetComponent<Boat>();
    Player = boat;
    if (boat && _settings) {
        boat->SetSettings(_settings->BoatSpeed(), _settings->AVMultiply());
    }
    int pick = engine::Random::Range(0, static_cast<int>(map->SpawnPoints.size()));
    SpawnPoint* start = map->SpawnPoints[pick].Get();
    engine::Transform& t = made.Value()->GetTransform();
    if (start) {
        t.SetLocalEulerAngles({0, 0, start->StartingShipRotation});
        t.SetLocalPosition(start->GetTransform().LocalPosition());
    }
    t.SetLocalScale(engine::Vec3::One());
}

engine::Vec3 GameManager::PointerInMap() const {
    engine::Vec2 screen = engine::Input::MousePosition();
    References* refs = _references.Get();
    auto* space = refs && refs->GameParent
                      ? refs->GameParent->GetTransformAs<engine::ui::RectTransform>()
                      : nullptr;
    // The raw screen position is the fallback when GameParent is unset or has no RectTransform.
    engine::Vec2 local = screen;
    if (space) {
        space->LocalToWorld().Invert(screen, local);
    }
    return {local.x, local.y, 0};
}

void GameManager::Update() {
    if (!_startGame) {
        return;
    }
    Boat* ship = Player.Get();
    // Between ships and during a pause the link is taken down and no input is handled, so a press
    // made then ties no magnet.
    if (!ship || IsPaused()) {
        if (_linker) {
            _linker->Unlink();
        }
        return;
    }
    Template* map = _curTemplate.Get();
    // The magnet is chosen only on the press, by its distance to the pointer and not to the ship.
    // Holding keeps that choice even when the ship passes closer to another.
    if (engine::Input::GetMouseButtonDown(0) && map) {
        engine::Vec3 touch = PointerInMap();
        float nearest = std::numeric_limits<float>::infinity();
        engine::SceneObject* tied = nullptr;
        for (const auto& point : map->ControlPoints) {
            engine::SceneObject* magnet = point.Get();
            if (!magnet) {
                continue;
            }
            // Magnets sit in the map, which sits at the origin of the ships' parent.
            float d = DistanceOf(magnet->GetTransform().LocalPosition(), touch);
            // Starting from infinity lets the first valid magnet win, and the strict comparison
            // keeps the earlier of two equals: distances 50, 30, 30 pick the second.
            if (d < nearest) {
                nearest = d;
                tied = magnet;
            }
        }
        _curControlPoint = tied;
        if (_linker && tied) {
            _linker->Link(&tied->GetTransform(), &ship->GetTransform());
        }
    }
    // Runs from the frame of the press onwards. The button test is what stops the steering on
    // release, since _curControlPoint keeps the last magnet.
    if (engine::Input::GetMouseButton(0) && _curControlPoint) {
        ship->RotateToPoint(_curControlPoint->GetTransform().LocalPosition());
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        ship->ResetDistanceClick();
        if (_linker) {
            _linker->Unlink();
        }
    }
}

void GameManager::AddScore() {
    if (Minigame && _settings) {
        Minigame->score += _settings->SuccessScore();
        Minigame->ShowScore();
    }
}

void GameManager::AddCoinScore() {
    if (Minigame && _settings) {
        // Integer division drops the half point: a SuccessScore of 75 gives 37 for a coin.
        Minigame->score += _settings->SuccessScore() / 2;
        Minigame->ShowScore();
    }
}

void GameManager::ReduceScore() {
    if (Minigame && _settings) {
        // The score never falls below zero here: with a FailedScore of 50, 120 becomes 70 and 30
        // becomes 0.
        Minigame->score = std::max(0, Minigame->score - _settings->FailedScore());
        Minigame->ShowScore();
    }
}

void GameManager::SpawnDestroyedEffect(engine::Vec3 position) {
    References* refs = _references.Get();
    if (refs && refs->DestroyEffect && refs->EffectParent) {
        (void)engine::Instantiate(refs->DestroyEffect, position, engine::Quat::Identity(),
                                  &refs->EffectParent->GetTransform());
    }
}

engine::Routine GameManager::WaitFor(float sec) {
    co_await engine::WaitSeconds{sec};
    // Tested after the wait, because the run may have ended meanwhile; GameOver empties
    // _curTemplate, and then no ship is made.
    if (_curTemplate) {
        SpawnBoat();
    }
}

// Destroys the ship and the map through their references before emptying them. The empty
// _curTemplate also makes a pending WaitFor end without a new ship.
void GameManager::GameOver() {
    _startGame = false;
    if (Player) {
        engine::Destroy(&Player->Owner());
    }
    if (_curTemplate) {
        engine::Destroy(&_curTemplate->Owner());
    }
    Player = nullptr;
    _curTemplate = nullptr;
    if (_linker) {
        _linker->Unlink();
    }
}

}  // namespace game::MagnetShip

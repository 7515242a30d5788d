#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {
class Minigame;
class Linker;
}  // namespace game

namespace game::MagnetShip {

class Boat;
class GameSettings;
class References;
class Template;

/// The magnet-ship game's controller (not the game's own GameManager): one map per run,
/// ships one after another, steered by the magnet nearest to the held pointer.
class GameManager : public engine::Component {
public:
    /// The registered controller, or nullptr.
    static GameManager* Instance();

    engine::Ref<game::Minigame> Minigame;
    /// The ship in play; absent in the gap between ships.
    engine::Ref<Boat> Player;

    void StartGame();
    void GameOver();
    void SpawnBoat();
    void AddScore();
    void AddCoinScore();
    void ReduceScore();
    void SpawnDestroyedEffect(engine::Vec3 position);
    /// After `sec` scaled seconds, the next ship, if the map is still there.
    engine::Routine WaitFor(float sec);
    /// Distance in x and y.
    static float DistanceOf(engine::Vec3 from, engine::Vec3 to);

    /// The magnet tied now, or nullptr.
    engine::SceneObject* CurrentControlPoint() const { return _curControlPoint.Get(); }
    /// The map of the run, or nullptr.
    Template* CurrentTemplate() const { return _curTemplate.Get(); }
    bool IsPaused() const;
    bool IsGameOver() const;

    static void Describe(engine::FieldList<GameManager>& fields);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// The pointer's position in the space of the map's parent.
    engine::Vec3 PointerInMap() const;

    engine::Ref<References> _references;
    engine::Ref<GameSettings> _settings;
    engine::Ref<game::Linker> _linker;
    engine::Ref<Template> _curTemplate;
    engine::Ref<engine::SceneObject> _curControlPoint;
    bool _startGame = false;
};

}  // namespace game::MagnetShip

#pragma once

#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class Minigame;

/// The train-routing game's controller, beside the scene's Minigame: it builds a random level
/// each run, and trains score through it.
class TrainManager : public engine::Component {
public:
    /// The registered manager, or nullptr.
    static TrainManager* instance();

    /// Designer-set; not read by any behaviour.
    engine::Asset<engine::SceneTemplate> ContainerTemplate;
    /// The level networks; one is chosen at random per run.
    std::vector<engine::Asset<engine::SceneTemplate>> Levels;
    /// Train speed in level units per second, along the longer axis of each leg.
    float trainSpeed = 200;
    /// Bounds of the wait between trains, in seconds.
    float minTimeSpawn = 2;
    float maxTimeSpawn = 4;
    engine::Ref<engine::SceneObject> EffectParent;
    engine::Asset<engine::SceneTemplate> CorrectEffect;
    engine::Asset<engine::SceneTemplate> IncorrectEffect;
    /// Parent of the level of the run.
    engine::Ref<engine::SceneObject> GamePanel;
    /// The run controller on the same object.
    engine::Ref<Minigame> minigameComponent;
    /// Trains arrived in this run.
    int TrainArrivedCount = 0;

    /// The run's score and combo (writing the score shows it).
    int score() const;
    void score(int value);
    int combo() const;
    void combo(int value);
    /// The level of the run, or nullptr between runs.
    engine::Transform* CurLevel() const;
    /// True while no run is in progress.
    bool IsGameOver() const;

    void StartGame();
    void GameOver();
    void OnPause();
    void OnResume();

    static void Describe(engine::FieldList<TrainManager>& fields);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine FreezeAfterPanel();

    engine::Ref<engine::SceneObject> _curLevel;
};

}  // namespace game

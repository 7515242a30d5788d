#pragma once

#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/minigames/train/Station.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// The start of a level's rails: sends TrainLimit trains one after another, each bound for a
/// random colour of the level.
class TrainSpawner : public engine::Component {
public:
    /// The train template.
    engine::Asset<engine::SceneTemplate> train;
    /// The first node after the spawner.
    engine::Ref<engine::SceneObject> nextStation;
    /// Goal colours this level uses; at least one.
    std::vector<Station::STATION> availableStation;
    /// Trains spawned so far in this run.
    int trainCount = 0;
    /// Trains of one run.
    int TrainLimit = 2;

    /// Starts a run's trains: the first at once.
    void init();
    /// Spawns one train, waits the random gap, then starts the next while trains remain.
    engine::Routine SpawnTrain();

    static void Describe(engine::FieldList<TrainSpawner>& fields);
};

}  // namespace game

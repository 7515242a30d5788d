// Sending a run's trains one after another.
#include "game/minigames/train/TrainSpawner.h"

#include "engine/content/ContentPack.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/minigames/train/Train.h"
#include "game/minigames/train/TrainManager.h"

namespace game {

// Sends trains as a chain of routines: each SpawnTrain makes one train, gives it a random goal
// colour, waits, and starts the next. The chain ends when trainCount reaches TrainLimit, the run
// is over or the manager is gone.
void TrainSpawner::init() {
    if (TrainManager* manager = TrainManager::instance()) {
        manager->TrainArrivedCount = 0;
    }
    StartRoutine(SpawnTrain());
}

engine::Routine TrainSpawner::SpawnTrain() {
    TrainManager* manager = TrainManager::instance();
    engine::Transform* level =
        manager && manager->CurLevel() ? manager->CurLevel() : GetTransform().Parent();
    auto made =
        engine::Instantiate(train, GetTransform().Position(), GetTransform().Rotation(), level);
    if (made && !availableStation.empty()) {
        if (auto* spawned = made.Value()->GetComponent<Train>()) {
            int pick = engine::Random::Range(0, static_cast<int>(availableStation.size()));
            spawned->finalDestination = availableStation[pick];
            spawned->ChangeColor();
        }
    }
    float low = manager ? manager->minTimeSpawn : 0;
    float high = manager ? manager->maxTimeSpawn : 0;
    co_await engine::WaitSeconds{engine::Random::Range(low, high)};
    // Counted after the wait: with a TrainLimit of 2, the first routine makes it 1 and starts
    // another, the second makes it 2 and stops.
    trainCount += 1;
    // Fetched again because the manager may have gone during the wait.
    manager = TrainManager::instance();
    if (trainCount < TrainLimit && manager && !manager->IsGameOver()) {
        StartRoutine(SpawnTrain());
    }
}

}  // namespace game

#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

/// Registers the train-routing game's components for content files: TrainManager,
/// TrainSpawner, Train, Junction, TwoWayJunction and Station.
void RegisterTrainTypes(engine::ComponentRegistry& registry);

}  // namespace game

#pragma once

#include <vector>

#include "game/minigames/train/Junction.h"

namespace game {

/// A junction the player switches: each tap on its button sets the next lane and turns the
/// crossbar to show it.
class TwoWayJunction : public Junction {
public:
    /// Crossbar angle for each direction code 0 to 3, degrees.
    std::vector<float> crossBarRotation;
    /// The crossbar image.
    engine::Ref<engine::SceneObject> Crossbar;

    /// Next lane (wrapping), with a click and the crossbar turned at once.
    void ChangeLane();

    static void Describe(engine::FieldList<TwoWayJunction>& fields);

protected:
    void Awake() override;
};

}  // namespace game

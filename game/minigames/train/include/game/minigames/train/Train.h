#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/minigames/train/Station.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// A train bound for a station colour, driving from node to node along the lanes set when it
/// reaches each junction, and scored at the station where it ends.
class Train : public engine::Component {
public:
    /// The node the train drives to now.
    engine::Ref<engine::SceneObject> destination;
    /// The goal colour.
    Station::STATION finalDestination = Station::STATION::RED;
    /// Designer-set; not read by any behaviour.
    engine::Ref<engine::SceneObject> Head;
    /// Wagon colour for each goal, indexed by Station::STATION.
    std::vector<engine::Color> colors;

    /// Takes the next leg after an arrival: on from a junction, or scored at a station.
    void Drive();
    /// Scores the arrival at the station reached and removes the train.
    void CheckStation();
    /// The wagon shows the goal colour.
    void ChangeColor();
    /// Seconds to the destination: the larger of the x and y distances over the speed.
    float GetDuration() const;

    static void Describe(engine::FieldList<Train>& fields);

protected:
    void Start() override;

private:
    void MoveToDestination();

    engine::Ref<engine::SceneObject> _container;
};

}  // namespace game

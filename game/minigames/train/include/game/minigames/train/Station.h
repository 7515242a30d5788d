#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// The end of a rail line: a train that stops here scores when the station's colour is the
/// train's goal colour.
class Station : public engine::Component {
public:
    /// Colour of a station and of a train's goal.
    enum class STATION { RED = 0, GREEN = 1, BLUE = 2, YELLOW = 3 };

    STATION stationType = STATION::RED;
    /// Heading of a train driving towards this station, degrees about the screen axis.
    float RotationToThisPlace = 0;
    /// Designer-set; not read by any behaviour.
    std::vector<engine::Color> colors;

    static void Describe(engine::FieldList<Station>& fields);
};

}  // namespace game

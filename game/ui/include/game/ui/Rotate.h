#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// Turns its object steadily about y at 100 degrees per second.
class Rotate : public engine::Component {
public:
    /// The object's Euler angles in degrees, as last set.
    engine::Vec3 angle;

    /// The designer fields content files set.
    static void Describe(engine::FieldList<Rotate>& fields);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game

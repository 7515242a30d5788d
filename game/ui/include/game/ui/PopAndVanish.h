#pragma once

#include "engine/core/Component.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// A one-shot effect (a tick over a station, a splash where a ship sank): its object pops up
/// from half size, drifts upwards and is destroyed when the animation is over.
class PopAndVanish : public engine::Component {
public:
    /// Length of the whole effect, scaled seconds.
    float Seconds = 0.7f;
    /// How far it drifts up meanwhile, in parent units.
    float Rise = 60;

    static void Describe(engine::FieldList<PopAndVanish>& fields);

protected:
    void Start() override;
};

}  // namespace game

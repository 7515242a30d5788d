#pragma once

#include "engine/core/Component.h"

namespace game {

/// Removes an effect once its animation has played: the target of the animation's last event.
class OnAnimationFinishAutoDispose : public engine::Component {
public:
    /// Destroys the parent object of its own object (nothing when it has no parent).
    void Dispose();
};

}  // namespace game

#pragma once

#include "engine/core/Component.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// Animates its own object by a mode chosen by the designer: hopping up and down, spinning
/// about z either way, or turning slowly about y.
class SelfTweener : public engine::Component {
public:
    enum class SelfTweenMovement {
        NONE = 0,
        UP_AND_DOWN = 1,
        ROTATE_CW = 2,
        ROTATE_CCW = 3,
        ROTATE_Y_SLOW = 4
    };

    SelfTweenMovement TweenMode = SelfTweenMovement::NONE;
    /// The next hop goes up (else down).
    bool reverseNext = false;
    /// Seconds since the last hop.
    float interval = 0;

    /// In ROTATE_CW mode only: a 0.1 s rotation animation to (0, 0, 0), allowed to turn
    /// beyond 360 degrees, that starts itself again when it completes.
    void ExecuteTween();

    /// The designer fields content files set.
    static void Describe(engine::FieldList<SelfTweener>& fields);

protected:
    void Update() override;
};

}  // namespace game

#pragma once

namespace engine {

/// Easing curves, the standard formulas. `Out` curves start fast and settle; `In` curves are
/// their mirror images; `InOut` curves run `In` for the first half and `Out` for the second.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,  ///< The default of every tween.
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,  ///< Overshoots the end by about 10% before settling.
    InOutBack,
    InBounce,
    OutBounce,  ///< Bounces three times against the end value.
    InOutBounce,
};

namespace Easing {
/// The eased progress for `progress` in [0, 1] (clamped): 0 at 0 and 1 at 1; the Back curves
/// leave [0, 1] on the way.
float Evaluate(Ease ease, float progress);
}  // namespace Easing

}  // namespace engine

/*
 * Maps linear progress to eased progress with one closed formula per curve. Evaluate clamps its
 * input and picks the formula; the bounce curves share a single helper, mirrored for `In` and
 * halved for `InOut`.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Math.h"

namespace engine {

namespace {

// Sets how far the back curves overshoot: OutBack peaks near 1.1 at about t = 0.58.
constexpr float kBackOvershoot = 1.70158f;
// The in-out back curve overshoots by the same share of each half.
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;

float Cube(float t) {
    return t * t * t;
}

// Four arcs of one parabola, shifted so that neighbours meet at 1. The later arcs dip to 0.75,
// 0.9375 and 0.984375, so each bounce is smaller than the last.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

namespace Easing {

float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The halves meet at 0.5. At t = 0.75 the second gives 1 - 0.5 * 0.5 / 2 = 0.875.
            return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
        case Ease::InCubic:
            return Cube(t);
        case Ease::OutCubic:
            return 1 - Cube(1 - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * Cube(t) : 1 - Cube(2 - 2 * t) / 2;
        case Ease::InBack:
            return (kBackOvershoot + 1) * Cube(t) - kBackOvershoot * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBackOvershoot + 1) * Cube(u) + kBackOvershoot * u * u;
        }
        case Ease::InOutBack: {
            constexpr float s = kBackOvershootInOut;
            float u = 2 * t;
            if (u < 1) {
                // Both halves reach 0.5 at the middle: u = 1 here, and u = -1 after the shift
                // below.
                return u * u * ((s + 1) * u - s) / 2;
            }
            u -= 2;
            return (u * u * ((s + 1) * u + s) + 2) / 2;
        }
        case Ease::InBounce:
            // Mirrors a curve by running it backwards and flipping the result.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only for a value outside the enumerators, which then acts as Linear.
    return t;
}

}  // namespace Easing

}  // namespace engine

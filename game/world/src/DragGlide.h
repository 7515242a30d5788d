#pragma once

#include "engine/core/Math.h"

namespace game {

/// One frame of a flick glide's decay, shared by the camera rig and the panners: the glide
/// factor drops by `slowdownRatio` per second and scales the last drag step down with it.
/// Returns false once the glide has run out (the factor is then 0).
inline bool DecayGlide(float& currentSlowdownRatio, float slowdownRatio, float seconds,
                       engine::Vec3& movementDelta) {
    if (currentSlowdownRatio > 0) {
        currentSlowdownRatio -= seconds * slowdownRatio;
        movementDelta = movementDelta * (currentSlowdownRatio > 0 ? currentSlowdownRatio : 0);
    }
    if (currentSlowdownRatio <= 0) {
        currentSlowdownRatio = 0;
        return false;
    }
    return true;
}

}  // namespace game

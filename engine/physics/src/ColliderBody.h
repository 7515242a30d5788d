#pragma once

#include <array>

#include "BulletMath.h"
#include "engine/physics/Collider.h"

namespace engine {

/// A collider's Bullet object and the values it was last built and placed from, so that a
/// step touches Bullet only for what changed.
struct Collider::Body {
    btCollisionObject object;
    Collider::Shape shape;
    bool placed = false;  // the values below are those of the last sync
    bool inWorld = false;
    bool trigger = false;
    Vec3 scale;
    std::array<float, 4> params{};
    Vec3 position;
    Quat rotation;
    Vec3 center;
};

}  // namespace engine

#pragma once

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine::physics2d {

inline b2Vec2 ToBox2D(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromBox2D(const b2Vec2& v) {
    return {v.x, v.y};
}
/// The transform's turn about z in radians (2D objects turn about z only).
inline float AngleOf(const Transform& t) {
    Quat q = t.Rotation();
    return 2 * std::atan2(q.z, q.w);
}
inline Vec2 PositionOf(const Transform& t) {
    Vec3 p = t.Position();
    return {p.x, p.y};
}

}  // namespace engine::physics2d

/*
 * Attaches a collider to its world's 2D physics while it is enabled, and describes each shape as
 * an outline in local space, with the offset added but no scale applied.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/core/SceneObject.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

Collider2D::Collider2D() = default;

Collider2D::~Collider2D() = default;

const std::string& Collider2D::Tag() const {
    return Owner().Tag();
}

void Collider2D::OnEnable() {
    Physics2DWorld::Of(Owner().GetWorld()).Attach(*this);
}

void Collider2D::OnDisable() {
    if (world_) {
        world_->Detach(*this);
    }
}

namespace {
// Works on its own copy, so the collider's points stay unshifted and repeated calls do not add the
// offset up.
std::vector<Vec2> Offset(std::vector<Vec2> points, Vec2 offset) {
    for (Vec2& p : points) {
        p += offset;
    }
    return points;
}
}  // namespace

Collider2D::Outline BoxCollider2D::GetOutline() const {
    // Size (2, 1) with offset (1, 0) gives corners from (0, -0.5) to (2, 0.5).
    Vec2 h = size * 0.5f;
    return {Outline::Kind::Polygon,
            Offset({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, offset), 0};
}

Collider2D::Outline CircleCollider2D::GetOutline() const {
    return {Outline::Kind::Circle, {offset}, radius};
}

Collider2D::Outline PolygonCollider2D::GetOutline() const {
    return {Outline::Kind::Polygon, Offset(points, offset), 0};
}

Collider2D::Outline EdgeCollider2D::GetOutline() const {
    return {Outline::Kind::Edges, Offset(points, offset), 0};
}

}  // namespace engine

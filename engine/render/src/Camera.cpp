/*
 * Picks the camera a scene is seen through and converts points between world, viewport and screen
 * space. World points pass through the view matrix and then the projection; the way back inverts
 * that product. Screen coordinates are viewport coordinates times the Screen size, with y growing
 * upward, and z in both is the depth along the camera's forward axis.
 */
#include "engine/render/Camera.h"

#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Our forward is +z, OpenGL's eye looks down -z: flip z between the two.
const Mat4 kFlipZ = Mat4::Scale({1, 1, -1});
}  // namespace

Camera* Camera::Main() {
    World& world = World::Current();
    if (SceneObject* tagged = world.FindWithTag("MainCamera")) {
        if (Camera* c = tagged->GetComponent<Camera>(); c && c->IsActiveAndEnabled()) {
            return c;
        }
    }
    // Also reached when the tagged object has no Camera or its Camera is inactive.
    return world.FindObjectOfType<Camera>();
}

float Camera::Aspect() const {
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // The pose is inverted with unit scale, so scaling the camera object does not stretch the
    // view. The flip acts last: a point 5 units ahead gets eye z = -5.
    return kFlipZ * Mat4::TRS(t.Position(), t.Rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::ProjectionMatrix() const {
    return orthographic
               ? Mat4::Orthographic(orthographicSize, Aspect(), nearClipPlane, farClipPlane)
               : Mat4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 eye = ViewMatrix().MultiplyPoint(world);
    Vec3 clip = ProjectionMatrix().MultiplyPoint(eye);
    // Clip -1..1 becomes 0..1, and negating eye z makes depth positive in front of the camera.
    return {(clip.x + 1) * 0.5f, (clip.y + 1) * 0.5f, -eye.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(Screen::Width()), v.y * static_cast<float>(Screen::Height()),
            v.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    // Unproject the point on the near plane and walk along the view direction to depth z.
    Mat4 inverse = (ProjectionMatrix() * ViewMatrix()).Inverse();
    Vec3 ndc{viewport.x * 2 - 1, viewport.y * 2 - 1, -1};
    Vec3 nearPoint = inverse.MultiplyPoint(ndc);
    Vec3 farPoint = inverse.MultiplyPoint({ndc.x, ndc.y, 1});
    Vec3 forward = GetTransform().Forward();
    Vec3 direction = (farPoint - nearPoint).Normalized();
    float nearDepth = Vec3::Dot(nearPoint - GetTransform().Position(), forward);
    float along = Vec3::Dot(direction, forward);
    // Depth is measured along forward, not along the slanted line, hence the division: depth 10
    // from a near depth of 1 with along = 0.5 needs 18 units.
    float distance = along != 0 ? (viewport.z - nearDepth) / along : 0;
    return nearPoint + direction * distance;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint({screen.x / static_cast<float>(Screen::Width()),
                                 screen.y / static_cast<float>(Screen::Height()), screen.z});
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    // Starting on the near plane rather than at the camera position also suits orthographic views,
    // whose rays are parallel.
    Vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    Vec3 farPoint = ScreenToWorldPoint({screen.x, screen.y, farClipPlane});
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}

}  // namespace engine
